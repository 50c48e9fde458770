/*
 * Runs the reminder window and the dialog that adds or changes one custom reminder. The window
 * shows one of five shared lists at a time, chosen by kind_; the first four are rebuilt for a
 * number of lead days, the fifth is narrowed by a filter on kind and time. Beside them it keeps a
 * member list and the stored reminders of the current member. prepare has to run before the window
 * is shown, since it opens the data sets the handlers read, and done closes them again. The dialog
 * saves by itself and emits saved, on which the window reopens the member's reminders.
 */
#include "care/hytx.h"
#include "ui_hytx.h"
#include "ui_zjtx.h"
#include "care/carereports.h"
#include "care/data/customreminders.h"
#include "care/data/reminders.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The data sets belong to one global data module, so filters and open states outlive the window.
// The module must exist before ThytxForm is constructed, because the constructor already binds
// grids to it.
TdorvexDMForm& dm() { return *dorvexDMForm; }
using care::Kind;
using care::TimeParts;

// Indexed by kind_, so the order must stay that of the radio buttons, of the days and captions in
// ChooseKind, and of the date fields in BitBtn2Click.
const Kind kinds[] = {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll};

// Entries are padded to two digits, so 7 is listed as "07" and matches the "dd" and "MM" texts
// that pick looks up. The box is made editable first, because a combo box has no line edit until
// then.
void fillNumbers(QComboBox* box, int last)
{
    box->setEditable(true);
    for (int i = 1; i <= last; ++i) box->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    ui::installDigitFilter(box->lineEdit());
}

// findText wants the exact text: "07" selects the seventh entry, while "7" is not in the list and
// goes into the edit field as it stands.
void pick(QComboBox* box, const QString& value)
{
    const int i = box->findText(value);
    if (i >= 0) box->setCurrentIndex(i);
    else box->setEditText(value);
}

QString timeNow() { return text::now().toString(QStringLiteral("HH:mm:ss")); }

} // namespace

// Only wires the controls; the data comes with prepare, so one window can be opened again and
// again. The dialog must not be null, as its signal is connected here, and this class never
// deletes it.
ThytxForm::ThytxForm(TzjtxForm* dialog, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ThytxForm>()), dialog_(dialog)
{
    ui_->setupUi(this);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3}) g->setRowSelect(true);
    // This extra first entry shifts the kinds by one: entry 1 is kind 0 and entry 4 is kind 3. The
    // handlers therefore work with the index less one.
    ui_->ComboBox1->addItem(QStringLiteral("所有自定义提醒"));
    ui_->ComboBox1->addItems(care::kindNames());
    for (QComboBox* b : {ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox5, ui_->ComboBox7}) fillNumbers(b, 31);
    for (QComboBox* b : {ui_->ComboBox4, ui_->ComboBox6}) fillNumbers(b, 12);
    ui::makeCountBox(ui_->Edit1);
    ui_->DBGrid2->setDataSet(&dm().ADODS_txhy);
    ui_->DBGrid3->setDataSet(&dm().ADOQ_hysjtx);

    const QRadioButton* radios[] = {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3, ui_->RadioButton4, ui_->RadioButton5};
    // clicked, not toggled: setChecked in prepare does not emit it, so presetting the first button
    // does not rebuild the list a second time. The index is captured by value because the loop
    // variable is gone when the button is pressed.
    for (int i = 0; i < 5; ++i)
        connect(radios[i], &QRadioButton::clicked, this, [this, i] { ChooseKind(i); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThytxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThytxForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    // activated comes from the user's choice only, so setCurrentIndex in prepare and ChooseKind
    // does not run the filter code.
    connect(ui_->ComboBox1, &QComboBox::activated, this, &ThytxForm::ComboBox1Change);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThytxForm::BitBtn4Click);
    // Closing the range panel this way leaves the filter by kind that ComboBox1Change has set.
    connect(ui_->BitBtn5, &QPushButton::clicked, ui_->Panel1, &QWidget::hide);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &ThytxForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->DBGrid2, &ui::DataGrid::cellClicked, this, [this] { ui::guarded([this] { ReopenReminders(); }); });
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThytxForm::BitBtn8Click);
    connect(ui_->BitBtn9, &QPushButton::clicked, this, &ThytxForm::BitBtn9Click);
    connect(ui_->DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &ThytxForm::BitBtn9Click);
    connect(ui_->BitBtn10, &QPushButton::clicked, this, &ThytxForm::BitBtn10Click);
    // The card that saved carries is not used; the list follows the current row of the member
    // grid.
    connect(dialog_, &TzjtxForm::saved, this, [this] { ui::guarded([this] { ReopenReminders(); }); });
}

