#include "members/hytk.h"
#include "members/hyjfreport.h"
#include "members/data/storedvalue.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

ThytkForm::ThytkForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    for (QLineEdit* box : {CurrencyEdit1, CurrencyEdit2}) {
        ui::makeMoneyBox(box);
    }
    ui::installEnterAsTab(this);
    connect(CurrencyEdit1, &QLineEdit::textChanged, this, &ThytkForm::CurrencyEdit1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &ThytkForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThytkForm::reject);
}

bool ThytkForm::PrepareFromList()
{
    const db::DataSet& list = dorvexDMForm->ADODS_hyxx;
    if (!ui::hasRows(list)) return false;
    ComboBox1->clear();
    ComboBox1->addItems(commission::activeEmployeeNames());
    ComboBox1->setCurrentIndex(-1);
    Edit1->setText(list.asString("会员卡号"));
    Edit2->setText(list.asString("会员姓名"));
    Edit3->setText(list.asString("联系电话"));
    Edit4->setText(console::balanceText(list.asFloat("卡内余额")));
    CurrencyEdit1->setText(QStringLiteral("0"));
    CurrencyEdit2->setText(QStringLiteral("0"));
    Edit5->clear();
    MemberType = list.asString("会员类型");
    CurrencyEdit1->setFocus();
    return true;
}

void ThytkForm::CurrencyEdit1Change()
{
    CurrencyEdit2->setText(CurrencyEdit1->text());
}

void ThytkForm::BitBtn1Click()
{
    bool ok = false;
    const double withdrawn = text::roundCents(text::toDouble(CurrencyEdit1->text(), &ok));
    if (!ok || withdrawn <= 0) {
        // A negative refund would put money on the card and take it from
        // the till: refused like a missing amount.
        ui::messageBox(ok && withdrawn < 0 ? QStringLiteral("退款金额必须大于0！") : QStringLiteral("请输入退款金额！"),
                       ui::MB_EXCLAMATION);
        CurrencyEdit1->setFocus();
        return;
    }
    bool cashOk = false;
    const double paidBack = text::roundCents(text::toDouble(CurrencyEdit2->text(), &cashOk));
    if (!cashOk || paidBack < 0) {
        ui::messageBox(QStringLiteral("请输入正确的实退金额！"), ui::MB_EXCLAMATION);
        CurrencyEdit2->setFocus();
        return;
    }
    members::Refund f;
    f.cardNo = Edit1->text();
    f.withdrawn = withdrawn;
    f.paidBack = paidBack;
    f.employee = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    f.note = text::trimmed(Edit5->text());

    members::StoredValueResult r;
    try {
        if (members::postRefund(f, &r) == members::StoredValueFault::NoMember) {
            ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
            return;
        }
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }

    // The refund is posted: a failure in what follows is shown, and the
    // window closes on the posted refund all the same.
    try {
        db::DataSet& list = dorvexDMForm->ADODS_hyxx;
        list.close();
        list.open();
        list.locate(QStringLiteral("会员卡号"), f.cardNo, true);
        if (MemberListLayout) MemberListLayout();

        PaymentReceipt receipt;
        receipt.cardNo = f.cardNo;
        receipt.name = Edit2->text();
        receipt.cardType = MemberType;
        receipt.balance = r.balanceAfter;
        receipt.paid = -f.paidBack;
        receipt.bonus = text::roundCents(f.paidBack - f.withdrawn);
        receipt.stored = -f.withdrawn;
        receipt.note = f.note;
        receipt.employee = f.employee;
        receipt.total = -f.paidBack;
        receipt.cash = -f.paidBack;
        receipt.operatorName = session::CurrentOperator();
        receipt.printed = text::now();
        members::previewPaymentReceipt(receipt);
    } catch (const std::exception& e) {
        ui::reportUnhandled(e);
    }
    accept();
}
