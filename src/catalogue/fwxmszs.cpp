#include "catalogue/fwxmszs.h"
#include "catalogue/itemwindows.h"
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "catalogue/itemwindows.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "platform/ui/guard.h"
#include "ui_fwxmszs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace catalogue {
namespace {
QHash<QString, QVariant> params(const ServiceRecord& r)
{
    return {{"xmbh", r.code},         {"xmmc", r.name},        {"sslb", r.category},
            {"dj", r.price},          {"zdj", r.floorPrice},   {"fwsj", r.minutes},
            {"jy", r.disabled},       {"sfhf", r.followUp},    {"jthhf", r.followUpDays},
            {"sfhl", r.nursing},      {"jthlyc", r.nursingDays}, {"bz", r.remark}};
}

void run(const QString& sql, const QHash<QString, QVariant>& values)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(sql);
    for (auto it = values.begin(); it != values.end(); ++it) q.setParam(it.key(), it.value());
    q.execSql();
}
}

bool ServiceCodeExists(const QString& code)
{
    db::DataSet& q = dorvexDMForm->ADOQ_xmbhxx;
    q.close();
    q.setParam("xmbh", code);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

void InsertService(const ServiceRecord& r)
{
    auto p = params(r);
    p.insert("qyjf", false);
    p.insert("jf", 0);
    run("insert into [服务项目] ([项目编号],[项目名称],[所属类别],[单价],[底价],[服务时间(分钟)],[禁用],"
        "[是否回访],[几天后回访],[是否护理],[几天护理一次],[备注],[启用积分],[积分]) "
        "values(:xmbh,:xmmc,:sslb,:dj,:zdj,:fwsj,:jy,:sfhf,:jthhf,:sfhl,:jthlyc,:bz,:qyjf,:jf)",
        p);
}

void UpdateService(const ServiceRecord& r)
{
    run("update [服务项目] set [项目名称]=:xmmc,[所属类别]=:sslb,[单价]=:dj,[底价]=:zdj,"
        "[服务时间(分钟)]=:fwsj,[禁用]=:jy,[是否回访]=:sfhf,[几天后回访]=:jthhf,[是否护理]=:sfhl,"
        "[几天护理一次]=:jthlyc,[备注]=:bz where [项目编号]=:xmbh",
        params(r));
}
} // namespace catalogue

namespace {
int count(const QLineEdit* box) { return int(ui::boxInt(box)); }
}

