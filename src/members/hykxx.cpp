/*
 * Edits the name, amounts, discounts and remark of one card type and inserts or updates it.
 * PrepareAdd or PrepareEdit has to run first: they fill the boxes and set AddMode, which picks the
 * write, and CallerMode, by which listeners to saved tell whose request it was. BitBtn1Click
 * checks the name, brings the discounts into range and writes the record before it emits saved and
 * accepts, so a database error leaves the dialog open with its input.
 */
#include "members/hykxx.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/form.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui_hykxx.h"

namespace {
// The factor a discount box stands for: from 0 to 1, and 1 when empty or
// anything else (a discount never raises a price, nor pays the member).
double discountValue(const QLineEdit* box)
{
    // A box holding 0.85 gives 0.85, while 1.2 gives 1.
    return ui::factorOk(box) ? text::toDouble(box->text()) : 1;
}
}

ThykxxForm::ThykxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::ThykxxForm>())
{
    ui_->setupUi(this);
    ui::fixDesignedSize(this);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::makeMoneyBox(ui_->CurrencyEdit2);
    ui::makeFactorBox(ui_->Edit2, QStringLiteral("1"));
    ui::makeFactorBox(ui_->Edit3, QStringLiteral("1"));
    ui::installEnterAsTab(this);

    // editingFinished does not fire on each keystroke, so a half-typed factor is left alone until
    // the entry is finished.
    connect(ui_->Edit2, &QLineEdit::editingFinished, this, [this] { DiscountExit(ui_->Edit2); });
    connect(ui_->Edit3, &QLineEdit::editingFinished, this, [this] { DiscountExit(ui_->Edit3); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThykxxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThykxxForm::~ThykxxForm() = default;

void ThykxxForm::PrepareAdd(int callerMode)
{
    ui_->Edit1->clear();
    ui_->Edit4->clear();
    ui_->Edit2->setText("1");
    ui_->Edit3->setText("1");
    ui_->CurrencyEdit1->setText(text::formatMoney(0));
    ui_->CurrencyEdit2->setText(text::formatMoney(0));
    // PrepareEdit disables this box and the dialog can be used again, so adding has to enable it.
    ui_->Edit1->setEnabled(true);
    AddMode = true;
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("添加会员卡"));
    ui_->Edit1->setFocus();
}

void ThykxxForm::PrepareEdit(const members::CardTypeRecord& t)
{
    ui_->Edit1->setText(t.name);
    ui_->CurrencyEdit1->setText(text::formatMoney(t.storedValue));
    ui_->CurrencyEdit2->setText(text::formatMoney(t.price));
    ui_->Edit2->setText(text::formatNumber(t.serviceDiscount));
    ui_->Edit3->setText(text::formatNumber(t.productDiscount));
    ui_->Edit4->setText(t.remark);
    // BitBtn1Click gives UpdateCardType neither an earlier name nor a number to find the row by,
    // so the name must not change during an edit.
    ui_->Edit1->setEnabled(false);
    AddMode = false;
    CallerMode = 1;
    setWindowTitle(QStringLiteral("修改会员卡"));
    ui_->CurrencyEdit1->setFocus();
}

void ThykxxForm::DiscountExit(QLineEdit* box)
{
    if (!ui::factorOk(box)) box->setText("1");
}

void ThykxxForm::BitBtn1Click()
{
    ui::guarded([&] {
        const QString name = text::trimmed(ui_->Edit1->text());
        if (name.isEmpty()) {
            ui::messageBox(QStringLiteral("会员卡名称不能为空！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        // Checked for additions only: on an edit the type would be found as its own duplicate.
        if (AddMode && members::CardTypeExists(name)) {
            ui::messageBox(QStringLiteral("重复的会员卡名称！"), ui::MB_ERROR);
            ui_->Edit1->setFocus();
            return;
        }
        // The box may still hold the focus, so its exit rule has not run.
        DiscountExit(ui_->Edit2);
        DiscountExit(ui_->Edit3);

        members::CardTypeRecord r;
        r.name = name;
        // Amounts are kept in whole cents, so 99.999 would be written as 100.
        r.storedValue = text::roundCents(ui::boxNumber(ui_->CurrencyEdit1));
        r.price = text::roundCents(ui::boxNumber(ui_->CurrencyEdit2));
        r.serviceDiscount = discountValue(ui_->Edit2);
        r.productDiscount = discountValue(ui_->Edit3);
        r.remark = text::trimmed(ui_->Edit4->text());

        if (AddMode) members::InsertCardType(r);
        else members::UpdateCardType(r);
        // The discounts travel as the box texts, which DiscountExit has already corrected, so a
        // listener receives "1" and not a blank. Listeners called directly finish before the
        // dialog closes.
        emit saved({name, r.storedValue, r.price, ui_->Edit2->text(), ui_->Edit3->text(), r.remark});
        accept();
    });
}
