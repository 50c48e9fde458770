#include "catalogue/ygxx.h"
#include "catalogue/itemwindows.h"
#include "core/data/datamodule.h"
#include "catalogue/itemwindows.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"
#include "ui_ygxx.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {
namespace {
void run(const QString& sql, const EmployeeRecord& r, bool withDisabled)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(sql);
    q.setParam("ygbh", r.code);
    q.setParam("ygxm", r.name);
    q.setParam("yglx", r.type);
    q.setParam("ygdh", r.phone);
    q.setParam("bz", r.remark);
    if (withDisabled) q.setParam("jy", false);
    q.execSql();
}
}

bool EmployeeCodeExists(const QString& code)
{
    db::DataSet& q = dorvexDMForm->ADOQ_ygbhxx;
    q.close();
    q.setParam("ygbh", code);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

void InsertEmployee(const EmployeeRecord& r)
{
    run("insert into [员工信息] ([员工编号],[员工姓名],[员工类型],[员工电话],[禁用],[备注]) "
        "values(:ygbh,:ygxm,:yglx,:ygdh,:jy,:bz)",
        r, true);
}

void UpdateEmployee(const EmployeeRecord& r)
{
    run("update [员工信息] set [员工姓名]=:ygxm,[员工类型]=:yglx,[员工电话]=:ygdh,[备注]=:bz "
        "where [员工编号]=:ygbh",
        r, false);
}
} // namespace catalogue

TygxxForm::TygxxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TygxxForm form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    ComboBox1 = form.ComboBox1;
    SpeedButton1 = form.SpeedButton1;
    ui::fitSmallButton(SpeedButton1, {28, 26});
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::installEnterAsTab(this);
    connect(SpeedButton1, &QPushButton::clicked, this, &TygxxForm::SpeedButton1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TygxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TygxxForm::fillTypes() { ui::fillCombo(ComboBox1, dorvexDMForm->ADODS_list, "select [类型名称] from [员工类型]"); }

void TygxxForm::PrepareAdd()
{
    fillTypes();
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->clear();
    Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加员工"));
    Edit1->setFocus();
}

void TygxxForm::PrepareEdit(const db::DataSet& list)
{
    fillTypes();
    catalogue::selectName(ComboBox1, list.asString("员工类型"));
    Edit1->setText(list.asString("员工编号"));
    Edit2->setText(list.asString("员工姓名"));
    Edit3->setText(list.asString("员工电话"));
    Edit4->setText(list.asString("备注"));
    Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改员工"));
    Edit2->setFocus();
}

void TygxxForm::SpeedButton1Click() { catalogue::editLookupList(services::EmployeeTypeList, ComboBox1); }

void TygxxForm::BitBtn1Click()
{
    catalogue::EmployeeRecord r;
    r.code = text::trimmed(Edit1->text());
    if (r.code.isEmpty()) {
        ui::messageBox(QStringLiteral("员工编号不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    r.name = text::trimmed(Edit2->text());
    if (r.name.isEmpty()) {
        ui::messageBox(QStringLiteral("员工姓名不能为空！"), ui::MB_ERROR);
        Edit2->setFocus();
        return;
    }
    if (AddMode && catalogue::EmployeeCodeExists(r.code)) {
        ui::messageBox(QStringLiteral("重复的员工编号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    r.type = ComboBox1->currentIndex() >= 0 ? text::trimmed(ComboBox1->currentText()) : QString();
    r.phone = text::trimmed(Edit3->text());
    r.remark = text::trimmed(Edit4->text());

    const bool written = ui::guarded([&] {
        if (AddMode) catalogue::InsertEmployee(r);
        else catalogue::UpdateEmployee(r);
    });
    if (!written) return;
    emit saved();
    accept();
}
