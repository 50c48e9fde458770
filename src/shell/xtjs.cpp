/*
 * Shows a fixed description of the program in a text box, with one button that closes the window.
 */
#include "shell/xtjs.h"
#include "platform/ui/form.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui_xtjs.h"

namespace {
// Adjacent literals join into one string, so a comma between two lines would break it. "\n\n" ends
// a paragraph and leaves a blank line; lines without it run on into the next.
const char* const Introduction =
    "Sorvik保健养生馆管理系统是为按摩店、养生会所、护理机构、理疗馆等保健养生场所设计的前台管理软件。\n\n"
    "会员管理：会员登记与发卡、会员卡类型与折扣、储值充值与退款、套餐续费、会员积分与兑换、"
    "会员照片、皮肤档案与护理计划、意向会员跟进。\n\n"
    "前台消费：按会员卡号或散客快速开单，添加服务项目和产品、使用会员套餐，"
    "按会员折扣或促销方案计价，支持现金、储值卡、支付宝、微信、信用卡、代金券、组合付款和挂账，"
    "可挂单、解挂和还款，并打印消费小票。\n\n"
    "员工提成：按服务项目、产品、会员卡和套餐分别设置提成策略，开单时自动计算员工提成。\n\n"
    "库存管理：产品资料与套装产品、产品入库与出库、库存统计与库存变动明细、顾客商品寄存与取出。\n\n"
    "客户关怀：会员生日、到期、回访、护理及自定义提醒，每日提醒窗口，会员预约与技师、床位看板，"
    "消费回访记录，以及通过短信平台群发短信和消费、充值、预约短信通知。\n\n"
    "统计报表：会员消费统计、会员交费统计、消费分析图表、员工提成查询、积分兑换统计、"
    "交班统计与综合统计，交班历史查询。\n\n"
    "系统维护：操作人员与操作权限设置、换班登录、数据备份与恢复、数据压缩与数据清理，"
    "退出系统时自动备份当天数据。";
}

TxtjsForm::TxtjsForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TxtjsForm>())
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    // Set as plain text, so nothing in the description is read as markup. The decoding expects the
    // literal's bytes to be UTF-8.
    ui_->Memo1->setPlainText(QString::fromUtf8(Introduction));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
}

TxtjsForm::~TxtjsForm() = default;
