// The member dialog's save: the checks in their order, the one-transaction
// write, and what follows it (the caller refreshed, or the dialog reset
// for the next member).
#include "members/hyxxs.h"
#include "ui_hyxxs.h"
#include "members/hyxxs_parts.h"
#include "members/data/cardissue.h"
#include "members/data/nursingplan.h"
#include "members/hyjfreport.h"
#include "core/data/autonumber.h"
#include "core/services.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace members;

namespace {
// The password as typed: the placeholder of a kept password stays itself;
// otherwise trimmed, without any placeholder characters left in it.
QString typedPassword(const QLineEdit* box)
{
    // Compared before anything is stripped, so two untouched boxes both return the placeholder and
    // match. If "12" is typed behind the placeholder, the result is "12".
    QString t = box->text();
    if (t == PasswordPlaceholder) return t;
    t.remove(QChar(0x07));
    return text::trimmed(t);
}

// A whole number of the box in 0..max, or -1.
qint64 boxCount(const QLineEdit* box, qint64 max)
{
    const QString t = text::trimmed(box->text());
    // Signs and decimal points are no digits, so "-5" and "1.5" give -1. The limit of nine
    // characters keeps the conversion far from overflow.
    if (!text::isAllDigits(t) || t.size() > 9) return -1;
    const qint64 n = t.toLongLong();
    return n <= max ? n : -1;
}

bool boxAmountOk(const QLineEdit* box, double max)
{
    bool ok = false;
    const double v = text::toDouble(box->text(), &ok);
    // Both limits are allowed values. Text that cannot be read as a number fails through ok,
    // whatever v holds then.
    return ok && v >= 0 && v <= max;
}
} // namespace

void ThyxxsForm::refusal(const QString& text, int flags, QWidget* focus)
{
    // The focus is set after the message is closed. Callers whose box lies on another tab turn to
    // that tab first, so the box can be seen.
    ui::messageBox(text, flags);
    if (focus) focus->setFocus();
}

