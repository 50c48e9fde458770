/*
 * Shows the employee table in a grid and passes most list work, such as filtering, deleting and
 * flag switching, to a shared listwindow::List. Adding and editing go through one TygxxForm owned
 * elsewhere, which is prepared first and then shown modally; its saved signal makes the list
 * reopen. FormShow has to run before the window is used, and leaving goes through reject, which
 * closes the list.
 */
#include "catalogue/yggl.h"
#include "catalogue/ygxx.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "ui_yggl.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// Looked up on each call, so the data module is needed when the list is used and no reference to
// it is kept here.
db::DataSet& list() { return dorvexDMForm->ADODS_ygxx; }
}

TygglForm::TygglForm(TygxxForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), ui_(std::make_unique<Ui::TygglForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});
    PopupMenu1->addSeparator()->setObjectName("N4");
    PopupMenu1->addAction(ui_->N5);

    listwindow::Setup setup;
    setup.list = list;
    setup.grid = ui_->DBGrid1;
    setup.layout = [this] { LayoutGrid(); };
    setup.flagField = QStringLiteral("禁用");
    setup.showDisabled = ui_->CheckBox1;
    setup.nameBox = ui_->Edit1;
    setup.nameFields = {QStringLiteral("员工姓名")};
    // The list keeps pointers into ui_ and a callback on this window. As list_ is declared after
    // ui_, it is destroyed first and never outlives those widgets.
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TygglForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TygglForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TygglForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TygglForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TygglForm::BitBtn5Click);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TygglForm::CheckBox1Click);
    // The menu entries share the buttons' slots, so both ways behave alike.
    connect(ui_->N1, &QAction::triggered, this, &TygglForm::BitBtn1Click);
    connect(ui_->N2, &QAction::triggered, this, &TygglForm::BitBtn2Click);
    connect(ui_->N3, &QAction::triggered, this, &TygglForm::BitBtn3Click);
    connect(ui_->N5, &QAction::triggered, this, &TygglForm::N5Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TygglForm::DBGrid1DblClick);
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    connect(dialog_, &TygxxForm::saved, this, &TygglForm::ReopenList);
}

TygglForm::~TygglForm() = default;

void TygglForm::LayoutGrid()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{
        {"员工编号", 80}, {"员工姓名", 80}, {"员工类型", 80}, {"员工电话", 120}, {"禁用", 50}, {"备注", 250}});
}

void TygglForm::ReopenList()
{
    ui::guarded([this] { list_->reopen(); });
}

// Not guarded, unlike the slots: a database error travels on to the opener.
void TygglForm::FormShow() { list_->prepare(); }

void TygglForm::BitBtn1Click()
{
    // When preparation fails the dialog is not shown, so it can't appear half filled.
    if (!ui::guarded([this] { dialog_->PrepareAdd(); })) return;
    ui::showModal(dialog_);
}

void TygglForm::BitBtn2Click()
{
    // Without a row there is no current employee to read.
    if (!list_->hasRows()) return;
    if (!ui::guarded([this] { dialog_->PrepareEdit(catalogue::CurrentEmployee(list())); })) return;
    ui::showModal(dialog_);
}

void TygglForm::BitBtn3Click() { list_->removeCurrent(QStringLiteral("是否要删除该员工？")); }

void TygglForm::BitBtn4Click() { reject(); }

void TygglForm::BitBtn5Click() { list_->filter(true); }

void TygglForm::CheckBox1Click() { list_->filter(false); }

void TygglForm::N5Click() { list_->toggleFlag(); }

void TygglForm::DBGrid1DblClick() { BitBtn2Click(); }

// The close box and Escape also end here through QDialog, so the list is closed whichever way the
// user leaves.
void TygglForm::reject()
{
    list_->close();
    QDialog::reject();
}
