/*
 * Lists the operators and lets the rights of the current one be ticked on and off. Both grids show
 * data sets of the data module, which must exist before this window is built. A tick is posted
 * into the batch-mode set ADOQ_czqx and reaches the database only through updateBatch(), which
 * runs before another operator's rights are loaded and when the window closes. Database work
 * started by the user runs under ui::guarded.
 */
#include "shell/czsz.h"
#include "shell/gzrysingle.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/rights.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

#include "ui_czsz.h"

namespace {
// The operator grid's and the rights grid's column widths, by position.
const QList<int> OperatorColumns = {ui::Hidden, 72, ui::Hidden, 72};
// The widths follow the select list of ADOQ_czqx: operator hidden, category 121, function 150,
// right 80. Change both together.
const QList<int> RightsColumns = {ui::Hidden, 121, 150, 80};
}

TczszForm::TczszForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TczszForm>())
{
    ui_->setupUi(this);
    for (QPushButton* b : {ui_->BitBtn1, ui_->BitBtn2}) ui::fitSmallButton(b, {75, 28});

    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&dorvexDMForm->ADODS_gzry);
    ui_->DBGrid1->installEventFilter(this);
    ui_->DBGrid2->setDataSet(&dorvexDMForm->ADOQ_czqx);
    ui_->DBGrid2->setBoolColumns({QStringLiteral("操作权限")});
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2}) {
        g->verticalHeader()->hide();
        g->verticalHeader()->setDefaultSectionSize(22);
        g->setAlternatingRowColors(false);
    }

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TczszForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TczszForm::BitBtn2Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, const QString&) { DBGrid1CellClick(); });
    connect(ui_->DBGrid2, &ui::DataGrid::cellClicked, this,
            [this](int, const QString& field) { DBGrid2CellClick(field); });
}

TczszForm::~TczszForm() = default;

void TczszForm::openOperators()
{
    auto& gzry = dorvexDMForm->ADODS_gzry;
    gzry.close();
    gzry.open();
    ui::LayoutGridColumns(ui_->DBGrid1, OperatorColumns);
}

void TczszForm::openRights()
{
    ui::OpenDetailOrEmpty(dorvexDMForm->ADOQ_czqx, "czry", dorvexDMForm->ADODS_gzry, "操作人员",
                          [this] { ui::LayoutGridColumns(ui_->DBGrid2, RightsColumns); });
}

void TczszForm::FormShow()
{
    // The order matters: openRights() takes its operator from the current row of the list opened
    // here.
    openOperators();
    openRights();
}

void TczszForm::FormClose()
{
    auto& czqx = dorvexDMForm->ADOQ_czqx;
    // The write must precede close(), which would lose the held ticks. If it throws, both closes
    // are skipped, and done() relies on that to keep the window usable.
    if (czqx.isOpen()) czqx.updateBatch();
    czqx.close();
    dorvexDMForm->ADODS_gzry.close();
}

// QDialog sends accept(), reject() and the closing of a visible dialog through done(), so the
// ticks are written whichever way the window is left.
void TczszForm::done(int r)
{
    // A failed write keeps the window open with the ticks still held.
    if (!ui::guarded([&] { FormClose(); })) return;
    QDialog::done(r);
}

void TczszForm::BitBtn1Click()
{
    auto* single = registry::form<TgzrysingleForm>("TgzrysingleForm");
    if (!single) return;
    single->prepare();
    if (ui::showModal(single) != QDialog::Accepted) return;
    ui::guarded([&] {
        openOperators();
        openRights();
    });
}

void TczszForm::BitBtn2Click()
{
    auto& gzry = dorvexDMForm->ADODS_gzry;
    if (!gzry.isOpen() || gzry.isEmpty()) return;
    if (ui::messageBox(QStringLiteral("确定删除该操作人员吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        // The held ticks are not written here: openRights() drops them, as they belong to the
        // operator being removed.
        operators::deleteCurrentOperator(gzry);
        ui::LayoutGridColumns(ui_->DBGrid1, OperatorColumns);
        openRights();
    });
}

void TczszForm::DBGrid1CellClick()
{
    auto& gzry = dorvexDMForm->ADODS_gzry;
    if (!gzry.isOpen() || gzry.isEmpty()) return;
    auto& czqx = dorvexDMForm->ADOQ_czqx;
    ui::guarded([&] {
        // ADOQ_czqx still holds the rights of the operator being left, so they are written before
        // the reload. If that fails, openRights() is skipped and the ticks stay.
        if (czqx.isOpen()) czqx.updateBatch();
        openRights();
    });
}

void TczszForm::DBGrid2CellClick(const QString& field)
{
    auto& czqx = dorvexDMForm->ADOQ_czqx;
    if (field != QStringLiteral("操作权限") || !czqx.isOpen() || czqx.isEmpty()) return;
    ui::guarded([&] {
        czqx.edit();
        czqx.setValue("操作权限", !czqx.asBool("操作权限"));
        // In batch mode post() only ends the edit; the changed value waits for updateBatch().
        czqx.post();
    });
}

bool TczszForm::eventFilter(QObject* o, QEvent* e)
{
    // Moving through the operators with the keyboard shows the rights of
    // the operator arrived at, as a click does; otherwise a delete would
    // drop the ticks of one operator while removing another.
    if (o == ui_->DBGrid1 && e->type() == QEvent::KeyRelease) {
        auto& gzry = dorvexDMForm->ADODS_gzry;
        auto& czqx = dorvexDMForm->ADOQ_czqx;
        // The parameter czry tells whose rights are shown. Comparing it with the current row
        // avoids a reload for keys that did not change the operator.
        if (gzry.isOpen() && !gzry.isEmpty() && gzry.recNo() >= 0
            && gzry.asString("操作人员") != czqx.param("czry").toString())
            DBGrid1CellClick();
    }
    return QDialog::eventFilter(o, e);
}