// Runs the checks from the top and stops at the first failure, with its message already shown.
// save is filled only after the last check, so a refusal leaves it as it was. Photos are appended
// to it, so it must come in empty.
bool ThyxxsForm::validate(MemberSave& save)
{
    const QString card = text::trimmed(ui_->Edit1->text());
    if (card.isEmpty()) {
        refusal(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR, ui_->Edit1);
        return false;
    }
    // The key that matches nothing opens detail lists empty; a member
    // with it would show up in every one of them.
    if (isReservedCardNo(card)) {
        refusal(reservedCardNoText(), ui::MB_ERROR, ui_->Edit1);
        return false;
    }
    const QString name = text::trimmed(ui_->Edit2->text());
    if (name.isEmpty()) {
        refusal(QStringLiteral("会员姓名不能为空！"), ui::MB_ERROR, ui_->Edit2);
        return false;
    }
    const QString password = typedPassword(ui_->Edit6);
    if (password != typedPassword(ui_->Edit7)) {
        // Both boxes are emptied because masked text does not show which of the two was mistyped.
        ui_->Edit6->clear();
        ui_->Edit7->clear();
        refusal(QStringLiteral("会员密码与确认密码不同，请重新输入！"), ui::MB_EXCLAMATION, ui_->Edit6);
        return false;
    }
    for (QLineEdit* box : {ui_->Edit3, ui_->Edit4, ui_->Edit8, ui_->Edit9, ui_->Edit10}) ui::setEmptyTo(box);
    // The amount boxes hold a number as well: one emptied and not yet left
    // is 0, not a wrong amount.
    for (QLineEdit* box : MeasureEdits) ui::setEmptyTo(box, QStringLiteral("0.0"));
    // The payment is read for a new member only, so the box is left alone when editing.
    if (AddMode) ui::setEmptyTo(ui_->CurrencyEdit2);

    // Birthday. A text that is no number is as wrong as a month of 13.
    const qint64 month = boxCount(ui_->Edit3, 99);
    const qint64 day = boxCount(ui_->Edit4, 99);
    // boxCount's -1 is turned into a fault here and never reaches checkBirthday. A month of "ab"
    // is refused at the month box; a month of 13 passes boxCount's limit of 99 and is left to
    // checkBirthday.
    switch (month < 0 ? BirthdayFault::MonthOutOfRange : day < 0 ? BirthdayFault::DayOutOfRange
                                                                 : checkBirthday(month, day)) {
    case BirthdayFault::None:
        break;
    case BirthdayFault::MonthOutOfRange:
        refusal(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, ui_->Edit3);
        return false;
    case BirthdayFault::DayOutOfRange:
        refusal(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, ui_->Edit4);
        return false;
    case BirthdayFault::HalfGiven:
        ui::messageBox(invalidBirthdayText(month, day), ui::MB_EXCLAMATION);
        // Both boxes return to 0 after the message, so the operator enters the pair afresh.
        ui_->Edit3->setText(QStringLiteral("0"));
        ui_->Edit4->setText(QStringLiteral("0"));
        ui_->Edit3->setFocus();
        return false;
    case BirthdayFault::NoSuchDay:
        refusal(invalidBirthdayText(month, day), ui::MB_EXCLAMATION, ui_->Edit4);
        return false;
    }

    // Height, age, weight and the measurements: a box the operator left
    // as it was filled keeps the stored value, whatever it shows.
    auto untouched = [this](QLineEdit* box) {
        const auto it = kept_.constFind(box);
        // The comparison is by text, so a value changed and typed back counts as untouched. A box
        // without an entry in kept_ is always checked. An old stored value outside today's limits
        // therefore does not block saving another change.
        return it != kept_.constEnd() && box->text() == it->shown;
    };
    if (!untouched(ui_->Edit8) && boxCount(ui_->Edit8, 999) < 0) {
        refusal(QStringLiteral("请输入正确的身高！"), ui::MB_EXCLAMATION, ui_->Edit8);
        return false;
    }
    if (!untouched(ui_->Edit9) && boxCount(ui_->Edit9, 999) < 0) {
        refusal(QStringLiteral("请输入正确的年龄！"), ui::MB_EXCLAMATION, ui_->Edit9);
        return false;
    }
    if (!untouched(ui_->Edit10) && !boxAmountOk(ui_->Edit10, 9999)) {
        refusal(QStringLiteral("请输入正确的体重！"), ui::MB_EXCLAMATION, ui_->Edit10);
        return false;
    }
    for (QLineEdit* box : MeasureEdits) {
        if (!untouched(box) && !boxAmountOk(box, 99999)) {
            ui_->PageControl1->setCurrentIndex(TabMeasures);
            refusal(QStringLiteral("请输入正确的身体数据！"), ui::MB_EXCLAMATION, box);
            return false;
        }
    }

    // Both stay 0 when editing; the card number and money checks below concern new members only.
    double stored = 0, paid = 0;
    if (AddMode) {
        // Asked only when adding, since the number of a member being edited is expected to exist.
        if (cardNumberExists(card)) {
            refusal(QStringLiteral("重复的会员卡号！"), ui::MB_ERROR, ui_->Edit1);
            return false;
        }
        if (!boxAmountOk(ui_->CurrencyEdit2, 1e9)) {
            ui_->PageControl1->setCurrentIndex(TabCard);
            refusal(QStringLiteral("请输入正确的交费金额！"), ui::MB_EXCLAMATION, ui_->CurrencyEdit2);
            return false;
        }
        stored = text::roundCents(text::toDouble(ui_->CurrencyEdit1->text()));
        paid = text::roundCents(text::toDouble(ui_->CurrencyEdit2->text()));
        // Both amounts are rounded to cents first, so the comparison is not decided by fractions
        // of a cent. 450 paid for 500 stored passes, 500 paid for 450 does not.
        if (paid > stored) {
            ui_->PageControl1->setCurrentIndex(TabCard);
            refusal(QStringLiteral("交费金额不能高于卡内金额！"), ui::MB_EXCLAMATION, ui_->CurrencyEdit2);
            return false;
        }
    }

    MemberRecord& m = save.member;
    save.addMode = AddMode;
    m.cardNo = card;
    m.name = name;
    // Without a chosen entry the field becomes empty. The index is tested because an editable box
    // can show text that is not in its list.
    m.sex = ui_->ComboBox1->currentIndex() >= 0 ? ui_->ComboBox1->currentText() : QString();
    m.cardType = ui_->ComboBox3->currentIndex() >= 0 ? ui_->ComboBox3->currentText() : QString();
    m.storedValue = stored;
    m.paid = paid;
    // The package fields are set for a new member only. With nothing chosen the name is NoPackage,
    // and the code is always looked up from the name.
    if (AddMode) {
        m.packagePrice = text::toDouble(ui_->Label34->text());
        m.packageName = ui_->ComboBox4->currentIndex() >= 0 ? ui_->ComboBox4->currentText() : NoPackage;
        m.packageCode = packageCodeOf(m.packageName);
    }
    // keptNumber returns the stored value for an untouched box. Height and age are read as whole
    // numbers, while weight may have decimals.
    m.height = keptNumber(ui_->Edit8, true);
    m.age = keptNumber(ui_->Edit9, true);
    m.weight = keptNumber(ui_->Edit10, false);
    m.birthday = birthdayText(month, day);
    // A ticked box means the card expires. The date is copied in both cases, so it counts only
    // when permanent is false.
    m.permanent = !ui_->CheckBox1->isChecked();
    m.expiry = ui_->DateEdit1->date();
    m.phone = text::trimmed(ui_->Edit5->text());
    m.address = text::trimmed(ui_->Edit12->text());
    m.note = text::trimmed(ui_->Edit13->text());
    m.source = text::trimmed(ui_->Edit11->text());
    m.adviser = ui_->ComboBox2->currentIndex() >= 0 ? ui_->ComboBox2->currentText() : QString();
    m.bodyCondition = text::trimmed(ui_->Memo1->toPlainText());
    m.habits = text::trimmed(ui_->Memo2->toPlainText());
    // An invalid QVariant marks a password that is kept, which needs all three conditions. In
    // other cases a placeholder is treated as no password, so the control characters are not
    // stored as one.
    if (password == PasswordPlaceholder && hadPassword_ && !AddMode) m.password = QVariant();
    else m.password = passwordToStore(password == PasswordPlaceholder ? QString() : password);
    for (int i = 0; i < MeasurementCount; ++i) m.measurements[i] = measureValue(i);

    save.plan = scratchPlan();
    // Only slots in use are copied, in gallery order.
    for (int k = 0; k < PhotoCount; ++k) save.photos.push_back(photoSlot(k));
    return true;
}

