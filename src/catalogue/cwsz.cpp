/*
 * Shows the beds in a grid and lets the user add, edit and delete them. The list object opens,
 * reopens and deletes on the shared data set, while the dialog passed in does the editing.
 * FormShow must prepare the list before the window appears, a saved signal reopens it, and reject
 * closes it.
 */
#include "catalogue/cwsz.h"
#include "catalogue/cwxx.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "ui_cwsz.h"

#include <QMenu>
#include <QPushButton>

namespace {
db::DataSet& list() { return dorvexDMForm->ADODS_cwxx; }
}

TcwszForm::TcwszForm(TcwxxForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), ui_(std::make_unique<Ui::TcwszForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});

    listwindow::Setup setup;
    setup.list = list;
    setup.grid = ui_->DBGrid1;
    setup.layout = [this] { LayoutGrid(); };
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcwszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TcwszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TcwszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TcwszForm::BitBtn4Click);
    connect(ui_->N1, &QAction::triggered, this, &TcwszForm::BitBtn1Click);
    connect(ui_->N2, &QAction::triggered, this, &TcwszForm::BitBtn2Click);
    connect(ui_->N3, &QAction::triggered, this, &TcwszForm::BitBtn3Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TcwszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    // The dialog can stay open after a save to take another seat, so the list is refreshed by the
    // signal and not after showModal returns.
    connect(dialog_, &TcwxxForm::saved, this, &TcwszForm::ReopenList);
}

TcwszForm::~TcwszForm() = default;

void TcwszForm::LayoutGrid()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{{"座号", 144}, {"备注", 400}});
}

void TcwszForm::ReopenList()
{
    // Runs as a slot, so a database error is caught here; FormShow lets it pass to the opener.
    ui::guarded([this] { list_->reopen(); });
}

void TcwszForm::FormShow() { list_->prepare(); }

void TcwszForm::BitBtn1Click()
{
    dialog_->PrepareAdd();
    ui::showModal(dialog_);
}

void TcwszForm::BitBtn2Click()
{
    // CurrentBed reads the current row, so an empty list must stop here.
    if (!list_->hasRows()) return;
    dialog_->PrepareEdit(catalogue::CurrentBed(list()));
    ui::showModal(dialog_);
}

void TcwszForm::BitBtn3Click() { list_->removeCurrent(QStringLiteral("是否要删除该座位？")); }

void TcwszForm::BitBtn4Click() { reject(); }

void TcwszForm::DBGrid1DblClick() { BitBtn2Click(); }

// The close button, Esc and the title bar end here, so the list does not stay open behind a hidden
// window.
void TcwszForm::reject()
{
    list_->close();
    QDialog::reject();
}
