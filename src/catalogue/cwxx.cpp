#include "catalogue/cwxx.h"
#include "core/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace beds {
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
} // namespace beds

TcwxxForm::TcwxxForm(QWidget* parent) : QDialog(parent)
{
    setObjectName("cwxxForm");
    setWindowTitle(QStringLiteral("座位信息"));
    setFixedSize(380, 220);

    GroupBox1 = new QGroupBox(QStringLiteral("座号信息"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(16, 12, 348, 110);
    auto* l1 = new QLabel(QStringLiteral("座号："), GroupBox1);
    l1->setGeometry(20, 30, 60, 24);
    Edit1 = new QLineEdit(GroupBox1);
    Edit1->setObjectName("Edit1");
    Edit1->setGeometry(80, 29, 150, 26);
    auto* l2 = new QLabel(QStringLiteral("备注："), GroupBox1);
    l2->setGeometry(20, 68, 60, 24);
    Edit2 = new QLineEdit(GroupBox1);
    Edit2->setObjectName("Edit2");
    Edit2->setGeometry(80, 67, 248, 26);

    CheckBox1 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(20, 146, 130, 24);
    CheckBox1->setChecked(true);
    BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn1->setGeometry(170, 142, 86, 32);
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn2->setGeometry(274, 142, 86, 32);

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
    if (AddMode && beds::SeatExists(seat)) {
        ui::messageBox(QStringLiteral("重复的座号！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const QString remark = text::trimmed(Edit2->text());
    dorvexDMForm->ADODS_cwxx.close();
    try {
        if (AddMode) beds::InsertBed(seat, remark);
        else beds::UpdateBed(seat, remark);
    } catch (...) {
        if (ReopenList) ReopenList();
        throw;
    }
    if (ReopenList) ReopenList();
    if (AddMode && CheckBox1->isChecked()) {
        Edit1->clear();
        Edit2->clear();
        Edit1->setFocus();
        return;
    }
    accept();
}
