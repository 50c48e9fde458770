/*
 * Takes a payment for one member, posts it through members::postTopUp, then updates the opener,
 * previews a receipt if wanted and sends a text message. Both openers end in prepare, which fills
 * the boxes and records CallerMode; BitBtn1Click builds the top-up from those boxes. The posting
 * has a guard of its own, so a later failure cannot keep the window open for a second posting of
 * the same payment.
 */
#include "members/hycz.h"
#include "ui_hycz.h"
#include "members/hyjfreport.h"
#include "members/data/cardtypes.h"
#include "members/data/membersave.h"
#include "members/data/storedvalue.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/services.h"
#include "core/data/session.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

ThyczForm::ThyczForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThyczForm)
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({members::CashMeans, members::AlipayMeans, members::WechatMeans});
    ui_->CheckBox1->setChecked(true);
    for (QLineEdit* box : {ui_->CurrencyEdit1, ui_->CurrencyEdit2}) {
        ui::makeMoneyBox(box);
    }
    ui::installEnterAsTab(this);
    connect(ui_->CurrencyEdit1, &QLineEdit::textChanged, this, &ThyczForm::CurrencyEdit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyczForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThyczForm::reject);
}

ThyczForm::~ThyczForm() = default;

void ThyczForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                        const QString& cardType, int callerMode)
{
    ui_->ComboBox2->clear();
    ui_->ComboBox2->addItems(commission::activeEmployeeNames());
    ui_->ComboBox2->setCurrentIndex(-1);
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->Edit1->setText(card);
    ui_->Edit2->setText(name);
    ui_->Edit3->setText(phone);
    ui_->Edit4->setText(balance);
    ui_->CurrencyEdit1->setText(QStringLiteral("0"));
    // Needed although the payment box copies itself across: textChanged is not emitted when that
    // box already held 0, while a stored amount typed by hand could still be standing here.
    ui_->CurrencyEdit2->setText(QStringLiteral("0"));
    ui_->Edit5->clear();
    MemberType = cardType;
    CallerMode = callerMode;
    ui_->CurrencyEdit1->setFocus();
}

void ThyczForm::PrepareFromFrontDesk()
{
    // Name, phone, balance and type are the texts of the front desk's labels, so the window shows
    // what the operator sees there. The closing 2 is the CallerMode.
    prepare(services::currentCard(), services::consoleLabel(QStringLiteral("Label12")), services::consoleLabel(QStringLiteral("Label17")),
            services::consoleLabel(QStringLiteral("Label16")), services::consoleLabel(QStringLiteral("Label13")), 2);
}

bool ThyczForm::PrepareFromList(const QString& cardNo)
{
    members::MemberSummary m;
    if (cardNo.isEmpty() || !members::readMemberSummary(cardNo, &m)) return false;
    prepare(m.cardNo, m.name, m.phone, console::balanceText(m.balance), m.cardType, 1);
    return true;
}

void ThyczForm::CurrencyEdit1Change()
{
    // Each change of the payment overwrites the stored amount, so a bonus has to be entered after
    // the payment: typing 100 puts 100 in both boxes, and raising the second to 120 then grants
    // 20.
    ui_->CurrencyEdit2->setText(ui_->CurrencyEdit1->text());
}

// The list needs just the card number for its signal, while the front desk gets both new figures
// written into its labels. With CallerMode still 0 nobody is told.
void ThyczForm::refreshCaller(const QString& card, double balance, double total)
{
    if (CallerMode == 1) {
        emit toppedUp(card);
    } else if (CallerMode == 2) {
        services::setConsoleLabel(QStringLiteral("Label15"), console::balanceText(total));
        services::setConsoleLabel(QStringLiteral("Label16"), console::balanceText(balance));
        services::reopenMemberGrids(card);
    }
}

void ThyczForm::BitBtn1Click()
{
    bool ok = false;
    // Rounding comes before the check, so 0.004 becomes 0 and is refused like a missing amount. A
    // readable negative such as -5 gets the message about amounts above 0 instead.
    const double paid = text::roundCents(text::toDouble(ui_->CurrencyEdit1->text(), &ok));
    if (!ok || paid <= 0) {
        ui::messageBox(ok && paid < 0 ? QStringLiteral("交费金额必须大于0！") : QStringLiteral("请输入交费金额！"),
                       ui::MB_EXCLAMATION);
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    members::TopUp t;
    t.cardNo = ui_->Edit1->text();
    t.name = ui_->Edit2->text();
    t.paid = paid;
    t.stored = text::roundCents(ui::boxNumber(ui_->CurrencyEdit2));
    t.means = ui_->ComboBox1->currentText();
    t.employee = ui_->ComboBox2->currentIndex() >= 0 ? ui_->ComboBox2->currentText() : QString();
    t.note = text::trimmed(ui_->Edit5->text());

    members::StoredValueResult r;
    members::StoredValueFault fault = members::StoredValueFault::None;
    // On a database error nothing was written; the window keeps its input.
    if (!ui::guarded([&] { fault = members::postTopUp(t, &r); })) return;
    // A missing member comes back as a result and not as an exception, so guarded has returned
    // true and the case needs its own test. The window stays open.
    if (fault == members::StoredValueFault::NoMember) {
        ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
        return;
    }

    // The top-up is posted: a failure in what follows is shown, and the
    // window closes on the posted top-up all the same.
    ui::guarded([&] {
        // The steps in this guard run in order, and the first one that throws skips those after
        // it.
        refreshCaller(t.cardNo, r.balanceAfter, r.totalAfter);
        if (ui_->CheckBox1->isChecked()) {
            PaymentReceipt receipt;
            receipt.cardNo = t.cardNo;
            receipt.name = t.name;
            receipt.cardType = MemberType;
            receipt.balance = r.balanceAfter;
            receipt.paid = t.paid;
            // Rounded again because the difference of two rounded doubles can carry a binary
            // remainder: 120.1 - 100 does not come out as exactly 20.1.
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
        const QString phone = text::trimmed(ui_->Edit3->text());
        // The message goes out only when SmsOnTopUp is on, the phone box is not blank and a sender
        // is installed.
        const auto& send = services::entries().sendSms;
        if (smsState().SmsOnTopUp && !phone.isEmpty() && send)
            send(phone, members::topUpNoticeText(t, session::CurrentOperator()), false);
    });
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
    // Compares the same label that PrepareFromFrontDesk passes on as the card type. Both refusals
    // come before the window is prepared, so its contents stay untouched.
    if (services::consoleLabel(QStringLiteral("Label13")) == ProspectCardType) {
        ui::messageBox(QStringLiteral("意向会员不能进行充值，请先将意向会员转为正式会员！"), ui::MB_EXCLAMATION);
        return;
    }
    registry::showPrepared(w, [w] {
        w->PrepareFromFrontDesk();
        return true;
    });
}
}