ThytxForm::~ThytxForm() = default;

// Puts the window back to its starting state, whatever the last use left. The lead days are read
// first because the birthday rebuild and Edit1 need them, and the lists are closed before their
// tables are emptied and opened again.
void ThytxForm::prepare()
{
    const settings::ReminderLeads leads = settings::readReminderLeads();
    BirthdayLeadDays = int(leads.birthdayDays);
    ExpiryLeadDays = int(leads.expiryDays);
    FollowUpLeadDays = int(leads.followUpDays);
    NursingLeadDays = int(leads.nursingDays);
    care::listOf(Kind::CustomAll).setFiltered(false);
    care::closeLists();
    care::emptyReminderTables();
    for (Kind k : kinds) care::listOf(k).open();
    kind_ = 0;
    // Only the birthday list is rebuilt here; the other four wait until ChooseKind picks them.
    care::RebuildReminderList(Kind::Birthday, BirthdayLeadDays);
    layoutList();
    db::DataSet& members = dm().ADODS_txhy;
    // A search made through BitBtn6Click in an earlier opening would otherwise still narrow the
    // members.
    members.setFiltered(false);
    members.close();
    members.open();
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{80, 80, 62, 80, 80, 90, 222});
    // Has to follow the opening of the members, whose current row supplies the card number.
    ReopenReminders();
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->ComboBox1->hide();
    ui_->Edit1->setText(QString::number(BirthdayLeadDays));
    ui_->Edit2->clear();
    ui_->RadioButton1->setChecked(true);
    ui_->Label2->setText(QStringLiteral("天过生日的会员"));
    for (QWidget* w : {static_cast<QWidget*>(ui_->Label1), static_cast<QWidget*>(ui_->Edit1), static_cast<QWidget*>(ui_->Label2)})
        w->show();
    ui_->Panel1->hide();
    ui_->PageControl1->setCurrentIndex(0);
}

// Binds the grid to the list of kind_ and then sets the widths in column order. Kinds 0 and 1
// share one layout, 2 and 3 another, and 4 has its own; the last two layouts hide their first
// column.
void ThytxForm::layoutList()
{
    using ui::Hidden;
    ui_->DBGrid1->setDataSet(&care::listOf(kinds[kind_]));
    if (kind_ <= 1) ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{100, 100, 120, 120, 255});
    else if (kind_ <= 3) ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{Hidden, 100, 100, 110, 110, 110, 164});
    else ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{Hidden, 90, 90, 90, 90, 130, 204});
}

// Switches the list and starts it from the lead days of the settings, not from what was typed
// before: 10 typed for birthdays is gone after a visit to another kind. kind_ is set ahead of the
// guarded part, so it agrees with the radio button even when the rebuild fails.
void ThytxForm::ChooseKind(int kind)
{
    kind_ = kind;
    ui_->Panel1->hide();
    ui::guarded([&] {
        if (kind < 4) {
            const int days[] = {BirthdayLeadDays, ExpiryLeadDays, FollowUpLeadDays, NursingLeadDays};
            const char* captions[] = {"天过生日的会员", "天到期的会员", "天要回访的会员", "天要做护理的会员"};
            ui_->Edit1->setText(QString::number(days[kind]));
            ui_->Label2->setText(QString::fromUtf8(captions[kind]));
            for (QWidget* w : {static_cast<QWidget*>(ui_->Label1), static_cast<QWidget*>(ui_->Edit1), static_cast<QWidget*>(ui_->Label2)})
                w->show();
            ui_->ComboBox1->hide();
            care::RebuildReminderList(kinds[kind], int(ui::boxInt(ui_->Edit1)));
        } else {
            for (QWidget* w : {static_cast<QWidget*>(ui_->Label1), static_cast<QWidget*>(ui_->Edit1), static_cast<QWidget*>(ui_->Label2)})
                w->hide();
            ui_->ComboBox1->setCurrentIndex(0);
            ui_->ComboBox1->show();
            // The list starts whole, in step with entry 0 of the combo box selected just above.
            care::listOf(Kind::CustomAll).setFiltered(false);
            care::RebuildReminderList(Kind::CustomAll);
        }
        layoutList();
    });
}

