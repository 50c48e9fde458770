/*
 * Lists the stock-in or stock-out notes of a period, the lines of the current note, and all lines
 * of the period, in three grids. One class serves both directions: kind_ picks the datasets, and
 * side() gives the 入库 or 出库 prefix from which field names are built. A new period goes through
 * query, which sets the parameters and filters, reopens both lists and then refreshes the current
 * note's lines. The datasets belong to the data module, so reject switches their filters off and
 * closes them.
 */
#include "stock/rkcx.h"
#include "ui_rkcx.h"

#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/clock.h"
#include "platform/text/dates.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "stock/stocklists.h"
#include "stock/stockreports.h"

#include <QDateEdit>

namespace {
// Unlike notes() and lines(), this dataset is the same for both kinds.
db::DataSet& noteLines() { return dorvexDMForm->ADOQ_djmxdjh; }
}

TrkcxForm::TrkcxForm(QWidget* parent) : TrkcxForm(stock::NoteKind::In, parent) {}

TckcxForm::TckcxForm(QWidget* parent) : TrkcxForm(stock::NoteKind::Out, parent)
{
    setObjectName(QStringLiteral("TckcxForm"));
}

TrkcxForm::TrkcxForm(stock::NoteKind kind, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::TrkcxForm>()), kind_(kind),
      notesReport_(std::make_unique<TrkhzdjreportForm>(kind)), linesReport_(std::make_unique<TrkhzmxreportForm>(kind))
{
    ui_->setupUi(this);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3}) g->setRowSelect(true);
    ui_->DBGrid2->setDataSet(&noteLines());
    // The item texts double as filter values: applyFilters compares them with the type field, so
    // they must match the stored texts. AllTypes has to stay first, because Prepare selects index
    // 0.
    if (kind == stock::NoteKind::In) {
        ui_->ComboBox1->addItems({stock::AllTypes, "产品进货", "产品报溢", "产品还货", "其它入库"});
    } else {
        setWindowTitle(QStringLiteral("出库查询"));
        ui_->Label2->setText(QStringLiteral("出库类型："));
        ui_->Label5->setText(QStringLiteral("出库明细，单号："));
        ui_->ComboBox1->addItems({stock::AllTypes, "产品退货", "产品报损", "产品借货", "其它出库"});
    }
    connect(ui_->BitBtn1, &QPushButton::clicked, this, [this] { ui::guarded([this] { BitBtn1Click(); }); });
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ui::guarded([this] { ComboBox1Change(); }); });
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, [this] { ui::guarded([this] { DBGrid1CellClick(); }); });
    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        ui::guarded([&] {
            if (ui::PickPeriodFromBar(bar(), x, PeriodStart, PeriodEnd)) query(PeriodStart, PeriodEnd);
        });
    });
    // toggled fires on both changes, so unchecking RadioButton1 brings up page 1 without a handler
    // for the other button.
    connect(ui_->RadioButton1, &QRadioButton::toggled, this,
            [this](bool on) { ui_->PageControl1->setCurrentIndex(on ? 0 : 1); });
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &TrkcxForm::SpeedButton1Click);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, &TrkcxForm::reject);
}

TrkcxForm::~TrkcxForm() = default;

db::DataSet& TrkcxForm::notes() const
{
    return kind_ == stock::NoteKind::In ? dorvexDMForm->ADOQ_rkdjhz : dorvexDMForm->ADOQ_ckdjhz;
}
db::DataSet& TrkcxForm::lines() const
{
    return kind_ == stock::NoteKind::In ? dorvexDMForm->ADOQ_rkhzmx : dorvexDMForm->ADOQ_ckhzmx;
}
QString TrkcxForm::side() const { return kind_ == stock::NoteKind::In ? QStringLiteral("入库") : QStringLiteral("出库"); }
ui::PeriodBar TrkcxForm::bar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1}; }

// The widths go by column position, so a change to the query's columns has to be repeated here and
// in the other layout lists.
void TrkcxForm::layoutNotes() { ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{115, 130, 80, 80, 80, 80, 220}); }
void TrkcxForm::layoutLines() { ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{130, 115, 70, 90, 50, 70, 70, 70, 70, 200}); }

