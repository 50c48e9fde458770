/*
 * Runs the member follow-up window with its two lists, and the two dialogs that add to them. One
 * list holds follow-ups tied to sales, which TxfhfForm completes; the other holds free ones, which
 * TdyhfForm creates. The lists are data sets of the shared data module, reloaded for a period by
 * OpenSales and OpenFree. A dialog saves its entry, emits a signal that makes the window reload
 * the matching list, and then closes. The dialogs need their prepare before they are shown, and
 * closing the window unfilters and closes both lists.
 */
#include "care/hyhf.h"
#include "ui_dyhf.h"
#include "ui_hyhf.h"
#include "ui_xfhf.h"
#include "care/carereports.h"
#include "care/data/followups.h"
#include "core/data/datamodule.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/periodbar.h"

#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }

QString dayOf(const QDateEdit* e) { return e->date().toString(QStringLiteral("yyyy-MM-dd")); }

// Loads whole days: the start gets 00:00:00 and the end 23:59:59, so the same day given twice
// covers that day in full. The set is closed first so that open runs the query with the new
// parameters.
void reopen(db::DataSet& ds, const QString& from, const QString& to)
{
    ds.close();
    ds.setParam(QStringLiteral("time1"), from + QStringLiteral(" 00:00:00"));
    ds.setParam(QStringLiteral("time2"), to + QStringLiteral(" 23:59:59"));
    ds.open();
}

void fillEmployees(QComboBox* box)
{
    box->clear();
    box->addItems(care::employeeNames());
    // With no employees the index is -1, nothing is selected and the name saved later is empty.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

} // namespace

ThyhfForm::ThyhfForm(TxfhfForm* record, TdyhfForm* add, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ThyhfForm>()), record_(record), add_(add)
{
    ui_->setupUi(this);
    // applySalesFilter works with the positions of these entries, 0 for all, 1 for not visited and
    // 2 for visited, so their order must not change.
    ui_->ComboBox1->addItems({QStringLiteral("全部"), QStringLiteral("未回访"), QStringLiteral("已回访")});
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    ui_->DBGrid1->setDataSet(&dm().ADOQ_hyxfhf);
    ui_->DBGrid2->setDataSet(&dm().ADOQ_hfxx);

    connect(ui_->Image1, &ui::PeriodStrip::pressed, this, [this](int x) {
        // A press that picks no period ends here and leaves the list as it is.
        if (!ui::PickPeriodFromBar(salesBar(), x, PeriodStart, PeriodEnd)) return;
        ui::guarded([&] { OpenSales(PeriodStart, PeriodEnd); });
    });
    connect(ui_->Image2, &ui::PeriodStrip::pressed, this, [this](int x) {
        if (!ui::PickPeriodFromBar(freeBar(), x, PeriodStart, PeriodEnd)) return;
        ui::guarded([&] { OpenFree(PeriodStart, PeriodEnd); });
    });
    connect(ui_->ComboBox1, &QComboBox::activated, this, &ThyhfForm::ComboBox1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyhfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThyhfForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThyhfForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyhfForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &ThyhfForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &ThyhfForm::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThyhfForm::BitBtn8Click);
    connect(ui_->BitBtn9, &QPushButton::clicked, this, &QDialog::reject);
    // The reload after a saved follow-up takes the period from the date boxes of the list. It has
    // a guard of its own, so an error in it is handled here and does not travel back into the
    // dialog that emitted the signal.
    connect(record_, &TxfhfForm::recorded, this,
            [this] { ui::guarded([this] { OpenSales(dayOf(ui_->DateEdit1), dayOf(ui_->DateEdit2)); }); });
    connect(add_, &TdyhfForm::added, this,
            [this] { ui::guarded([this] { OpenFree(dayOf(ui_->DateEdit3), dayOf(ui_->DateEdit4)); }); });
}

ThyhfForm::~ThyhfForm() = default;

// Each bar ties a strip to its two date boxes and its label, so the shared period routines can
// serve both lists.
ui::PeriodBar ThyhfForm::salesBar() const { return {ui_->Image1, ui_->DateEdit1, ui_->DateEdit2, ui_->Label3}; }
ui::PeriodBar ThyhfForm::freeBar() const { return {ui_->Image2, ui_->DateEdit3, ui_->DateEdit4, ui_->Label5}; }

void ThyhfForm::prepare()
{
    const QString today = text::dateText(text::today());
    // Filters are switched off before the lists are opened, so an opening starts with all of
    // today's rows, in line with the empty search boxes and the first entry of ComboBox1 set
    // below.
    dm().ADOQ_hyxfhf.setFiltered(false);
    dm().ADOQ_hfxx.setFiltered(false);
    OpenSales(today, today);
    OpenFree(today, today);
    ui::SetPeriodToday(salesBar(), PeriodStart, PeriodEnd);
    ui::SetPeriodToday(freeBar(), PeriodStart, PeriodEnd);
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->PageControl1->setCurrentIndex(0);
}