// Rebuilds the current list for the number in Edit1. The custom list has no lead days, hence the
// early return for kind 4.
void ThytxForm::BitBtn1Click()
{
    if (kind_ >= 4) return;
    // A blank box counts as 0 days, and the 0 is written back so that the user sees what was
    // asked.
    if (ui_->Edit1->text().trimmed().isEmpty()) ui_->Edit1->setText(QStringLiteral("0"));
    ui::guarded([&] {
        care::RebuildReminderList(kinds[kind_], int(ui::boxInt(ui_->Edit1)));
        layoutList();
    });
}

// Entry 0 leaves the list unfiltered and the range panel hidden. Any other entry filters by kind
// at once and offers a range, which takes effect only when BitBtn4Click is run. Index 3, for
// example, becomes kind 2 and shows PanelMonthly.
void ThytxForm::ComboBox1Change(int index)
{
    db::DataSet& list = care::listOf(Kind::CustomAll);
    list.setFiltered(false);
    ui_->Panel1->hide();
    if (index <= 0) return;
    const int kind = index - 1;
    list.setFilter(care::kindFilter(care::kindNames()[kind]));
    list.setFiltered(true);
    // The range panel, preset for the kind.
    const QDate today = text::today();
    const QString day = today.toString(QStringLiteral("dd"));
    const QString month = today.toString(QStringLiteral("MM"));
    ui_->DateTimePicker1->setDate(today);
    ui_->DateTimePicker2->setDate(today);
    // The preset times span the whole day, so confirming without a change does not cut off any
    // hour.
    ui_->MaskEdit1->setText(QStringLiteral("00:00:00"));
    ui_->MaskEdit2->setText(QStringLiteral("23:59:59"));
    for (QComboBox* b : {ui_->ComboBox2, ui_->ComboBox3, ui_->ComboBox5, ui_->ComboBox7}) pick(b, day);
    for (QComboBox* b : {ui_->ComboBox4, ui_->ComboBox6}) pick(b, month);
    ui_->PanelOnce->setVisible(kind == 0);
    ui_->PanelDaily->setVisible(kind == 1);
    ui_->PanelMonthly->setVisible(kind == 2);
    ui_->PanelYearly->setVisible(kind == 3);
    ui_->Panel1->show();
}

// Replaces the filter by kind with one that also holds the two bounds. Every part is collected
// whatever the kind, and rangeBounds gets the kind along with them.
void ThytxForm::BitBtn4Click()
{
    const int kind = ui_->ComboBox1->currentIndex() - 1;
    if (kind < 0) return;
    TimeParts a, b;
    a.date = ui_->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    b.date = ui_->DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    a.time = ui_->MaskEdit1->text();
    b.time = ui_->MaskEdit2->text();
    // The monthly and the yearly panel have day boxes of their own: kind 2 reads ComboBox2 and
    // ComboBox3, kind 3 reads ComboBox5 and ComboBox7.
    a.day = kind == 2 ? ui_->ComboBox2->currentText() : ui_->ComboBox5->currentText();
    b.day = kind == 2 ? ui_->ComboBox3->currentText() : ui_->ComboBox7->currentText();
    a.month = ui_->ComboBox4->currentText();
    b.month = ui_->ComboBox6->currentText();
    const auto bounds = care::rangeBounds(kind, a, b);
    db::DataSet& list = care::listOf(Kind::CustomAll);
    list.setFilter(care::kindFilter(care::kindNames()[kind], bounds.first, bounds.second));
    list.setFiltered(true);
    ui_->Panel1->hide();
}

