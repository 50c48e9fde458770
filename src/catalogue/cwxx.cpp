#include "catalogue/cwxx.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"
#include "ui_cwxx.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace catalogue {
namespace {
void run(const QString& sql, const QString& seat, const QString& remark)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(sql);
    q.setParam("zh", seat);
    q.setParam("bz", remark);
    q.execSql();
}
}

bool SeatExists(const QString& seat)
{
    db::DataSet& q = dorvexDMForm->ADOQ_zhxx;
    q.close();
    q.setParam("zh", seat);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

void InsertBed(const QString& seat, const QString& remark)
{
    run("insert into [床位信息] ([座号],[备注]) values(:zh,:bz)", seat, remark);
}

void UpdateBed(const QString& seat, const QString& remark)
{
    run("update [床位信息] set [备注]=:bz where [座号]=:zh", seat, remark);
}
} // namespace catalogue

TcwxxForm::TcwxxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TcwxxForm form;
    form.setupUi(this);
    GroupBox1 = form.GroupBox1;
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    CheckBox1 = form.CheckBox1;
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;

    ui::installEnterAsTab(this);
    connect(BitBtn1, &QPushButton::clicked, this, &TcwxxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TcwxxForm::PrepareAdd()
{
    Edit1->clear();
    Edit2->clear();
    CheckBox1->setVisible(true);
    Edit1->setEnabled(true);
    AddMode = true;
    setWindowTitle(QStringLiteral("添加座位"));
    Edit1->setFocus();
}

void TcwxxForm::PrepareEdit(const db::DataSet& list)
{
    Edit1->setText(list.asString("座号"));
    Edit2->setText(list.asString("备注"));
    CheckBox1->setVisible(false);
    Edit1->setEnabled(false);
    AddMode = false;
    setWindowTitle(QStringLiteral("修改座位"));
    Edit2->setFocus();
}

void TcwxxForm::BitBtn1Click()
{
    const QString seat = text::trimmed(Edit1->text());
    if (seat.isEmpty()) {
        ui::messageBox(QStringLiteral("座号不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    if (AddMode && catalogue::SeatExists(seat)) {
        ui::messageBox(QStringLiteral("重复的座号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const QString remark = text::trimmed(Edit2->text());
    const bool written = ui::guarded([&] {
        if (AddMode) catalogue::InsertBed(seat, remark);
        else catalogue::UpdateBed(seat, remark);
    });
    if (!written) return;
    emit saved();
    if (AddMode && CheckBox1->isChecked()) {
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        return;
    }
    accept();
}
