#include "catalogue/yggl.h"
#include "catalogue/itemforms.h"
#include "catalogue/ygxx.h"
#include "shell/core/datamodule.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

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
    setObjectName("ygglForm");
    setWindowTitle(QStringLiteral("员工管理"));
    resize(720, 500);

    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    const QString captions[] = {QStringLiteral("增加"), QStringLiteral("修改"), QStringLiteral("删除"),
                                QStringLiteral("退出")};
    QPushButton** buttonSlots[] = {&BitBtn1, &BitBtn2, &BitBtn3, &BitBtn4};
    for (int i = 0; i < 4; ++i) {
        *buttonSlots[i] = new QPushButton(captions[i], this);
        (*buttonSlots[i])->setObjectName(QStringLiteral("BitBtn%1").arg(i + 1));
        (*buttonSlots[i])->setAutoDefault(false);
        (*buttonSlots[i])->setMinimumSize(76, 32);
        buttons->addWidget(*buttonSlots[i]);
    }
    buttons->addStretch(1);
    v->addLayout(buttons);

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入员工姓名："), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    Edit1->setMinimumWidth(160);
    search->addWidget(Edit1);
    BitBtn5 = new QPushButton(QStringLiteral("查询"), this);
    BitBtn5->setObjectName("BitBtn5");
    BitBtn5->setAutoDefault(false);
    search->addWidget(BitBtn5);
    search->addSpacing(12);
    CheckBox1 = new QCheckBox(QStringLiteral("显示禁用员工"), this);
    CheckBox1->setObjectName("CheckBox1");
    search->addWidget(CheckBox1);
    search->addStretch(1);
    v->addLayout(search);

    DBGrid1 = new ui::DataGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(DBGrid1, 1);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("添加员工"));
    N1->setObjectName("N1");
    N2 = PopupMenu1->addAction(QStringLiteral("修改员工"));
    N2->setObjectName("N2");
    N3 = PopupMenu1->addAction(QStringLiteral("删除员工"));
    N3->setObjectName("N3");
    PopupMenu1->addSeparator()->setObjectName("N4");
    N5 = PopupMenu1->addAction(QStringLiteral("禁用"));
    N5->setObjectName("N5");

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
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });

    dialog_->ReopenList = [this] { ReopenList(); };
}

void TygglForm::LayoutGrid()
{
    ui::LayoutGridColumns(DBGrid1, QList<QPair<QString, int>>{
        {"员工编号", 80}, {"员工姓名", 80}, {"员工类型", 80}, {"员工电话", 120}, {"禁用", 50}, {"备注", 250}});
}

void TygglForm::ReopenList()
{
    list().close();
    list().open();
    DBGrid1->setDataSet(&list());
    LayoutGrid();
}

void TygglForm::FormShow()
{
    showEnabledOnly();
    ReopenList();
    Edit1->clear();
    CheckBox1->setChecked(false);
}

bool TygglForm::listHasRows() const { return list().isOpen() && !list().isEmpty(); }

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
    db::DataSet& ds = list();
    ds.edit();
    ds.setValue("禁用", !ds.asBool("禁用"));
    ds.post();
    // A row just disabled leaves a list of enabled rows at once.
    if (ds.filtered()) ds.refilter();
}

void TygglForm::DBGrid1DblClick() { BitBtn2Click(); }

void TygglForm::reject()
{
    list().setFiltered(false);
    list().close();
    QDialog::reject();
}