// Hands the report the data set of the current kind and the name of its date field; fields is
// indexed by kind_ as well.
void ThytxForm::BitBtn2Click()
{
    const char* fields[] = {"会员生日", "到期日期", "回访日期", "护理日期", "提醒时间"};
    ThytxreportForm r;
    report::ShowReportPreview(r.Prepare(&care::listOf(kinds[kind_]), QString::fromUtf8(fields[kind_])));
}

// Filtering can move the member list to another row, so the reminders are reopened for the row
// that is now current.
void ThytxForm::BitBtn6Click()
{
    ui::guarded([&] {
        ui::ApplyTextFilter(dm().ADODS_txhy, {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, ui_->Edit2);
        ReopenReminders();
    });
}

// Opens the reminders as the detail of the current member, passing 会员卡号 as the parameter hykh.
// Nothing here follows the member row by itself, so whatever moves or reloads the member list has
// to call this afterwards.
void ThytxForm::ReopenReminders()
{
    ui::OpenDetailOrEmpty(dm().ADOQ_hysjtx, QStringLiteral("hykh"), dm().ADODS_txhy, QStringLiteral("会员卡号"), [this] {
        ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{ui::Hidden, ui::Hidden, ui::Hidden, 150, 180, 368});
    });
}

// Needs a member row. The defaults of CustomReminderEdit already mean adding, kind 0 and no stored
// time. Nothing is refreshed after the dialog because its saved signal does that.
void ThytxForm::BitBtn8Click()
{
    db::DataSet& members = dm().ADODS_txhy;
    if (!ui::hasRows(members)) return;
    CustomReminderEdit r;
    r.card = members.asString(QStringLiteral("会员卡号"));
    r.name = members.asString(QStringLiteral("会员姓名"));
    dialog_->prepare(r);
    ui::showModal(dialog_);
}

void ThytxForm::BitBtn9Click()
{
    db::DataSet& list = dm().ADOQ_hysjtx;
    if (!ui::hasRows(list)) return;
    db::DataSet& members = dm().ADODS_txhy;
    CustomReminderEdit r;
    r.add = false;
    // With no member row at hand the card is taken from the reminder itself; the name then stays
    // empty.
    r.card = ui::hasRows(members) ? members.asString(QStringLiteral("会员卡号")) : list.asString(QStringLiteral("会员卡号"));
    r.name = ui::hasRows(members) ? members.asString(QStringLiteral("会员姓名")) : QString();
    r.id = list.asInt(QStringLiteral("编号"));
    // Keeps the stored kind a valid index of the dialog's combo box: 7 becomes 3 and -1 becomes 0.
    r.kind = qBound(0, int(list.asInt(QStringLiteral("提醒类型1"))), 3);
    r.time = list.asString(QStringLiteral("提醒时间"));
    r.content = list.asString(QStringLiteral("提醒内容"));
    dialog_->prepare(r);
    ui::showModal(dialog_);
}

