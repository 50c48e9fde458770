/*
 * Lets the user choose an item, see its promotion rules and edit them, and lists the promotion
 * history of a period. The current row of the item list drives the rules: a move calls
 * refreshSelection, which rebuilds them for that item and remembers its key in shownKind_,
 * shownNumber_ and shown_. While preparing_ is set, moves caused by the code itself are ignored.
 * PrepareOpening must run before the window is shown, and done() closes the data sets through
 * FormClose.
 */
#include "catalogue/cxfagl.h"
#include "catalogue/cxfareport.h"
#include "catalogue/data/commissionrules.h"
#include "catalogue/data/promotions.h"
#include "catalogue/szfa.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/periodbar.h"
#include "ui_cxfagl.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>

namespace {
// The kind list's entries; the first shows every kind.
const char* const KindEntries[] = {"所有类型", "服务项目", "产品", "套餐"};

// The kind is captured by value, since the filter outlives this call. A row without the column is
// hidden.
db::RowFilter kindIs(const QString& kind)
{
    return [kind](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("类别"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == kind;
    };
}

db::DataSet& items() { return dorvexDMForm->ADODS_tmptcxm; }
db::DataSet& history() { return dorvexDMForm->ADOQ_cxfacx; }

QString dayOf(const QDateEdit* e) { return text::dateText(e->date()); }

using ui::guarded;
}

TcxfaglForm::TcxfaglForm(TszfaForm* editor, QWidget* parent)
    : QDialog(parent), editor_(editor), report_(std::make_unique<TcxfareportForm>()),
      ui_(std::make_unique<Ui::TcxfaglForm>())
{
    ui_->setupUi(this);
    for (const char* e : KindEntries) ui_->ComboBox1->addItem(QString::fromUtf8(e));
    TdorvexDMForm* dm = dorvexDMForm;
    ui_->DBGrid1->setDataSet(&dm->ADODS_tmptcxm);
    ui_->DBGrid2->setDataSet(&dm->ADODS_tmpcxsz1);
    ui_->DBGrid3->setDataSet(&dm->ADOQ_cxfacx);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3}) g->setRowSelect(true);

    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcxfaglForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TcxfaglForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, [this] { refreshSelection(); });
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn2Click(); });
    // The keyboard and the filters move the current item too; the rule
    // list follows it however it moved, so the editor always starts from
    // the rules of the item it edits.
    connect(&dm->ADODS_tmptcxm, &db::DataSet::currentChanged, this, [this] {
        if (!preparing_) refreshSelection();
    });
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, &TcxfaglForm::Image1MouseDown);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TcxfaglForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TcxfaglForm::BitBtn6Click);
}

TcxfaglForm::~TcxfaglForm() = default;

ui::PeriodBar TcxfaglForm::periodBar() const
{
    return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label5};
}

void TcxfaglForm::layoutItems()
{
    ui::LayoutGridColumns(ui_->DBGrid1, {ui::Hidden, 120, 160, 100, 336});
}

void TcxfaglForm::layoutRules()
{
    ui::LayoutGridColumns(ui_->DBGrid2, {ui::Hidden, 130, 120, 120, 92, 126, 126});
}

// Loads the history from the start of the first day to the last second of the last: 2024-03-01 and
// 2024-03-05 become 2024-03-01 00:00:00 and 2024-03-05 23:59:59. The text in Edit2 is applied
// again after each load, so a search survives a change of period.
void TcxfaglForm::openHistory(const QString& from, const QString& to)
{
    db::DataSet& h = history();
    h.close();
    h.setParam("time1", from + QStringLiteral(" 00:00:00"));
    h.setParam("time2", to + QStringLiteral(" 23:59:59"));
    h.open();
    ui::ApplyTextFilter(h, {QStringLiteral("编号"), QStringLiteral("名称")}, ui_->Edit2);
    ui::LayoutGridColumns(ui_->DBGrid3, {130, 80, 100, 150, 360});
}

void TcxfaglForm::PrepareOpening()
{
    // Filling and opening the list can move its current row; the flag keeps such moves from
    // rebuilding the rules before the one forced refresh below.
    preparing_ = true;
    try {
        items().setFiltered(false);
        items().setFilter({});
        catalogue::FillRuleItemList(false);
        items().open();
        layoutItems();
        refreshSelection(true);

        ui_->Edit2->clear();
        const QString today = text::dateText(text::today());
        history().setFiltered(false);
        openHistory(today, today);
        // Brings the period bar in line with the day just loaded.
        ui::SetPeriodToday(periodBar(), PeriodStart, PeriodEnd);
    } catch (...) {
        // Nothing half-read is left open when the console stays shut.
        preparing_ = false;
        FormClose();
        throw;
    }
    preparing_ = false;
    {
        // The reset is no choice of the user's: no filter runs for it.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(0);
    }
    ui_->Edit1->clear();
    ui_->PageControl1->setCurrentIndex(0);
}

