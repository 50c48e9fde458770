// The member dialog's save: the checks in their order, the one-transaction
// write, and what follows it (the caller refreshed, or the dialog reset
// for the next member).
#include "members/hyxxs.h"
#include "members/hyxxs_parts.h"
#include "members/data/cardissue.h"
#include "members/hyjfreport.h"
#include "core/data/autonumber.h"
#include "core/services.h"
#include "core/data/datamodule.h"
#include "core/data/session.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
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
    QString t = box->text();
    if (t == PasswordPlaceholder) return t;
    t.remove(QChar(0x07));
    return text::trimmed(t);
}

// A whole number of the box in 0..max, or -1.
qint64 boxCount(const QLineEdit* box, qint64 max)
{
    const QString t = text::trimmed(box->text());
    if (!text::isAllDigits(t) || t.size() > 9) return -1;
    const qint64 n = t.toLongLong();
    return n <= max ? n : -1;
}

bool boxAmountOk(const QLineEdit* box, double max)
{
    bool ok = false;
    const double v = text::toDouble(box->text(), &ok);
    return ok && v >= 0 && v <= max;
}
} // namespace

void ThyxxsForm::refusal(const QString& text, int flags, QWidget* focus)
{
    ui::messageBox(text, flags);
    if (focus) focus->setFocus();
}

bool ThyxxsForm::validate(MemberSave& save)
{
    const QString card = text::trimmed(Edit1->text());
    if (card.isEmpty()) {
        refusal(QStringLiteral("会员卡号不能为空！"), ui::MB_ERROR, Edit1);
        return false;
    }
    // The key that matches nothing opens detail lists empty; a member
    // with it would show up in every one of them.
    if (card.compare(ui::NoMatchKey, Qt::CaseInsensitive) == 0) {
        refusal(QStringLiteral("“%1”是系统保留的卡号，不能作为会员卡号！").arg(ui::NoMatchKey), ui::MB_ERROR, Edit1);
        return false;
    }
    const QString name = text::trimmed(Edit2->text());
    if (name.isEmpty()) {
        refusal(QStringLiteral("会员姓名不能为空！"), ui::MB_ERROR, Edit2);
        return false;
    }
    const QString password = typedPassword(Edit6);
    if (password != typedPassword(Edit7)) {
        Edit6->clear();
        Edit7->clear();
        refusal(QStringLiteral("会员密码与确认密码不同，请重新输入！"), ui::MB_EXCLAMATION, Edit6);
        return false;
    }
    for (QLineEdit* box : {Edit3, Edit4, Edit8, Edit9, Edit10}) ui::setEmptyTo(box);
    // The amount boxes hold a number as well: one emptied and not yet left
    // is 0, not a wrong amount.
    for (QLineEdit* box : MeasureEdits) ui::setEmptyTo(box, QStringLiteral("0.0"));
    if (AddMode) ui::setEmptyTo(CurrencyEdit2);

    // Birthday. A text that is no number is as wrong as a month of 13.
    const qint64 month = boxCount(Edit3, 99);
    const qint64 day = boxCount(Edit4, 99);
    switch (month < 0 ? BirthdayFault::MonthOutOfRange : day < 0 ? BirthdayFault::DayOutOfRange
                                                                 : checkBirthday(month, day)) {
    case BirthdayFault::None:
        break;
    case BirthdayFault::MonthOutOfRange:
        refusal(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, Edit3);
        return false;
    case BirthdayFault::DayOutOfRange:
        refusal(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, Edit4);
        return false;
    case BirthdayFault::HalfGiven:
        ui::messageBox(invalidBirthdayText(month, day), ui::MB_EXCLAMATION);
        Edit3->setText(QStringLiteral("0"));
        Edit4->setText(QStringLiteral("0"));
        Edit3->setFocus();
        return false;
    case BirthdayFault::NoSuchDay:
        refusal(invalidBirthdayText(month, day), ui::MB_EXCLAMATION, Edit4);
        return false;
    }

    // Height, age, weight and the measurements: a box the operator left
    // as it was filled keeps the stored value, whatever it shows.
    auto untouched = [this](QLineEdit* box) {
        const auto it = kept_.constFind(box);
        return it != kept_.constEnd() && box->text() == it->shown;
    };
    if (!untouched(Edit8) && boxCount(Edit8, 999) < 0) {
        refusal(QStringLiteral("请输入正确的身高！"), ui::MB_EXCLAMATION, Edit8);
        return false;
    }
    if (!untouched(Edit9) && boxCount(Edit9, 999) < 0) {
        refusal(QStringLiteral("请输入正确的年龄！"), ui::MB_EXCLAMATION, Edit9);
        return false;
    }
    if (!untouched(Edit10) && !boxAmountOk(Edit10, 9999)) {
        refusal(QStringLiteral("请输入正确的体重！"), ui::MB_EXCLAMATION, Edit10);
        return false;
    }
    for (QLineEdit* box : MeasureEdits) {
        if (!untouched(box) && !boxAmountOk(box, 99999)) {
            PageControl1->setCurrentIndex(TabMeasures);
            refusal(QStringLiteral("请输入正确的身体数据！"), ui::MB_EXCLAMATION, box);
            return false;
        }
    }

    double stored = 0, paid = 0;
    if (AddMode) {
        if (cardNumberExists(card)) {
            refusal(QStringLiteral("重复的会员卡号！"), ui::MB_ERROR, Edit1);
            return false;
        }
        if (!boxAmountOk(CurrencyEdit2, 1e9)) {
            PageControl1->setCurrentIndex(TabCard);
            refusal(QStringLiteral("请输入正确的交费金额！"), ui::MB_EXCLAMATION, CurrencyEdit2);
            return false;
        }
        stored = text::roundCents(text::toDouble(CurrencyEdit1->text()));
        paid = text::roundCents(text::toDouble(CurrencyEdit2->text()));
        if (paid > stored) {
            PageControl1->setCurrentIndex(TabCard);
            refusal(QStringLiteral("交费金额不能高于卡内金额！"), ui::MB_EXCLAMATION, CurrencyEdit2);
            return false;
        }
    }

    MemberRecord& m = save.member;
    save.addMode = AddMode;
    m.cardNo = card;
    m.name = name;
    m.sex = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    m.cardType = ComboBox3->currentIndex() >= 0 ? ComboBox3->currentText() : QString();
    m.storedValue = stored;
    m.paid = paid;
    if (AddMode) {
        m.packagePrice = text::toDouble(Label34->text());
        m.packageName = ComboBox4->currentIndex() >= 0 ? ComboBox4->currentText() : NoPackage;
        m.packageCode = packageCodeOf(m.packageName);
    }
    m.height = keptNumber(Edit8, true);
    m.age = keptNumber(Edit9, true);
    m.weight = keptNumber(Edit10, false);
    m.birthday = birthdayText(month, day);
    m.permanent = !CheckBox1->isChecked();
    m.expiry = DateEdit1->date();
    m.phone = text::trimmed(Edit5->text());
    m.address = text::trimmed(Edit12->text());
    m.note = text::trimmed(Edit13->text());
    m.source = text::trimmed(Edit11->text());
    m.adviser = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString();
    m.bodyCondition = text::trimmed(Memo1->toPlainText());
    m.habits = text::trimmed(Memo2->toPlainText());
    if (password == PasswordPlaceholder && hadPassword_ && !AddMode) m.password = QVariant();
    else m.password = passwordToStore(password == PasswordPlaceholder ? QString() : password);
    for (int i = 0; i < MeasurementCount; ++i) m.measurements[i] = measureValue(i);

    db::DataSet& plan = dorvexDMForm->ADODS_tmphljh;
    if (plan.isOpen()) {
        const int item = plan.fieldIndex(QStringLiteral("护理项目名称"));
        const int content = plan.fieldIndex(QStringLiteral("护理内容"));
        for (int i = 0; i < plan.recordCount(); ++i)
            save.plan.push_back({db::asText(plan.valueAt(i, item)), db::asText(plan.valueAt(i, content))});
    }
    for (int k = 0; k < PhotoCount; ++k) save.photos.push_back(photoSlot(k));
    return true;
}

