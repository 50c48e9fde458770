#include "shell/relogin.h"
#include "shell/windows.h"
#include "shell/login.h"
#include "shell/main.h"
#include "core/data/datamodule.h"
#include "core/rights.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "platform/text/clock.h"
#include "platform/ui/keys.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/formkit.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_relogin.h"

void RecordShiftChange(const ShiftHandover& h, const QString& outgoingOperator, const QDateTime& now)
{
    db::Transaction t(dorvexDMForm->mainADOC);
    auto& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql("insert into [交班信息] ([开始时间],[结束时间],[现金],[储值卡],[支付宝],[微信],[信用卡],[代金券],[操作员]) "
             "values(:kssj,:jssj,:xj,:czk,:zfb,:wx,:xyk,:djq,:czy)");
    q.setParam("kssj", h.start);
    q.setParam("jssj", h.end);
    q.setParam("xj", h.cash);
    q.setParam("czk", h.storedValue);
    q.setParam("zfb", h.alipay);
    q.setParam("wx", h.wechat);
    q.setParam("xyk", h.creditCard);
    q.setParam("djq", h.voucher);
    q.setParam("czy", outgoingOperator);
    q.execSql();
    q.setSql("update [当前时间] set [当前时间]=:dqsj");
    q.setParam("dqsj", now);
    q.execSql();
    t.commit();
}

TreloginForm::TreloginForm(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    Ui::TreloginForm form;
    form.setupUi(this);
    ui::fixDesignedSize(this);
    ComboBox1 = form.ComboBox1;
    Edit1 = form.Edit1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    ui::maskWithStars(Edit1);

    ui::installEnterAsTab(this);
    connect(ComboBox1, &QComboBox::activated, this, &TreloginForm::ComboBox1Select);
    connect(BitBtn1, &QPushButton::clicked, this, &TreloginForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TreloginForm::FillOperators()
{
    ui::fillCombo(ComboBox1, dorvexDMForm->ADODS_list, "select [操作人员] from [操作人员] order by [编号]");
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Edit1->clear();
}

void TreloginForm::ComboBox1Select(int)
{
    Edit1->setFocus();
}

void TreloginForm::BitBtn1Click()
{
    try {
        signInIncoming();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }
}

void TreloginForm::signInIncoming()
{
    const QString incoming = ComboBox1->currentText();
    const operators::Credential c = operators::checkCredential(incoming, Edit1->text());
    if (c.outcome == operators::Credential::UnknownOperator) {
        ui::messageBox(QStringLiteral("查无此人！"), ui::MB_ERROR);
        ComboBox1->setCurrentIndex(-1);
        ComboBox1->setFocus();
        return;
    }
    if (c.outcome == operators::Credential::WrongPassword) {
        ui::messageBox(QStringLiteral("密码不正确，不能换班登录！"), ui::MB_EXCLAMATION);
        Edit1->clear();
        Edit1->setFocus();
        return;
    }

    const ShiftHandover h{ShiftStart, ShiftEnd, HandoverCash, HandoverStoredValue,
                          HandoverAlipay, HandoverWeChat, HandoverCreditCard, HandoverVoucher};
    {
        // The stored plain password is replaced with the hand-over, so a
        // failure of either leaves no hand-over row behind and the
        // outgoing operator in charge.
        db::Transaction t(dorvexDMForm->mainADOC);
        RecordShiftChange(h, session::CurrentOperator(), text::now());
        operators::replacePlainPassword(incoming, Edit1->text(), c.stored);
        t.commit();
    }

    session::CurrentOperator() = incoming;
    if (forms().mainForm) forms().mainForm->setOperatorName(incoming);
    if (QWidget* stats = registry::form("TjbtjForm")) stats->close();
    accept();
}