void ThyhfForm::OpenSales(const QString& from, const QString& to)
{
    reopen(dm().ADOQ_hyxfhf, from, to);
    // The widths go by column position, with the first column hidden, so a change to the columns
    // of the query needs the same change here. They are set again after each reload.
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden, 80, 80, 100, 100, 120, 80, 200, 80});
}

void ThyhfForm::OpenFree(const QString& from, const QString& to)
{
    reopen(dm().ADOQ_hfxx, from, to);
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{ui::Hidden, 80, 80, 100, 80, 330, 80});
}

// Combines the state of ComboBox1 with the name, which counts only when withName is set. A row
// must pass both: state 2 with a name keeps visited rows whose member name contains it. With
// neither chosen, filtering is switched off.
void ThyhfForm::applySalesFilter(bool withName)
{
    db::DataSet& list = dm().ADOQ_hyxfhf;
    const int state = ui_->ComboBox1->currentIndex();
    const QString name = withName ? text::trimmed(ui_->Edit1->text()) : QString();
    if (state <= 0 && name.isEmpty()) {
        list.setFiltered(false);
        return;
    }
    list.setFilter([state, name](const db::DataSet& ds, const db::Row& r) {
        // A row counts as visited once its follow-up date is filled.
        const bool visited = !db::asText(r[ds.fieldIndex(QStringLiteral("回访日期"))]).isEmpty();
        if (state == 1 && visited) return false;
        if (state == 2 && !visited) return false;
        return name.isEmpty() || db::containsText(r[ds.fieldIndex(QStringLiteral("会员姓名"))], name);
    });
    list.setFiltered(true);
}

void ThyhfForm::ComboBox1Change()
{
    // A new state drops the name filter of the last 查询.
    applySalesFilter(false);
}

// Reloads for the dates in the boxes and then filters by state and name. Both steps share one
// guard, so a failed query leaves the filter step out.
void ThyhfForm::BitBtn1Click()
{
    ui::guarded([&] {
        OpenSales(dayOf(ui_->DateEdit1), dayOf(ui_->DateEdit2));
        applySalesFilter(true);
    });
}

void ThyhfForm::BitBtn2Click()
{
    db::DataSet& list = dm().ADOQ_hyxfhf;
    if (!ui::hasRows(list)) return;
    // The return inside the guarded block leaves only that block, and guarded does not report it
    // as a failure. This flag is what tells an entry already visited from one that is ready for
    // the dialog.
    bool open = false;
    if (!ui::guarded([&] {
            // The loaded row is looked at first. If its date is empty, care::recorded is asked by
            // number, which covers an entry recorded after this list was loaded.
            if (!list.asString(QStringLiteral("回访日期")).isEmpty() || care::recorded(list.asInt(QStringLiteral("编号")))) {
                ui::messageBox(QStringLiteral("已经回访过了！"), ui::MB_EXCLAMATION);
                return;
            }
            record_->prepare(list.asInt(QStringLiteral("编号")));
            open = true;
        }))
        return;
    if (open) ui::showModal(record_);
}

void ThyhfForm::BitBtn3Click()
{
    ThyxfhfreportForm r;
    // The report is given the data set of the grid itself, not a query of its own.
    report::ShowReportPreview(r.Prepare(&dm().ADOQ_hyxfhf));
}

void ThyhfForm::BitBtn5Click()
{
    ui::guarded([&] {
        // The list is loaded first and the text filter laid over the fresh rows, searching card
        // number and name for what Edit2 holds.
        OpenFree(dayOf(ui_->DateEdit3), dayOf(ui_->DateEdit4));
        ui::ApplyTextFilter(dm().ADOQ_hfxx, {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, ui_->Edit2);
    });
}

void ThyhfForm::BitBtn6Click()
{
    // If preparing fails, for instance while reading the employees, the dialog is not shown half
    // filled.
    if (!ui::guarded([&] { add_->prepare(); })) return;
    ui::showModal(add_);
}

void ThyhfForm::BitBtn7Click()
{
    db::DataSet& list = dm().ADOQ_hfxx;
    if (!ui::hasRows(list)) return;
    // Any reply other than OK leaves the entry alone.
    if (ui::messageBox(QStringLiteral("是否要删除该回访？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        // The number comes from the current row, so it has to be read before the reload below
        // replaces the rows.
        care::removeFollowUp(list.asInt(QStringLiteral("编号")));
        OpenFree(PeriodStart, PeriodEnd);
    });
}

void ThyhfForm::BitBtn8Click()
{
    ThyhfreportForm r;
    report::ShowReportPreview(r.Prepare(&dm().ADOQ_hfxx));
}

// Both data sets belong to the shared data module and outlive the window, so they are left
// unfiltered and closed for whoever opens them next.
void ThyhfForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyxfhf, &dm().ADOQ_hfxx}) {
        ds->setFiltered(false);
        ds->close();
    }
    QDialog::done(r);
}

