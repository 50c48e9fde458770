/*
 * Shows members' payments on three tabs: a filterable list, a detail list and a bar chart ranking.
 * Opening the window, picking on a period strip and pressing a query button all lead to the same
 * three functions, openList, openDetail and buildRanking, which reopen data sets held by the
 * shared data module. Row filters are then laid over the opened data, and printing works from
 * those same data sets. Because the data sets outlive the window, prepare clears old filters
 * before use and done releases the two payment lists.
 */
#include "stats/hyjftj.h"
#include "ui_hyjftj.h"
#include "stats/barchart.h"
#include "stats/data/debts.h"
#include "stats/data/lists.h"
#include "stats/statskit.h"
#include "stats/statsreports.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/periodbar.h"

#include <QPainter>

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
const QString AllKinds = QStringLiteral("所有类型");
const QString AllMembers = QStringLiteral("所有会员");
// Both payment grids take these widths by position, so a column inserted into one query needs the
// same place in the other, or this list must be split.
const QList<int> PaymentWidths{70, 70, 120, 80, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 200};

// The payment grids show the debt in red.
class DebtColumnDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The option arrives const, so the text colour is changed on a copy and the base class
        // does the actual drawing.
        QStyleOptionViewItem o(option);
        o.palette.setColor(QPalette::Text, Qt::red);
        ui::GridCellDelegate::paint(p, o, index);
    }
};
void paintDebtsRed(ui::DataGrid* grid)
{
    // The column is addressed by its index counted from 0, so moving the debt column in a query
    // means changing this number. Qt does not take ownership of a column delegate; the grid is
    // passed as its parent so that it is deleted with the grid.
    grid->setItemDelegateForColumn(9, new DebtColumnDelegate(grid));   // 欠款金额
}
}

ThyjftjForm::ThyjftjForm(QWidget* parent) : QDialog(parent), ui_(new Ui::ThyjftjForm)
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems({AllKinds, QStringLiteral("储值卡交费"), QStringLiteral("套餐续费"), QStringLiteral("套餐退费"),
                              QStringLiteral("储值卡退费")});
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&dm().ADOQ_hyjftj);
    ui_->DBGrid2->setDataSet(&dm().ADOQ_hyjfmx);
    paintDebtsRed(ui_->DBGrid1);
    paintDebtsRed(ui_->DBGrid2);
    ui_->Chart1->setFoot(QStringLiteral("会员"));
    const ui::PeriodStrip* strips[] = {ui_->Image1, ui_->Image2, ui_->Image3};
    // One handler serves the three strips, with the tab number captured by value because the loop
    // variable is gone when a strip is pressed. PeriodStart and PeriodEnd are shared by the tabs,
    // so they are passed on at once and do not record a period per tab.
    for (int tab = 0; tab < 3; ++tab)
        connect(strips[tab], &ui::PeriodStrip::pressed, this, [this, tab](int x) {
            if (!ui::PickPeriodFromBar(bar(tab), x, PeriodStart, PeriodEnd)) return;
            ui::guarded([&] {
                if (tab == 0) openList(PeriodStart, PeriodEnd);
                if (tab == 1) openDetail(PeriodStart, PeriodEnd);
                if (tab == 2) buildRanking(PeriodStart, PeriodEnd);
            });
        });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyjftjForm::BitBtn1Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThyjftjForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThyjftjForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyjftjForm::BitBtn5Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &ThyjftjForm::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThyjftjForm::BitBtn8Click);
    connect(ui_->BitBtn10, &QPushButton::clicked, this, &ThyjftjForm::BitBtn10Click);
    for (QPushButton* quit : {ui_->BitBtn2, ui_->BitBtn6, ui_->BitBtn9})
        connect(quit, &QPushButton::clicked, this, &QDialog::reject);
    // activated and clicked fire on the user's action, not when code sets the index or the check
    // mark. That lets prepare reset both controls without running the filter.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &ThyjftjForm::ComboBox1Change);
    connect(ui_->CheckBox1, &QCheckBox::clicked, this, &ThyjftjForm::ComboBox1Change);
}