void ThyxxsForm::BitBtn6Click()
{
    MemberSave save;
    bool valid = false;
    // On a database error nothing was written; the dialog stays open with
    // its input.
    if (!ui::guarded([&] {
            // A refused check is no error for guarded, so valid carries the result out separately
            // and both are tested below.
            valid = validate(save);
            if (valid) saveMember(save);
        })
        || !valid)
        return;
    const QString card = save.member.cardNo;
    // A second guard, because the member is already written here: an error in the follow-up steps
    // must not be taken for a failed save. saved goes out first, before the dialog is reset or
    // closed.
    ui::guarded([&] {
        emit saved(card);
        // A hidden option is ignored even if it is still ticked. isHidden is used because
        // isVisible is also false for a box on a tab that is not in front.
        if (AddMode && !ui_->CheckBox3->isHidden() && ui_->CheckBox3->isChecked()) previewCardIssueReceipt(save.member);
        if (AddMode && !ui_->CheckBox2->isHidden() && ui_->CheckBox2->isChecked()) {
            resetForNext(card);
            // Leaves the lambda only, which skips accept, so the dialog stays open for the next
            // member.
            return;
        }
        if (CallerMode == 2) services::loadConsoleMember(card);
        accept();
    });
}

void ThyxxsForm::previewCardIssueReceipt(const MemberRecord& m)
{
    // The receipt shows the stored value only; a package bought in the
    // same save is not on it.
    PaymentReceipt r;
    r.cardNo = m.cardNo;
    r.name = m.name;
    r.cardType = m.cardType;
    r.balance = m.storedValue;
    r.paid = m.paid;
    // For 1000 stored and 800 paid the bonus is 200. validate refuses a payment above the stored
    // value, so this is not negative.
    r.bonus = text::roundCents(m.storedValue - m.paid);
    r.stored = m.storedValue;
    r.note = CardIssueNote;
    r.total = m.paid;
    // The whole payment is shown as cash, so total and cash are the same amount.
    r.cash = m.paid;
    r.operatorName = session::CurrentOperator();
    r.printed = text::now();
    previewPaymentReceipt(r);
}

void ThyxxsForm::resetForNext(const QString& savedCard)
{
    preparing_ = true;
    // The proposal is derived from the card number just saved, not from what the box holds.
    const QString proposal = NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::SaveMode, savedCard);
    // Each list goes back to its first entry, or to no selection when it is empty.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->count() > 0 ? 0 : -1);
    ui_->ComboBox3->setCurrentIndex(ui_->ComboBox3->count() > 0 ? 0 : -1);
    ui_->ComboBox4->setCurrentIndex(ui_->ComboBox4->count() > 0 ? 0 : -1);
    ui_->Edit1->setText(proposal);
    clearValues();
    preparing_ = false;
    // Called directly once preparing_ is off, so the card details match the first card type. An
    // empty list has no type to show.
    if (ui_->ComboBox3->currentIndex() >= 0) ComboBox3Change();
    // The key that matches nothing opens the package grid without rows, so the saved member's
    // package is not left on display.
    PackageCode = ui::NoMatchKey;
    openPackageGrid(ui::NoMatchKey);
    reopenPlan({});
    // Without this the saved member's photos would be written again with the next one.
    clearGallery();
    // The first tab is brought to the front before the card number box gets the focus, ready for
    // the next entry.
    ui_->PageControl1->setCurrentIndex(TabCard);
    ui_->Edit1->setFocus();
}