// Brings the rules in line with the current item. Without force it returns when the same kind and
// number are already shown; the price is not compared, so a change of price or of the saved rules
// needs force.
void TcxfaglForm::refreshSelection(bool force)
{
    db::DataSet& list = items();
    const bool any = ui::hasRows(list) && list.recNo() >= 0;
    // With no current item the rules are rebuilt under NoMatchKey, so those of the last item do
    // not stay on display.
    const QString kind = any ? list.asString("类别") : ui::NoMatchKey;
    const QString number = any ? list.asString("编号") : ui::NoMatchKey;
    const double price = any ? list.asFloat("单价") : 0;
    ui_->Label4->setText(any ? list.asString("名称") : QString());
    if (!force && shown_ && kind == shownKind_ && number == shownNumber_) return;
    // Cleared first and set again at the end, so a failed rebuild is retried on the next call and
    // BitBtn2Click does not open the editor on old rules.
    shown_ = false;
    guarded([&] {
        catalogue::RebuildPromotionRows(kind, number, price);
        layoutRules();
        shownKind_ = kind;
        shownNumber_ = number;
        shown_ = true;
    });
}

void TcxfaglForm::setKindFilter()
{
    db::DataSet& list = items();
    list.setFiltered(false);
    list.setFilter({});
    const int i = ui_->ComboBox1->currentIndex();
    // Index 0 is every kind and -1 is no choice, so both leave the list unfiltered; index 2
    // filters on 产品.
    if (i > 0 && i < int(std::size(KindEntries))) {
        list.setFilter(kindIs(QString::fromUtf8(KindEntries[i])));
        list.setFiltered(true);
    }
}

void TcxfaglForm::ComboBox1Change()
{
    {
        // One refresh for the new filter, not one per step of setting it.
        const QScopedValueRollback<bool> quiet(preparing_, true);
        setKindFilter();
    }
    refreshSelection();
}

void TcxfaglForm::BitBtn1Click()
{
    {
        const QScopedValueRollback<bool> quiet(preparing_, true);
        setKindFilter();
        db::RowFilter kind;
        const int i = ui_->ComboBox1->currentIndex();
        if (i > 0 && i < int(std::size(KindEntries))) kind = kindIs(QString::fromUtf8(KindEntries[i]));
        // The kind goes along with the name text so that the search stays within the chosen kind;
        // a blank box leaves the filter from setKindFilter in place.
        if (!text::trimmed(ui_->Edit1->text()).isEmpty())
            ui::ApplyTextFilter(items(), {QStringLiteral("名称")}, ui_->Edit1, kind);
    }
    refreshSelection();
}

void TcxfaglForm::BitBtn2Click()
{
    db::DataSet& list = items();
    if (!ui::hasRows(list) || list.recNo() < 0) return;
    const catalogue::RuleItem item = catalogue::readRuleItem(list);
    if (item.price == 0) {
        ui::showNotice(QStringLiteral("设置促销时价格不能为零！"));
        return;
    }
    // The editor starts from this item's own rules, whatever the list
    // showed last.
    if (item.kind != shownKind_ || item.number != shownNumber_ || !shown_) refreshSelection(true);
    // Still false when the rebuild failed; the editor must not start from incomplete rules.
    if (!shown_) return;
    const bool ready = guarded([&] {
        editor_->PrepareEdit(item, catalogue::readTypePromotions(dorvexDMForm->ADODS_tmpcxsz1));
    });
    if (!ready) return;
    // Accepted means the rules may have changed while the item did not, so the refresh has to be
    // forced.
    if (ui::showModal(editor_) == QDialog::Accepted) refreshSelection(true);
}

void TcxfaglForm::Image1MouseDown(int x)
{
    // A press that picks no period leaves the loaded history as it is.
    if (!ui::PickPeriodFromBar(periodBar(), x, PeriodStart, PeriodEnd)) return;
    guarded([&] { openHistory(PeriodStart, PeriodEnd); });
}

void TcxfaglForm::BitBtn6Click()
{
    guarded([&] { openHistory(dayOf(ui_->DateEdit1), dayOf(ui_->DateEdit2)); });
}

void TcxfaglForm::BitBtn4Click()
{
    report::ShowReportPreview(report_->Prepare(&history(), dayOf(ui_->DateEdit1), dayOf(ui_->DateEdit2)));
}

void TcxfaglForm::FormClose()
{
    TdorvexDMForm* dm = dorvexDMForm;
    // Clearing the filter and closing can move the current row, which would rebuild the rules of a
    // list being closed.
    const QScopedValueRollback<bool> quiet(preparing_, true);
    dm->ADODS_tmptcxm.setFiltered(false);
    dm->ADODS_tmptcxm.setFilter({});
    dm->ADODS_tmptcxm.close();
    dm->ADODS_tmpcxsz1.close();
    dm->ADOQ_cxfacx.setFiltered(false);
    dm->ADOQ_cxfacx.close();
    shown_ = false;
}

// Both close buttons and Esc come here through reject, so the data sets are closed whichever of
// them ends the window.
void TcxfaglForm::done(int r)
{
    FormClose();
    QDialog::done(r);
}