TfwxmszsForm::TfwxmszsForm(QWidget* parent) : QDialog(parent)
{
    Ui::TfwxmszsForm form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    ComboBox1 = form.ComboBox1;
    SpeedButton1 = form.SpeedButton1;
    ui::fitSmallButton(SpeedButton1, {28, 26});
    Edit3 = form.Edit3;
    CurrencyEdit1 = form.CurrencyEdit1;
    CurrencyEdit2 = form.CurrencyEdit2;
    Edit4 = form.Edit4;
    CheckBox1 = form.CheckBox1;
    Label8 = form.Label8;
    Edit5 = form.Edit5;
    Label9 = form.Label9;
    CheckBox2 = form.CheckBox2;
    Label10 = form.Label10;
    Edit6 = form.Edit6;
    Label11 = form.Label11;
    RadioButton1 = form.RadioButton1;
    RadioButton2 = form.RadioButton2;
    CheckBox3 = form.CheckBox3;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    for (QLineEdit* b : {Edit3, Edit5, Edit6}) ui::makeCountBox(b);
    for (QLineEdit* b : {CurrencyEdit1, CurrencyEdit2}) ui::makeMoneyBox(b);
    ui::installEnterAsTab(this);

    connect(SpeedButton1, &QPushButton::clicked, this, &TfwxmszsForm::SpeedButton1Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TfwxmszsForm::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TfwxmszsForm::CheckBox2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TfwxmszsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TfwxmszsForm::fillCategories()
{
    ui::fillCombo(ComboBox1, dorvexDMForm->ADODS_list, "select [类别名称] from [服务类别]");
}

void TfwxmszsForm::PrepareAdd()
{
    Edit1->setText(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::AddMode));
    fillCategories();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    Edit2->clear();
    Edit4->clear();
    for (QLineEdit* b : {Edit3, Edit5, Edit6}) b->setText("0");
    for (QLineEdit* b : {CurrencyEdit1, CurrencyEdit2}) b->setText(text::formatMoney(0));
    RadioButton1->setChecked(true);
    CheckBox1->setChecked(false);
    CheckBox2->setChecked(false);
    catalogue::setSwitchedField(Edit5, {Label8, Label9}, false);
    catalogue::setSwitchedField(Edit6, {Label10, Label11}, false);
    CheckBox3->setVisible(true);
    setWindowTitle(QStringLiteral("添加服务项目"));
    AddMode = true;
    Edit1->setEnabled(true);
    Edit1->setFocus();
}

void TfwxmszsForm::PrepareEdit(const db::DataSet& list)
{
    fillCategories();
    catalogue::selectName(ComboBox1, list.asString("所属类别"));
    Edit1->setText(list.asString("项目编号"));
    Edit2->setText(list.asString("项目名称"));
    Edit3->setText(QString::number(list.asInt("服务时间(分钟)")));
    Edit4->setText(list.asString("备注"));
    Edit5->setText(QString::number(list.asInt("几天后回访")));
    Edit6->setText(QString::number(list.asInt("几天护理一次")));
    CurrencyEdit1->setText(text::formatMoney(list.asFloat("单价")));
    CurrencyEdit2->setText(text::formatMoney(list.asFloat("底价")));
    (list.asBool("禁用") ? RadioButton2 : RadioButton1)->setChecked(true);
    CheckBox1->setChecked(list.asBool("是否回访"));
    CheckBox2->setChecked(list.asBool("是否护理"));
    catalogue::setSwitchedField(Edit5, {Label8, Label9}, CheckBox1->isChecked());
    catalogue::setSwitchedField(Edit6, {Label10, Label11}, CheckBox2->isChecked());
    CheckBox3->setVisible(false);
    setWindowTitle(QStringLiteral("修改服务项目"));
    AddMode = false;
    Edit1->setEnabled(false);
    Edit2->setFocus();
}

void TfwxmszsForm::SpeedButton1Click() { catalogue::editLookupList(services::ServiceCategoryList, ComboBox1); }

void TfwxmszsForm::CheckBox1Click()
{
    const bool on = CheckBox1->isChecked();
    catalogue::setSwitchedField(Edit5, {Label8, Label9}, on);
    if (!on) Edit5->setText("0");
}

void TfwxmszsForm::CheckBox2Click()
{
    const bool on = CheckBox2->isChecked();
    catalogue::setSwitchedField(Edit6, {Label10, Label11}, on);
    if (!on) Edit6->setText("0");
}

void TfwxmszsForm::clearForNext()
{
    Edit2->clear();
    Edit4->clear();
    for (QLineEdit* b : {Edit3, Edit5, Edit6}) b->setText("0");
    for (QLineEdit* b : {CurrencyEdit1, CurrencyEdit2}) b->setText(text::formatMoney(0));
}

void TfwxmszsForm::BitBtn1Click()
{
    const QString code = text::trimmed(Edit1->text());
    if (code.isEmpty()) {
        ui::messageBox(QStringLiteral("项目编号不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const QString name = text::trimmed(Edit2->text());
    if (name.isEmpty()) {
        ui::messageBox(QStringLiteral("项目名称不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    for (QLineEdit* b : {Edit3, Edit5, Edit6}) ui::setEmptyTo(b);
    if (AddMode && catalogue::ServiceCodeExists(code)) {
        ui::messageBox(QStringLiteral("重复的项目编号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }

    catalogue::ServiceRecord r;
    r.code = code;
    r.name = name;
    r.category = ComboBox1->currentIndex() >= 0 ? text::trimmed(ComboBox1->currentText()) : QString();
    r.price = text::roundCents(ui::boxNumber(CurrencyEdit1));
    r.floorPrice = text::roundCents(ui::boxNumber(CurrencyEdit2));
    r.minutes = count(Edit3);
    r.disabled = !RadioButton1->isChecked();
    r.followUp = CheckBox1->isChecked();
    r.followUpDays = r.followUp ? count(Edit5) : 0;
    r.nursing = CheckBox2->isChecked();
    r.nursingDays = r.nursing ? count(Edit6) : 0;
    r.remark = text::trimmed(Edit4->text());

    const bool written = ui::guarded([&] {
        if (AddMode) catalogue::InsertService(r);
        else catalogue::UpdateService(r);
    });
    if (!written) return;
    emit saved();

    if (AddMode && CheckBox3->isChecked()) {
        Edit1->setText(NextAutoNumber(AutoNumberKind::Service, AutoNumberOccasion::SaveMode, code));
        clearForNext();
        Edit1->setFocus();
        return;
    }
    accept();
}