// Asks first, and anything but OK leaves the reminder. The reopening sits in the same guarded
// block, so it is skipped when the removal throws.
void ThytxForm::BitBtn10Click()
{
    db::DataSet& list = dm().ADOQ_hysjtx;
    if (!ui::hasRows(list)) return;
    if (ui::messageBox(QStringLiteral("是否要删除该提醒？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        care::removeCustomReminder(list.asInt(QStringLiteral("编号")));
        ReopenReminders();
    });
}

// Both accept and reject end here. The filters are dropped as well as the data sets closed,
// because the data module keeps them for the next user of the same sets.
void ThytxForm::done(int r)
{
    care::listOf(Kind::CustomAll).setFiltered(false);
    care::closeLists();
    dm().ADODS_txhy.setFiltered(false);
    dm().ADODS_txhy.close();
    dm().ADOQ_hysjtx.close();
    QDialog::done(r);
}

// Here the combo box holds the kinds alone, so its index is the kind itself, without the shift
// used in the window.
TzjtxForm::TzjtxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TzjtxForm>())
{
    ui_->setupUi(this);
    ui_->ComboBox1->addItems(care::kindNames());
    fillNumbers(ui_->ComboBox2, 31);
    fillNumbers(ui_->ComboBox3, 12);
    fillNumbers(ui_->ComboBox4, 31);
    connect(ui_->ComboBox1, &QComboBox::activated, this, &TzjtxForm::ComboBox1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TzjtxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TzjtxForm::~TzjtxForm() = default;

void TzjtxForm::ComboBox1Change(int kind)
{
    ui_->PanelOnce->setVisible(kind == 0);
    ui_->PanelDaily->setVisible(kind == 1);
    ui_->PanelMonthly->setVisible(kind == 2);
    ui_->PanelYearly->setVisible(kind == 3);
}

// Fills the controls of all four kinds, so that a change of kind in the open dialog finds sensible
// values on the newly shown panel.
void TzjtxForm::presetToday()
{
    const QDate today = text::today();
    ui_->DateTimePicker1->setDate(today);
    for (QLineEdit* e : {ui_->MaskEdit1, ui_->MaskEdit2, ui_->MaskEdit3, ui_->MaskEdit4}) e->setText(timeNow());
    pick(ui_->ComboBox2, today.toString(QStringLiteral("dd")));
    pick(ui_->ComboBox3, today.toString(QStringLiteral("MM")));
    pick(ui_->ComboBox4, today.toString(QStringLiteral("dd")));
}

void TzjtxForm::prepare(const CustomReminderEdit& r)
{
    ui_->ComboBox1->setCurrentIndex(r.kind);
    // setCurrentIndex does not emit activated, so the matching panel has to be shown by hand.
    ComboBox1Change(r.kind);
    presetToday();
    ui_->Edit1->setText(r.content);
    if (!r.add) {
        // Today's values, just put into the controls, go to readTimeText as the fallback;
        // presetToday therefore has to come first. The initialisers follow the field order date,
        // time, day, month.
        const TimeParts now{ui_->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")), timeNow(),
                            ui_->ComboBox2->currentText(), ui_->ComboBox3->currentText()};
        const TimeParts p = care::readTimeText(r.kind, r.time, now);
        const QDate date = QDate::fromString(p.date, QStringLiteral("yyyy-MM-dd"));
        // A stored text that gives no valid date leaves today's date in the picker.
        if (date.isValid()) ui_->DateTimePicker1->setDate(date);
        for (QLineEdit* e : {ui_->MaskEdit1, ui_->MaskEdit2, ui_->MaskEdit3, ui_->MaskEdit4}) e->setText(p.time);
        pick(ui_->ComboBox2, p.day);
        pick(ui_->ComboBox3, p.month);
        pick(ui_->ComboBox4, p.day);
    }
    // Label3 is more than display: BitBtn1Click reads the card number back from it when saving.
    ui_->Label3->setText(r.card);
    ui_->Label4->setText(r.name);
    AddMode = r.add;
    // Set to 0 when adding, so that the number of a reminder changed earlier does not linger in
    // the reused dialog.
    ReminderId = r.add ? 0 : r.id;
    setWindowTitle(r.add ? QStringLiteral("添加提醒") : QStringLiteral("修改提醒"));
}

// Trimming serves only the check for empty content; the text is saved as typed. When saving fails
// the dialog stays open with its input. saved goes out before accept, so the window refreshes its
// list before the dialog closes.
void TzjtxForm::BitBtn1Click()
{
    if (text::trimmed(ui_->Edit1->text()).isEmpty()) {
        ui::messageBox(QStringLiteral("提醒内容不能为空！"), ui::MB_ERROR);
        ui_->Edit1->setFocus();
        return;
    }
    const int kind = ui_->ComboBox1->currentIndex();
    TimeParts p;
    p.date = ui_->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    // Each kind has its own time box. Kind 3, for example, takes the time from MaskEdit4, the day
    // from ComboBox4 and the month from ComboBox3.
    p.time = kind == 0 ? ui_->MaskEdit1->text() : kind == 1 ? ui_->MaskEdit2->text() : kind == 2 ? ui_->MaskEdit3->text() : ui_->MaskEdit4->text();
    p.day = kind == 2 ? ui_->ComboBox2->currentText() : ui_->ComboBox4->currentText();
    p.month = ui_->ComboBox3->currentText();
    if (!ui::guarded([&] {
            care::save(AddMode, ReminderId, ui_->Label3->text(), kind, care::timeText(kind, p), ui_->Edit1->text());
        }))
        return;
    emit saved(ui_->Label3->text());
    accept();
}