// Defined here, where the generated Ui class is complete, because the unique_ptr has to delete it;
// the header has just a forward declaration.
ThyjftjForm::~ThyjftjForm() = default;

ui::PeriodBar ThyjftjForm::bar(int tab) const
{
    switch (tab) {
    case 0: return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label1};
    case 1: return {ui_->Image2, ui_->DateEdit3, ui_->DateEdit4, ui_->Label2};
    default: return {ui_->Image3, ui_->DateEdit5, ui_->DateEdit6, ui_->Label3};
    }
}

void ThyjftjForm::prepare()
{
    // This comes before the tabs are opened, since buildRanking reads the chosen entry of this box
    // to select its query.
    stats::fillChoices(ui_->ComboBox2, AllMembers, stats::cardTypeNames(dm().mainADOC));
    ui_->ComboBox1->setCurrentIndex(0);
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3}) e->clear();
    ui_->CheckBox1->setChecked(false);
    ui_->BitBtn4->setEnabled(registry::hasOpener(QStringLiteral("TskForm")));
    // The data sets are shared and may still carry a filter, which would hide rows from the fresh
    // lists.
    dm().ADOQ_hyjftj.setFiltered(false);
    dm().ADOQ_hyjfmx.setFiltered(false);
    const QString today = text::dateText(text::today());
    openList(today, today);
    openDetail(today, today);
    buildRanking(today, today);
    for (int tab = 0; tab < 3; ++tab) ui::SetPeriodToday(bar(tab), PeriodStart, PeriodEnd);
    ui_->PageControl1->setCurrentIndex(0);
    // The flag is added to the present state, so other window state bits survive.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void ThyjftjForm::openList(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_hyjftj, from, to);
    ui::LayoutGridColumns(ui_->DBGrid1, PaymentWidths);
}

void ThyjftjForm::openDetail(const QString& from, const QString& to)
{
    stats::reopenDays(dm().ADOQ_hyjfmx, from, to);
    ui::LayoutGridColumns(ui_->DBGrid2, PaymentWidths);
}

void ThyjftjForm::buildRanking(const QString& from, const QString& to)
{
    // Entry 0 stands for all members, and an empty box reports -1, which also counts as all. Any
    // later entry switches to the query that takes the card type as hylx.
    const bool type = ui_->ComboBox2->currentIndex() > 0;
    db::DataSet& ds = type ? dm().ADOQ_tcxftjS : dm().ADOQ_tcxftj;
    stats::reopenDays(ds, from, to, {{QStringLiteral("hylx"), ui_->ComboBox2->currentText()}});
    ui_->Chart1->rebuild(&ds, QStringLiteral("会员姓名"), QStringLiteral("交费金额"));
}

// Narrows the rows already read, without running the query again. The conditions are joined by
// "and", and an empty one is skipped. The query button passes true; a change of the kind or debt
// box passes false, which leaves the typed employee and name out of the new filter.
void ThyjftjForm::filterList(bool withBoxes)
{
    db::DataSet& ds = dm().ADOQ_hyjftj;
    const QString kind = ui_->ComboBox1->currentIndex() > 0 ? ui_->ComboBox1->currentText() : QString();
    const QString employee = withBoxes ? text::trimmed(ui_->Edit1->text()) : QString();
    const QString name = withBoxes ? text::trimmed(ui_->Edit2->text()) : QString();
    const bool debtsOnly = ui_->CheckBox1->isChecked();
    // The old filter goes first, so the early return below leaves the list complete when no
    // condition is set.
    ds.setFiltered(false);
    if (kind.isEmpty() && employee.isEmpty() && name.isEmpty() && !debtsOnly) return;
    // The conditions are captured by value because the data set keeps using the filter after this
    // function has returned.
    ds.setFilter([=](const db::DataSet& d, const db::Row& r) {
        if (!kind.isEmpty() && db::asText(r[d.fieldIndex(QStringLiteral("交费类型"))]) != kind) return false;
        if (!employee.isEmpty()
            && !db::containsText(r[d.fieldIndex(QStringLiteral("经办员工"))], employee, Qt::CaseInsensitive))
            return false;
        if (!name.isEmpty() && !db::containsText(r[d.fieldIndex(QStringLiteral("会员姓名"))], name, Qt::CaseInsensitive))
            return false;
        // Rounding keeps a tiny remainder such as 0.004 from counting as debt. The test is "not
        // 0", so a negative amount passes as well.
        return !debtsOnly || text::roundCents(r[d.fieldIndex(QStringLiteral("欠款金额"))].toDouble()) != 0;
    });
    ds.setFiltered(true);
}