TxfhfForm::TxfhfForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TxfhfForm>())
{
    ui_->setupUi(this);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxfhfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TxfhfForm::~TxfhfForm() = default;

// Has to run before the dialog is shown: FollowUpId decides which entry BitBtn1Click will
// complete.
void TxfhfForm::prepare(qint64 followUpId)
{
    fillEmployees(ui_->ComboBox1);
    ui_->Memo1->clear();
    FollowUpId = followUpId;
}

void TxfhfForm::BitBtn1Click()
{
    if (text::trimmed(ui_->Memo1->toPlainText()).isEmpty()) {
        ui::messageBox(QStringLiteral("请填写回访内容！"), ui::MB_EXCLAMATION);
        return;
    }
    // A failed save keeps the dialog open with the text still in it. Trimming above served only
    // the test for emptiness; the text is saved as typed.
    if (!ui::guarded([&] { care::record(FollowUpId, ui_->Memo1->toPlainText(), ui_->ComboBox1->currentText()); }))
        return;
    // The signal comes after the save, so the window's reload already finds the new entry, and it
    // runs before the dialog closes.
    emit recorded();
    accept();
}

TdyhfForm::TdyhfForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TdyhfForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui_->Panel1->hide();
    // Lets eventFilter see the keys of the search box before the box itself does.
    ui_->Edit1->installEventFilter(this);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TdyhfForm::DBGrid1DblClick);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TdyhfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TdyhfForm::~TdyhfForm() = default;

void TdyhfForm::prepare()
{
    fillEmployees(ui_->ComboBox1);
    ui_->Edit1->clear();
    ui_->Memo1->clear();
    ui_->Label4->clear();
    ui_->Label6->clear();
    // The card number and the two labels describe one chosen member and are cleared together,
    // since BitBtn1Click judges by Label4 whether a member was chosen.
    MemberCardNo.clear();
    ui_->Panel1->hide();
}

bool TdyhfForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui_->Edit1 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit1Enter();
            // The key is consumed here. Passed on, Enter would reach the dialog and could press
            // its default button while the user is still searching.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Looks for a member in two steps. A typed text that is exactly a card number selects that member
// at once; anything else, an empty box included, opens the member list filtered by the text in
// five columns, to choose from by double click.
void TdyhfForm::Edit1Enter()
{
    const QString typed = text::trimmed(ui_->Edit1->text());
    ui::guarded([&] {
        if (!typed.isEmpty()) {
            db::DataSet& one = dm().ADOQ_hykhxx;
            one.close();
            one.setParam(QStringLiteral("hykh"), typed);
            one.open();
            if (!one.isEmpty()) {
                MemberCardNo = typed;
                ui_->Label4->setText(one.asString(QStringLiteral("会员姓名")));
                ui_->Label6->setText(one.asString(QStringLiteral("联系电话")));
                one.close();
                // Leaves the guarded block and so skips the wider search below. The single-member
                // set was closed just before, after its name and phone were copied.
                return;
            }
            one.close();
        }
        db::DataSet& m = dm().ADODS_xfhy;
        m.close();
        m.open();
        ui::ApplyTextFilter(m,
                            {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                             QStringLiteral("联系电话"), QStringLiteral("备注")},
                            typed);
        // Without a match the panel is not brought up. The data set stays open until a later
        // search, a double click or done closes it.
        if (m.isEmpty()) return;
        ui_->DBGrid1->setDataSet(&m);
        ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 70, ui::Hidden, ui::Hidden, 70, 80, 136});
        ui_->Panel1->show();
    });
}

void TdyhfForm::DBGrid1DblClick()
{
    db::DataSet& m = dm().ADODS_xfhy;
    if (!ui::hasRows(m)) return;
    // Values are copied before the set is closed, as they come from its current row. The filter is
    // switched off as well, so the next search starts from the full list.
    MemberCardNo = m.asString(QStringLiteral("会员卡号"));
    ui_->Label4->setText(m.asString(QStringLiteral("会员姓名")));
    ui_->Label6->setText(m.asString(QStringLiteral("联系电话")));
    m.setFiltered(false);
    m.close();
    ui_->Panel1->hide();
}

void TdyhfForm::BitBtn1Click()
{
    // Label4 is filled together with MemberCardNo, so an empty label means that no member was
    // chosen since prepare.
    if (ui_->Label4->text().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择要回访的会员！"), ui::MB_EXCLAMATION);
        ui_->Edit1->setFocus();
        return;
    }
    if (text::trimmed(ui_->Memo1->toPlainText()).isEmpty()) {
        ui::messageBox(QStringLiteral("回访内容不能为空！"), ui::MB_ERROR);
        ui_->Memo1->setFocus();
        return;
    }
    // Saves under the chosen card number, not under what Edit1 holds now, which may have been
    // changed since. A failure leaves the dialog open with its texts.
    if (!ui::guarded([&] { care::add(MemberCardNo, ui_->Memo1->toPlainText(), ui_->ComboBox1->currentText()); }))
        return;
    emit added();
    accept();
}

// The dialog can be closed while the member list is still open from a search, so the shared set is
// unfiltered and closed here on every way out.
void TdyhfForm::done(int r)
{
    dm().ADODS_xfhy.setFiltered(false);
    dm().ADODS_xfhy.close();
    QDialog::done(r);
}
