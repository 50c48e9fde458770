/*
 * Enters or changes one prospect. PrepareAdd or PrepareEdit must run before each showing, since
 * they refill the boxes and set AddMode, which decides between insert and update. BitBtn1Click
 * checks the boxes one by one, stops at the first fault with a message and the focus on the box
 * concerned, and then writes the record. It emits saved and closes only after the write succeeded;
 * until then the dialog stays open with what was typed.
 */
#include "members/yxhys.h"
#include "ui_yxhys.h"
#include "members/data/membersave.h"
#include "members/data/yxhyposting.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

TyxhysForm::TyxhysForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TyxhysForm)
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({QStringLiteral("女"), QStringLiteral("男")});
    ui::installDigitFilter(ui_->Edit4);
    ui::installDigitFilter(ui_->Edit5);
    // Month and day use 0 for a birthday not given, so a box left empty turns into 0.
    ui::installEmptyBecomesZero(ui_->Edit4);
    ui::installEmptyBecomesZero(ui_->Edit5);
    ui::makeMoneyBox(ui_->Edit6);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TyxhysForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TyxhysForm::reject);
}

TyxhysForm::~TyxhysForm() = default;

void TyxhysForm::fillAdvisers()
{
    // Filled anew at each preparation, so that the names follow the present list of employees.
    ui_->ComboBox2->clear();
    ui_->ComboBox2->addItems(commission::activeEmployeeNames());
    // Adding items to an empty box selects the first one; -1 undoes that, so no adviser is put
    // down by accident.
    ui_->ComboBox2->setCurrentIndex(-1);
}

void TyxhysForm::PrepareAdd()
{
    fillAdvisers();
    ui_->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit7}) e->clear();
    ui_->Edit4->setText(QStringLiteral("0"));
    ui_->Edit5->setText(QStringLiteral("0"));
    ui_->Edit6->setText(QStringLiteral("0"));
    // The same dialog also serves editing, which locks this box; it has to be opened again for a
    // new number.
    ui_->Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加意向会员"));
    ui_->Edit1->setFocus();
}

void TyxhysForm::PrepareEdit(const members::Prospect& p)
{
    fillAdvisers();
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(p.sex));
    // findText gives -1 for a name not in the list, which leaves the box without a selection.
    ui_->ComboBox2->setCurrentIndex(ui_->ComboBox2->findText(p.adviser));
    ui_->Edit1->setText(p.number);
    ui_->Edit2->setText(p.name);
    ui_->Edit3->setText(p.phone);
    ui_->Edit7->setText(p.note);
    ui_->Edit6->setText(text::formatMoney(p.deposit));
    const QString birthday = p.birthday;
    // The text holds the month in its first two characters and the day after one separator: 05-09
    // gives 05 and 09. An empty birthday gives two empty texts, which BitBtn1Click reads as 0.
    ui_->Edit4->setText(birthday.mid(0, 2));
    ui_->Edit5->setText(birthday.mid(3, 2));
    // The number stays fixed while editing, which is why BitBtn1Click looks for duplicates in
    // AddMode only.
    ui_->Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改意向会员"));
    ui_->Edit2->setFocus();
}

// Returns nothing, which lets the checks below show the message and leave in one statement, as in
// return refuse(...).
void TyxhysForm::refuse(const QString& text, int flags, QWidget* focus)
{
    ui::messageBox(text, flags);
    focus->setFocus();
}

void TyxhysForm::BitBtn1Click()
{
    members::Prospect p;
    p.number = text::trimmed(ui_->Edit1->text());
    p.name = text::trimmed(ui_->Edit2->text());
    if (p.number.isEmpty()) return refuse(QStringLiteral("编号不能为空！"), ui::MB_ERROR, ui_->Edit1);
    if (members::isReservedCardNo(p.number)) return refuse(members::reservedCardNoText(), ui::MB_ERROR, ui_->Edit1);
    if (p.name.isEmpty()) return refuse(QStringLiteral("会员姓名不能为空！"), ui::MB_ERROR, ui_->Edit2);
    const QString taken = QStringLiteral("会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！");
    bool exists = false;
    // An early check, so that a number in use is reported before the other boxes are judged. When
    // the lookup itself fails, the method ends with the dialog still open.
    if (AddMode && !ui::guarded([&] { exists = members::cardNumberExists(p.number); })) return;
    if (exists) return refuse(taken, ui::MB_EXCLAMATION, ui_->Edit1);
    for (QLineEdit* e : {ui_->Edit4, ui_->Edit5})
        if (text::trimmed(e->text()).isEmpty()) e->setText(QStringLiteral("0"));
    // The boxes take digits only; a figure too long for a number reads as
    // beyond every month and day.
    auto number = [](QLineEdit* e) { return ui::boxIntOk(e) ? ui::boxInt(e) : qint64(999); };
    const qint64 month = number(ui_->Edit4), day = number(ui_->Edit5);
    switch (members::checkBirthday(month, day)) {
    case members::BirthdayFault::MonthOutOfRange:
        return refuse(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, ui_->Edit4);
    case members::BirthdayFault::DayOutOfRange:
        return refuse(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, ui_->Edit5);
    case members::BirthdayFault::HalfGiven:
        // Both boxes start over at 0, while the message is still built from month and day, which
        // keep the figures as typed.
        ui_->Edit4->setText(QStringLiteral("0"));
        ui_->Edit5->setText(QStringLiteral("0"));
        return refuse(members::invalidBirthdayText(month, day), ui::MB_EXCLAMATION, ui_->Edit4);
    case members::BirthdayFault::NoSuchDay:
        return refuse(members::invalidBirthdayText(month, day), ui::MB_EXCLAMATION, ui_->Edit5);
    case members::BirthdayFault::None: break;
    }
    p.birthday = members::birthdayText(month, day);
    p.sex = ui_->ComboBox1->currentText();
    p.phone = text::trimmed(ui_->Edit3->text());
    // No selection is stored as an empty adviser.
    p.adviser = ui_->ComboBox2->currentIndex() >= 0 ? ui_->ComboBox2->currentText() : QString();
    // Rounded before the sign is tested, so the check and the record use the same amount.
    p.deposit = text::roundCents(ui::boxNumber(ui_->Edit6));
    // The filter lets no minus sign through, but a pasted one arrives.
    if (p.deposit < 0) return refuse(QStringLiteral("意向定金不能小于0！"), ui::MB_EXCLAMATION, ui_->Edit6);
    p.note = text::trimmed(ui_->Edit7->text());
    // Starts as true because the update path never sets it; only addProspect can turn it false.
    bool added = true;
    if (!ui::guarded([&] {
            if (AddMode) added = members::addProspect(dorvexDMForm->mainADOC, p);
            else members::updateProspect(dorvexDMForm->mainADOC, p);
        }))
        return;
    // The number may have been taken between the early check and the write, so a refused insert
    // gives the same message as that check.
    if (!added) return refuse(taken, ui::MB_EXCLAMATION, ui_->Edit1);
    emit saved(p.number);
    accept();
}