void ThyjftjForm::BitBtn3Click()
{
    ui::guarded([&] {
        // The filter follows the reopening; if that throws, filterList is not reached and the old
        // filter settings stay.
        openList(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        filterList(true);
    });
}

void ThyjftjForm::ComboBox1Change()
{
    filterList(false);
}

void ThyjftjForm::BitBtn7Click()
{
    ui::guarded([&] {
        openDetail(stats::dayOf(ui_->DateEdit3), stats::dayOf(ui_->DateEdit4));
        dm().ADOQ_hyjfmx.setFiltered(false);
        // One typed text is handed over for two fields, so the same box takes a card number or a
        // name.
        ui::ApplyTextFilter(dm().ADOQ_hyjfmx, {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")},
                            text::trimmed(ui_->Edit3->text()));
    });
}

void ThyjftjForm::BitBtn10Click()
{
    ui::guarded([&] { buildRanking(stats::dayOf(ui_->DateEdit5), stats::dayOf(ui_->DateEdit6)); });
}

void ThyjftjForm::BitBtn4Click()
{
    db::DataSet& ds = dm().ADOQ_hyjftj;
    if (!ui::hasRows(ds)) return;
    const QString card = ds.asString(QStringLiteral("会员卡号"));
    ui::guarded([&] {
        // The sum covers all payments of the card, not just the selected row or period. A row
        // without debt can therefore still lead to a collection, and debts of 50 and -50 cancel
        // out to 0 and bring the notice.
        const stats::MemberDebts d = stats::memberDebts(dm().mainADOC, card);
        // An exact comparison with 0 works because memberDebts has already rounded the sum to
        // cents.
        if (d.debt == 0) {
            ui::showNotice(QStringLiteral("该会员没有欠款，不需要进行收款！"));
            return;
        }
        // The collection dialog fills itself from the card; after a
        // collection the list is read again for the dates of its tab.
        if (registry::open(QStringLiteral("TskForm"), card)) {
            openList(stats::dayOf(ui_->DateEdit1), stats::dayOf(ui_->DateEdit2));
        }
    });
}

void ThyjftjForm::print(const QString& title, int tab)
{
    using namespace stats;
    // The tab number picks both the date boxes for the period line and the data set, so 0 prints
    // the list and 1 the detail with the same columns.
    const ui::PeriodBar b = bar(tab);
    report::ShowReportPreview(listReport(
        title, tab == 0 ? &dm().ADOQ_hyjftj : &dm().ADOQ_hyjfmx,
        {textColumn("会员卡号", 18), textColumn("会员姓名", 18), textColumn("交费日期", 35), textColumn("交费类型", 0),
         moneyColumn("应付金额", true, 18), moneyColumn("实付金额", true, 18), moneyColumn("优惠金额", true, 18),
         moneyColumn("欠款金额", true, 18), moneyColumn("赠送金额", true, 18)},
        periodLine(QStringLiteral("查询日期："), b.from, b.to),
        printTimeLine()));
}

void ThyjftjForm::BitBtn1Click() { print(QStringLiteral("会员交费统计"), 0); }
void ThyjftjForm::BitBtn5Click() { print(QStringLiteral("会员交费明细"), 1); }
void ThyjftjForm::BitBtn8Click() { ui_->Chart1->printPreview(); }

// QDialog sends accept, reject and the window's close button through done, so the shared data sets
// are released here whichever way the user leaves.
void ThyjftjForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyjftj, &dm().ADOQ_hyjfmx}) {
        ds->setFiltered(false);
        ds->close();
    }
    ui_->Chart1->clear();
    QDialog::done(r);
}
