#include "catalogue/yggl.h"
#include "catalogue/itemwindows.h"
#include "catalogue/ygxx.h"
#include "core/data/datamodule.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "ui_yggl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_ygxx; }

bool enabledRow(const db::DataSet& ds, const db::Row& row)
{
    return !catalogue::rowFlag(ds, row, QStringLiteral("禁用"));
}

void showEnabledOnly()
{
    list().setFiltered(false);
    list().setFilter(enabledRow);
    list().setFiltered(true);
}
}

TygglForm::TygglForm(TygxxForm* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
{
    Ui::TygglForm form;
    form.setupUi(this);
    BitBtn1 = form.BitBtn1;
    BitBtn2 = form.BitBtn2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    Edit1 = form.Edit1;
    BitBtn5 = form.BitBtn5;
    CheckBox1 = form.CheckBox1;
    DBGrid1 = form.DBGrid1;
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    N1 = form.N1;
    N2 = form.N2;
    N3 = form.N3;
    N5 = form.N5;
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({N1, N2, N3});
    PopupMenu1->addSeparator()->setObjectName("N4");
    PopupMenu1->addAction(N5);

    connect(BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TygglForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TygglForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TygglForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TygglForm::BitBtn5Click);
    connect(CheckBox1, &QCheckBox::clicked, this, &TygglForm::CheckBox1Click);
    connect(N1, &QAction::triggered, this, &TygglForm::BitBtn1Click);
    connect(N2, &QAction::triggered, this, &TygglForm::BitBtn2Click);
    connect(N3, &QAction::triggered, this, &TygglForm::BitBtn3Click);
    connect(N5, &QAction::triggered, this, &TygglForm::N5Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TygglForm::DBGrid1DblClick);
    ui::popupOnContextMenu(DBGrid1, PopupMenu1);

    connect(dialog_, &TygxxForm::saved, this, &TygglForm::ReopenList);
}

void TygglForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"员工编号", 80}, {"员工姓名", 80}, {"员工类型", 80}, {"员工电话", 120}, {"禁用", 50}, {"备注", 250}});
}

void TygglForm::ReopenList()
{
    ui::reopenInGrid(DBGrid1, list());
    LayoutGrid();
}

void TygglForm::FormShow()
{
    showEnabledOnly();
    ReopenList();
    Edit1->clear();
    CheckBox1->setChecked(false);
}

bool TygglForm::listHasRows() const { return ui::hasRows(list()); }

void TygglForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TygglForm::BitBtn2Click()
{
    if (!listHasRows()) return;
    dialog_->PrepareEdit(list());
    ui::showModal(dialog_);
}

void TygglForm::BitBtn3Click()
{
    if (!listHasRows()) return;
    if (ui::messageBox(QStringLiteral("是否要删除该员工？"), ui::MB_QUESTION) != ui::ID_OK) return;
    list().remove();
}

void TygglForm::BitBtn4Click() { reject(); }

void TygglForm::BitBtn5Click()
{
    db::RowFilter fixed;
    if (!CheckBox1->isChecked()) fixed = enabledRow;
    ui::ApplyTextFilter(list(), {QStringLiteral("员工姓名")}, Edit1, fixed);
}

void TygglForm::CheckBox1Click()
{
    list().setFiltered(false);
    if (!CheckBox1->isChecked()) showEnabledOnly();
}

void TygglForm::N5Click()
{
    if (!listHasRows()) return;
    ui::invertFlag(list(), QStringLiteral("禁用"));
}

void TygglForm::DBGrid1DblClick() { BitBtn2Click(); }

void TygglForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