// Label and detail query both take the note number from the current row of notes(), so that row
// must be set before this is called. With no rows the label reads 无.
void TrkcxForm::showNoteLines()
{
    const bool any = ui::hasRows(notes());
    ui_->Label3->setText(any ? notes().asString(side() + "单号") : QStringLiteral("无"));
    ui::OpenDetailOrEmpty(noteLines(), QStringLiteral("djh"), notes(), side() + "单号", [this] {
        const int H = ui::Hidden;
        ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{H, H, 80, 120, 60, 70, 70, 70, 80, 200, H});
    });
}

// The number is looked for in 入库单号 or 出库单号 among the notes but in 单据号 among the lines, so each
// list carries its own field name. The type field has the same name in both. With withNumber false
// the text in Edit1 stays visible but is not applied: after a search for type 产品报损 and number 12,
// choosing another type filters by that type alone.
void TrkcxForm::applyFilters(bool withNumber)
{
    const QString type = ui_->ComboBox1->currentText();
    const QString number = withNumber ? text::trimmed(ui_->Edit1->text()) : QString();
    const struct { db::DataSet& ds; QString numberField; } views[] = {{notes(), side() + "单号"},
                                                                    {lines(), QStringLiteral("单据号")}};
    for (const auto& v : views) {
        // A filter per list: it learns its field's position from its own rows.
        const db::RowFilter byType = type == stock::AllTypes ? db::RowFilter() : stock::fieldIs(side() + "类型", type);
        ui::ApplyTextFilter(v.ds, {v.numberField}, number, byType);
    }
}

void TrkcxForm::query(const QString& from, const QString& to)
{
    for (db::DataSet* ds : {&notes(), &lines()}) {
        // The parameters are set while the dataset is closed; the reopening below runs the query
        // with them.
        ds->close();
        // The period covers whole days: with from and to both the day D, it runs from D 00:00:00
        // to D 23:59:59.
        ds->setParam("time1", from + " 00:00:00");
        ds->setParam("time2", to + " 23:59:59");
    }
    // Applied before the lists open, so first() lands on a note that passes the filter and
    // showNoteLines shows the lines of that note.
    applyFilters(true);
    ui::reopenInGrid(ui_->DBGrid1, notes());
    layoutNotes();
    notes().first();
    showNoteLines();
    ui::reopenInGrid(ui_->DBGrid3, lines());
    layoutLines();
}

bool TrkcxForm::Prepare()
{
    {
        // Resetting the box would otherwise run ComboBox1Change on a list that may still be open;
        // query applies the filters anyway.
        const QSignalBlocker quiet(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(0);
    }
    // Cleared before query, which reads the number from this box.
    ui_->Edit1->clear();
    const QString today = text::dateText(text::today());
    query(today, today);
    // Runs only once the query has succeeded; if query throws, the bar and the period strings stay
    // as they were.
    ui::SetPeriodToday(bar(), PeriodStart, PeriodEnd);
    ui_->RadioButton1->setChecked(true);
    // Set here too, because setChecked on a button that is already checked emits no toggled signal
    // and the page would not change.
    ui_->PageControl1->setCurrentIndex(0);
    return true;
}

// Takes the dates from the boxes, which may have been edited by hand, and leaves PeriodStart and
// PeriodEnd alone.
void TrkcxForm::BitBtn1Click()
{
    query(text::dateText(ui_->DateEdit1->date()), text::dateText(ui_->DateEdit2->date()));
}

void TrkcxForm::ComboBox1Change()
{
    if (!notes().isOpen()) return;
    applyFilters(false);
    // The new filter may have hidden the note whose lines were on show, so they are fetched again
    // for the row that is now current.
    showNoteLines();
}

void TrkcxForm::DBGrid1CellClick() { showNoteLines(); }

void TrkcxForm::SpeedButton1Click()
{
    const QString from = text::dateText(ui_->DateEdit1->date());
    const QString to = text::dateText(ui_->DateEdit2->date());
    if (ui_->RadioButton1->isChecked()) report::ShowReportPreview(notesReport_->Prepare(&notes(), from, to));
    else report::ShowReportPreview(linesReport_->Prepare(&lines(), from, to));
}

void TrkcxForm::reject()
{
    for (db::DataSet* ds : {&notes(), &lines()}) {
        ds->setFiltered(false);
        ds->close();
    }
    noteLines().close();
    QDialog::reject();
}