void ThyxxsForm::BitBtn6Click()
{
    MemberSave save;
    try {
        if (!validate(save)) return;
        saveMember(save);
    } catch (const db::Error& e) {
        // Nothing was written; the dialog stays open with its input.
        ui::reportUnhandled(e);
        return;
    }
    const QString card = save.member.cardNo;
    if (CallerMode == 1) {
        db::DataSet& list = dorvexDMForm->ADODS_hyxx;
        list.close();
        list.open();
        list.locate(QStringLiteral("会员卡号"), card, true);
        if (MemberListLayout) MemberListLayout();
    }
    if (AddMode && !CheckBox3->isHidden() && CheckBox3->isChecked()) previewCardIssueReceipt(save.member);
    if (AddMode && !CheckBox2->isHidden() && CheckBox2->isChecked()) {
        resetForNext(card);
        return;
    }
    if (CallerMode == 2) services::loadConsoleMember(card);
    accept();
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
    r.bonus = text::roundCents(m.storedValue - m.paid);
    r.stored = m.storedValue;
    r.note = CardIssueNote;
    r.total = m.paid;
    r.cash = m.paid;
    r.operatorName = session::CurrentOperator();
    r.printed = text::now();
    previewPaymentReceipt(r);
}

void ThyxxsForm::resetForNext(const QString& savedCard)
{
    preparing_ = true;
    const QString proposal = NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::SaveMode, savedCard);
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    ComboBox4->setCurrentIndex(ComboBox4->count() > 0 ? 0 : -1);
    Edit1->setText(proposal);
    clearValues();
    preparing_ = false;
    if (ComboBox3->currentIndex() >= 0) ComboBox3Change();
    PackageCode = ui::NoMatchKey;
    openPackageGrid(ui::NoMatchKey);
    reopenPlan({});
    clearGallery();
    PageControl1->setCurrentIndex(TabCard);
    Edit1->setFocus();
}
