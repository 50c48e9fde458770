/*
 * Shows the package list and passes the work on: listwindow::List handles filtering, reopening,
 * flags and removal, TtcxxForm edits one package, and TtcxxreportForm prints. All three work on or
 * feed the shared data set ADODS_tcxx. FormShow prepares the list before use and reject closes it.
 */
#include "catalogue/tcsz.h"
#include "catalogue/data/packages.h"
#include "catalogue/tcxx.h"
#include "catalogue/tcxxreport.h"
#include "core/data/datamodule.h"
#include "core/listwindow.h"
#include "platform/report/preview.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "ui_tcsz.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// Fetched through the global on each call, so no reference is taken before the data module exists.
db::DataSet& list() { return dorvexDMForm->ADODS_tcxx; }
}

TtcszForm::TtcszForm(TtcxxForm* dialog, QWidget* parent)
    : QDialog(parent), dialog_(dialog), report_(std::make_unique<TtcxxreportForm>()),
      ui_(std::make_unique<Ui::TtcszForm>())
{
    ui_->setupUi(this);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setBoolColumns({QStringLiteral("禁用")});
    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu1->addActions({ui_->N1, ui_->N2, ui_->N3});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(ui_->N4);

    // The setup hands the list helper its data set, grid, filter controls and flag column; the
    // layout callback lets it apply the column widths itself.
    listwindow::Setup setup;
    setup.list = list;
    setup.grid = ui_->DBGrid1;
    setup.layout = [this] { LayoutGrid(); };
    setup.flagField = QStringLiteral("禁用");
    setup.showDisabled = ui_->CheckBox1;
    setup.nameBox = ui_->Edit1;
    setup.nameFields = {QStringLiteral("套餐名称")};
    list_ = std::make_unique<listwindow::List>(std::move(setup));

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcszForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtcszForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtcszForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TtcszForm::reject);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TtcszForm::BitBtn6Click);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &TtcszForm::CheckBox1Click);
    connect(ui_->N1, &QAction::triggered, this, &TtcszForm::BitBtn1Click);
    connect(ui_->N2, &QAction::triggered, this, &TtcszForm::BitBtn2Click);
    connect(ui_->N3, &QAction::triggered, this, &TtcszForm::BitBtn3Click);
    connect(ui_->N4, &QAction::triggered, this, &TtcszForm::N4Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcszForm::DBGrid1DblClick);
    ui::popupOnContextMenu(ui_->DBGrid1, PopupMenu1);

    // The dialog emits saved while it may still be open for the next package, so the list is
    // refreshed after each save and not when the dialog closes.
    connect(dialog_, &TtcxxForm::saved, this, &TtcszForm::ReopenList);
}

TtcszForm::~TtcszForm() = default;

void TtcszForm::LayoutGrid()
{
    ui::LayoutGridColumns(ui_->DBGrid1, QList<QPair<QString, int>>{
        {"编号", ui::Hidden}, {"套餐编号", 70}, {"套餐名称", 90}, {"售价", 70}, {"有效期(天)", 80},
        {"禁用", 50}, {"所包含的服务项目", 200}, {"备注", 250}});
}

void TtcszForm::ReopenList()
{
    ui::guarded([this] { list_->reopen(); });
}

void TtcszForm::FormShow() { list_->prepare(); }

void TtcszForm::BitBtn1Click()
{
    // If the preparation fails, the dialog is not shown with half-filled fields.
    if (!ui::guarded([this] { dialog_->PrepareAdd(); })) return;
    ui::showModal(dialog_);
}

void TtcszForm::BitBtn2Click()
{
    if (!list_->hasRows()) return;
    // Reading the current row is inside the guard too, so an error there also keeps the dialog
    // shut.
    if (!ui::guarded([this] { dialog_->PrepareChange(catalogue::CurrentPackage(list())); })) return;
    ui::showModal(dialog_);
}

void TtcszForm::BitBtn3Click()
{
    list_->removeCurrent(QStringLiteral("是否要删除该套餐？"), catalogue::DeleteCurrentPackage);
}

void TtcszForm::BitBtn4Click()
{
    // The report gets the live data set, not a copy.
    report::ShowReportPreview(report_->Prepare(&list()));
}

void TtcszForm::BitBtn6Click() { list_->filter(true); }

void TtcszForm::CheckBox1Click() { list_->filter(false); }

void TtcszForm::N4Click() { list_->toggleFlag(); }

// A double click on an empty list is stopped by the row check in BitBtn2Click.
void TtcszForm::DBGrid1DblClick() { BitBtn2Click(); }

// QDialog sends both the close box and Escape here, so the list is closed on those paths as well.
void TtcszForm::reject()
{
    list_->close();
    QDialog::reject();
}
