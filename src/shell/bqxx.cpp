/*
 * Builds a fixed-size dialog with an emblem, the licence terms and labels that act as links. The
 * constructor gives each link label its target, and the label opens it on a click.
 */
#include "shell/bqxx.h"
#include "shell/icons.h"
#include "shell/main.h"
#include "platform/ui/form.h"
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "ui_bqxx.h"

TLinkLabel::TLinkLabel(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    setStyleSheet("color: rgb(0,70,200); text-decoration: underline;");
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* e)
{
    // Acts on release and only inside the label, so dragging off before letting go cancels the
    // click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        frontdesk::openUrl(target_);
    QLabel::mouseReleaseEvent(e);
}

namespace {
// Adjacent literals join into one string, so paragraph breaks come only from the "\n\n". The bytes
// are read as UTF-8 when the memo is filled.
const char* const Terms =
    "软件使用许可协议\n\n"
    "一、本软件的著作权归Sorvik软件工作室所有，受著作权法及国际版权条约保护。\n\n"
    "二、经授权的用户可以在其经营场所内安装和使用本软件，用于本单位的日常经营管理；"
    "未经书面许可，不得复制、出租、转售或以其他方式向第三方提供本软件。\n\n"
    "三、不得对本软件进行反向工程、反编译或反汇编，不得删除或修改本软件中的版权信息。\n\n"
    "四、用户应妥善保管本软件产生的数据，并定期备份。因硬件故障、误操作、病毒等原因造成的"
    "数据损失，本工作室不承担赔偿责任。\n\n"
    "五、本工作室为授权用户提供软件使用咨询和问题解答服务，服务方式以双方约定为准。\n\n"
    "六、安装或使用本软件即表示您同意本协议的全部条款。";
}

TbqxxForm::TbqxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TbqxxForm>())
{
    // CustomizeWindowHint turns off the default title bar buttons, leaving just those named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui_->Image1->setPixmap(icons::emblem(120));
    ui_->Label5->setTarget(QUrl("http://www.sorvik.example/"));
    ui_->Label6->setTarget(QUrl("mailto:service@sorvik.example"));
    ui_->Label7->setTarget(QUrl("mailto:sales@sorvik.example"));
    ui_->Memo1->setPlainText(QString::fromUtf8(Terms));
}

TbqxxForm::~TbqxxForm() = default;
