#include "members/yxhys.h"
#include "members/data/membersave.h"
#include "members/yxhyposting.h"
#include "core/data/commission.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

TyxhysForm::TyxhysForm(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    ComboBox1->addItems({QStringLiteral("女"), QStringLiteral("男")});
    ui::installDigitFilter(Edit4);
    ui::installDigitFilter(Edit5);
    ui::installEmptyBecomesZero(Edit4);
    ui::installEmptyBecomesZero(Edit5);
    ui::makeMoneyBox(Edit6);
    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TyxhysForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TyxhysForm::reject);
}

void TyxhysForm::fillAdvisers()
{
    ComboBox2->clear();
    ComboBox2->addItems(commission::activeEmployeeNames());
    ComboBox2->setCurrentIndex(-1);
}

void TyxhysForm::PrepareAdd()
{
    fillAdvisers();
    ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit7}) e->clear();
    Edit4->setText(QStringLiteral("0"));
    Edit5->setText(QStringLiteral("0"));
    Edit6->setText(QStringLiteral("0"));
    Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加意向会员"));
    Edit1->setFocus();
}

void TyxhysForm::PrepareEdit(const db::DataSet& row)
{
    fillAdvisers();
    ComboBox1->setCurrentIndex(ComboBox1->findText(row.asString("性别")));
    ComboBox2->setCurrentIndex(ComboBox2->findText(row.asString("跟踪顾问")));
    Edit1->setText(row.asString("编号"));
    Edit2->setText(row.asString("会员姓名"));
    Edit3->setText(row.asString("联系电话"));
    Edit7->setText(row.asString("备注"));
    Edit6->setText(text::formatMoney(row.asFloat("意向订金")));
    const QString birthday = row.asString("会员生日");
    Edit4->setText(birthday.mid(0, 2));
    Edit5->setText(birthday.mid(3, 2));
    Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改意向会员"));
    Edit2->setFocus();
}

void TyxhysForm::refuse(const QString& text, int flags, QWidget* focus)
{
    ui::messageBox(text, flags);
    focus->setFocus();
}

void TyxhysForm::BitBtn1Click()
{
    members::Prospect p;
    p.number = text::trimmed(Edit1->text());
    p.name = text::trimmed(Edit2->text());
    if (p.number.isEmpty()) return refuse(QStringLiteral("编号不能为空！"), ui::MB_ERROR, Edit1);
    if (p.name.isEmpty()) return refuse(QStringLiteral("会员姓名不能为空！"), ui::MB_ERROR, Edit2);
    const QString taken = QStringLiteral("会员编号已存在(不能和会员及现有意向会员有重复)，请重新输入！");
    try {
        if (AddMode
            && !dorvexDMForm->mainADOC.scalar(QStringLiteral("select 1 from [会员信息] where [会员卡号]=:hykh"),
                                               {{"hykh", p.number}}).isNull())
            return refuse(taken, ui::MB_EXCLAMATION, Edit1);
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    for (QLineEdit* e : {Edit4, Edit5})
        if (text::trimmed(e->text()).isEmpty()) e->setText(QStringLiteral("0"));
    // The boxes take digits only; a figure too long for a number reads as
    // beyond every month and day.
    auto number = [](QLineEdit* e) { return ui::boxIntOk(e) ? ui::boxInt(e) : qint64(999); };
    const qint64 month = number(Edit4), day = number(Edit5);
    switch (members::checkBirthday(month, day)) {
    case members::BirthdayFault::MonthOutOfRange:
        return refuse(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, Edit4);
    case members::BirthdayFault::DayOutOfRange:
        return refuse(QStringLiteral("请输入正确的会员生日！"), ui::MB_EXCLAMATION, Edit5);
    case members::BirthdayFault::HalfGiven:
        Edit4->setText(QStringLiteral("0"));
        Edit5->setText(QStringLiteral("0"));
        return refuse(members::invalidBirthdayText(month, day), ui::MB_EXCLAMATION, Edit4);
    case members::BirthdayFault::NoSuchDay:
        return refuse(members::invalidBirthdayText(month, day), ui::MB_EXCLAMATION, Edit5);
    case members::BirthdayFault::None: break;
    }
    p.birthday = members::birthdayText(month, day);
    p.sex = ComboBox1->currentText();
    p.phone = text::trimmed(Edit3->text());
    p.adviser = ComboBox2->currentIndex() >= 0 ? ComboBox2->currentText() : QString();
    p.deposit = text::roundCents(ui::boxNumber(Edit6));
    // The filter lets no minus sign through, but a pasted one arrives.
    if (p.deposit < 0) return refuse(QStringLiteral("意向定金不能小于0！"), ui::MB_EXCLAMATION, Edit6);
    p.note = text::trimmed(Edit7->text());
    try {
        if (AddMode) {
            if (!members::addProspect(dorvexDMForm->mainADOC, p)) return refuse(taken, ui::MB_EXCLAMATION, Edit1);
        } else {
            members::updateProspect(dorvexDMForm->mainADOC, p);
        }
        if (ReopenList) ReopenList();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
        return;
    }
    accept();
}
