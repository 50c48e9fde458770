/*
 * Shows goods on deposit and the take-outs on two pages, and opens the dialogs that add a deposit
 * or take goods out. Both datasets belong to the data module, so Prepare sets their filters afresh
 * and reject switches them off and closes the lists. Taking out and deleting work on the current
 * deposit row. Changes are followed by a reopening: adding reloads the deposits, the other two
 * reload both lists, while BitBtn1 only changes the filters.
 */
#include "stock/spjc.h"
#include "ui_spjc.h"

#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "stock/data/deposits.h"
#include "stock/qcjcsp.h"
#include "stock/stockreports.h"
#include "stock/tjjc.h"

#include <optional>

namespace {
db::DataSet& deposits() { return dorvexDMForm->ADODS_spjc; }
db::DataSet& takeOuts() { return dorvexDMForm->ADODS_spqc; }

// Something still held and a validity text not before today's ("无" sorts
// after every date, so a deposit without one stays listed).
db::RowFilter heldAndValid()
{
    // Fixed when the filter is built: past midnight the old day counts until Prepare or
    // BitBtn1Click makes a new filter.
    const QString today = text::dateText(text::today());
    struct At { int left, valid; };
    // Field positions are looked up on the first row tested and then reused; the shared pointer
    // lets copies of the filter share them.
    auto at = std::make_shared<std::optional<At>>();
    return [today, at](const db::DataSet& ds, const db::Row& row) {
        if (!*at) *at = At{ds.fieldIndex(QStringLiteral("剩余数量")), ds.fieldIndex(QStringLiteral("有效期"))};
        // A deposit with 3 left that is valid until today passes; one with 0 left fails whatever
        // its date.
        return row[(*at)->left].toLongLong() > 0 && db::asText(row[(*at)->valid]) >= today;
    };
}
}

TspjcForm::TspjcForm(TtjjcForm* add, TqcjcspForm* takeOut, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TspjcForm>()), add_(add), takeOut_(takeOut),
      depositReport_(std::make_unique<TspjcreportForm>()), takeOutReport_(std::make_unique<TspqcreportForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    // Makes a slot that runs the given member inside ui::guarded. f is captured by value because
    // the outer lambda has returned long before a click.
    auto guard = [this](void (TspjcForm::*f)()) { return [this, f] { ui::guarded([this, f] { (this->*f)(); }); }; };
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TspjcForm::BitBtn1Click);
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, guard(&TspjcForm::SpeedButton1Click));
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, guard(&TspjcForm::SpeedButton2Click));
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, guard(&TspjcForm::SpeedButton3Click));
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TspjcForm::SpeedButton4Click);
}

TspjcForm::~TspjcForm() = default;

void TspjcForm::reopenDeposits()
{
    ui::reopenInGrid(ui_->DBGrid1, deposits());
    // Widths by column position, the first being the hidden key; they have to follow the column
    // order of the query.
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden, 115, 70, 70, 100, 90, 50, 70, 50, 130, 80, 70, 200});
}

void TspjcForm::reopenTakeOuts()
{
    const int H = ui::Hidden;
    ui::reopenInGrid(ui_->DBGrid2, takeOuts());
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{H, 130, 115, 70, 70, 100, 90, 70, 70, 50, 130, 70, 200, H});
}

bool TspjcForm::Prepare()
{
    deposits().close();
    deposits().setFilter(heldAndValid());
    deposits().setFiltered(true);
    reopenDeposits();
    takeOuts().setFiltered(false);
    takeOuts().close();
    reopenTakeOuts();
    // The emptied name box and unticked CheckBox1 match the filters just set, so the controls show
    // what is listed.
    ui_->Edit1->clear();
    ui_->CheckBox1->setChecked(false);
    ui_->PageControl1->setCurrentIndex(0);
    return true;
}

// The name narrows both lists, but CheckBox1 concerns the deposits alone: ticked, it drops the
// held-and-valid condition, so used-up and expired deposits appear too.
void TspjcForm::BitBtn1Click()
{
    const QString name = text::trimmed(ui_->Edit1->text());
    const db::RowFilter fixed = ui_->CheckBox1->isChecked() ? db::RowFilter() : heldAndValid();
    ui::ApplyTextFilter(deposits(), {QStringLiteral("客人姓名")}, name, fixed);
    ui::ApplyTextFilter(takeOuts(), {QStringLiteral("客人姓名")}, name);
}

void TspjcForm::SpeedButton1Click()
{
    if (!add_->Prepare()) return;
    ui::showModal(add_);
    if (add_->Saved) reopenDeposits();
}

void TspjcForm::SpeedButton2Click()
{
    if (!ui::hasRows(deposits())) return;
    // Rows with nothing left can be current when CheckBox1 has lifted the filter.
    if (deposits().asInt("剩余数量") == 0) {
        ui::showNotice(QStringLiteral("该寄存商品已全部取出！"));
        return;
    }
    // Fills Deposit by position: key, number, name, goods, unit, remaining. Swapping two of the
    // texts would still compile.
    takeOut_->Prepare({deposits().asInt("编号"), deposits().asString("寄存单号"), deposits().asString("客人姓名"),
                       deposits().asString("商品名称"), deposits().asString("单位"), deposits().asInt("剩余数量")});
    ui::showModal(takeOut_);
    // Confirmed is set only after a successful posting, so a cancel leaves both lists as they are.
    if (!takeOut_->Confirmed) return;
    reopenDeposits();
    reopenTakeOuts();
}

void TspjcForm::SpeedButton3Click()
{
    if (!ui::hasRows(deposits())) return;
    if (!ui::confirm(QStringLiteral("删除该寄存单其取出记录将一并删除，确定删除吗？"))) return;
    stock::DeleteDeposit(dorvexDMForm->mainADOC, deposits().asInt("编号"));
    reopenDeposits();
    // The deposit's take-outs go with it, as the prompt warns, so this list has to be reloaded as
    // well.
    reopenTakeOuts();
}

void TspjcForm::SpeedButton4Click()
{
    if (ui_->PageControl1->currentIndex() == 1) report::ShowReportPreview(takeOutReport_->Prepare(&takeOuts()));
    else report::ShowReportPreview(depositReport_->Prepare(&deposits()));
}

void TspjcForm::reject()
{
    for (db::DataSet* ds : {&deposits(), &takeOuts()}) {
        ds->setFiltered(false);
        ds->close();
    }
    QDialog::reject();
}
