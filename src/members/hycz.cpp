#include "members/hycz.h"
#include "members/hyjfreport.h"
#include "members/hykxx.h"
#include "members/data/storedvalue.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

ThyczForm::ThyczForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ComboBox1->addItems({members::CashMeans, members::AlipayMeans, members::WechatMeans});
    CheckBox1->setChecked(true);
    for (QLineEdit* box : {CurrencyEdit1, CurrencyEdit2}) {
        ui::makeMoneyBox(box);
    }
    ui::installEnterAsTab(this);
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &ThyczForm::CurrencyEdit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyczForm::reject);
}

void ThyczForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                        const QString& cardType, int callerMode)
{
    ComboBox2->clear();
    ComboBox2->addItems(commission::activeEmployeeNames());
    ComboBox2->setCurrentIndex(-1);
    ComboBox1->setCurrentIndex(0);
    Edit1->setText(card);
    Edit2->setText(name);
    Edit3->setText(phone);
    Edit4->setText(balance);
    CurrencyEdit1->setText(QStringLiteral("0"));
    CurrencyEdit2->setText(QStringLiteral("0"));
    Edit5->clear();
    MemberType = cardType;
    CallerMode = callerMode;
    CurrencyEdit1->setFocus();
}

void ThyczForm::PrepareFromFrontDesk()
{
    prepare(services::currentCard(), services::consoleLabel(QStringLiteral("Label12")), services::consoleLabel(QStringLiteral("Label17")),
            services::consoleLabel(QStringLiteral("Label16")), services::consoleLabel(QStringLiteral("Label13")), 2);
}

bool ThyczForm::PrepareFromList()
{
    const db::DataSet& list = dorvexDMForm->ADODS_hyxx;
    if (!ui::hasRows(list)) return false;
    prepare(list.asString("会员卡号"), list.asString("会员姓名"), list.asString("联系电话"),
            console::balanceText(list.asFloat("卡内余额")), list.asString("会员类型"), 1);
    return true;
}

void ThyczForm::CurrencyEdit1Change()
{
    CurrencyEdit2->setText(CurrencyEdit1->text());
}

void ThyczForm::refreshCaller(const QString& card, double balance, double total)
{
    if (CallerMode == 1) {
        db::DataSet& list = dorvexDMForm->ADODS_hyxx;
        list.close();
        list.open();
        list.locate(QStringLiteral("会员卡号"), card, true);
        if (MemberListLayout) MemberListLayout();
    } else if (CallerMode == 2) {
        services::setConsoleLabel(QStringLiteral("Label15"), console::balanceText(total));
        services::setConsoleLabel(QStringLiteral("Label16"), console::balanceText(balance));
        services::reopenMemberGrids(card);
    }
}

void ThyczForm::BitBtn1Click()
{
    bool ok = false;
    const double paid = text::roundCents(text::toDouble(CurrencyEdit1->text(), &ok));
    if (!ok || paid <= 0) {
        ui::messageBox(ok && paid < 0 ? QStringLiteral("交费金额必须大于0！") : QStringLiteral("请输入交费金额！"),
                       ui::MB_EXCLAMATION);
        CurrencyEdit1->setFocus();
        return;
    }
    members::TopUp t;
    t.cardNo = Edit1->text();
    t.name = Edit2->text();
    t.paid = paid;
    t.stored = text::roundCents(ui::boxNumber(CurrencyEdit2));
    t.means = ComboBox1->currentText();
    t.employee = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString();
    t.note = text::trimmed(Edit5->text());

    members::StoredValueResult r;
    try {
        if (members::postTopUp(t, &r) == members::StoredValueFault::NoMember) {
            ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
            return;
        }
    } catch (const db::Error& e) {
        // Nothing was written; the window keeps its input.
        ui::reportUnhandled(e);
        return;
    }

    // The top-up is posted: a failure in what follows is shown, and the
    // window closes on the posted top-up all the same.
    try {
        refreshCaller(t.cardNo, r.balanceAfter, r.totalAfter);
        if (CheckBox1->isChecked()) {
            PaymentReceipt receipt;
            receipt.cardNo = t.cardNo;
            receipt.name = t.name;
            receipt.cardType = MemberType;
            receipt.balance = r.balanceAfter;
            receipt.paid = t.paid;
            receipt.bonus = text::roundCents(t.stored - t.paid);
            receipt.stored = t.stored;
            receipt.note = t.note;
            receipt.employee = t.employee;
            receipt.total = t.paid;
            receipt.cash = r.cash;
            receipt.alipay = r.alipay;
            receipt.wechat = r.wechat;
            receipt.operatorName = session::CurrentOperator();
            receipt.printed = text::now();
            members::previewPaymentReceipt(receipt);
        }
        // The sender shows its own outcome ("短信账户没有登录！" among them).
        const QString phone = text::trimmed(Edit3->text());
        const auto& send = services::entries().sendSms;
        if (smsState().SmsOnTopUp && !phone.isEmpty() && send)
            send(phone, members::topUpNoticeText(t, session::CurrentOperator()), false);
    } catch (const std::exception& e) {
        ui::reportUnhandled(e);
    }
    accept();
}

namespace members {
void openTopUpFromFrontDesk(ThyczForm* w)
{
    const QString card = services::currentCard();
    if (card.isEmpty()) {
        ui::messageBox(QStringLiteral("请先选择会员，再进行交费！"), ui::MB_EXCLAMATION);
        return;
    }
    if (services::consoleLabel(QStringLiteral("Label13")) == ProspectCardType) {
        ui::messageBox(QStringLiteral("意向会员不能进行充值，请先将意向会员转为正式会员！"), ui::MB_EXCLAMATION);
        return;
    }
    w->PrepareFromFrontDesk();
    ui::showModal(w);
}
}
