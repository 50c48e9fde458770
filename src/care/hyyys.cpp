/*
 * Edits one appointment of a member. A prepare call fills the dialog, the user changes it, and the
 * save checks the input before writing it. Items and technicians are picked in two panels whose
 * grids show data sets of the shared data module; the picked number is kept apart from the name in
 * the box, because the number is what gets saved. The prepare call also sets the add or modify
 * mode and the row id that the save relies on. A successful save emits a signal, may send an SMS
 * for a new appointment, and closes the dialog.
 */
#include "care/hyyys.h"
#include "ui_hyyys.h"
#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Dereferenced on each call, so the data module must exist before a prepare call or a handler
// runs.
TdorvexDMForm& dm() { return *dorvexDMForm; }
}

ThyyysForm::ThyyysForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::ThyyysForm>())
{
    ui_->setupUi(this);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2}) g->setRowSelect(true);
    ui_->Panel1->hide();
    ui_->Panel2->hide();
    ui::installEnterAsTab(this);
    // The time boxes are watched for losing focus, which is how the duration label follows typed
    // times.
    ui_->MaskEdit1->installEventFilter(this);
    ui_->MaskEdit2->installEventFilter(this);

    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &ThyyysForm::SpeedButton1Click);
    // textEdited fires for typing but not for setText, so the prepare calls and the picks can fill
    // the box without clearing the chosen number.
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &ThyyysForm::Edit1Edited);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyyysForm::BitBtn5Click);
    connect(ui_->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, &ThyyysForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, [this] { closePickers(); });
    connect(ui_->SpeedButton2, &QPushButton::clicked, this, &ThyyysForm::SpeedButton2Click);
    connect(ui_->Edit3, &QLineEdit::textEdited, this, &ThyyysForm::Edit3Edited);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThyyysForm::BitBtn3Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyyysForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, [this] { closePickers(); });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyyysForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

ThyyysForm::~ThyyysForm() = default;

// The labels double as storage: BitBtn1Click reads the card, name and phone back from them, so
// this has to run before a save.
void ThyyysForm::showMember(const AppointmentMember& m)
{
    ui_->Label6->setText(m.card);
    ui_->Label7->setText(m.name);
    ui_->Label8->setText(m.type);
    ui_->Label9->setText(m.phone);
    ui_->Label10->setText(m.note);
    ui_->Panel1->hide();
    ui_->Panel2->hide();
}

void ThyyysForm::prepareAdd(const AppointmentMember& m, const QString& date, const QString& start, const QString& end)
{
    fillBeds();
    showMember(m);
    ui_->MaskEdit1->setText(care::paddedTime(start));
    ui_->MaskEdit2->setText(care::paddedTime(end));
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit3, ui_->Edit4}) e->clear();
    ui_->DateTimePicker1->setDate(QDate::fromString(date, QStringLiteral("yyyy-MM-dd")));
    ui_->Label16->setText(QStringLiteral("共60分钟"));
    // Cleared along with the boxes, so that no pick from an earlier appointment reaches the new
    // one.
    ItemNo.clear();
    TechnicianNo.clear();
    AddMode = true;
    AppointmentId = 0;
    setWindowTitle(QStringLiteral("添加预约"));
}

void ThyyysForm::prepareModify(const AppointmentMember& m, const AppointmentEdit& e)
{
    // Has to come first, because the stored bed is looked up in this list further down.
    fillBeds();
    showMember(m);
    ui_->Edit1->setText(e.itemName);
    ui_->Edit2->setText(e.description);
    ui_->Edit3->setText(e.technicianName);
    ui_->Edit4->setText(e.remark);
    // fromString wants the whole text to fit the format, so a time part is cut off: "2024-05-01
    // 00:00:00" becomes "2024-05-01".
    ui_->DateTimePicker1->setDate(QDate::fromString(e.date.left(10), QStringLiteral("yyyy-MM-dd")));
    ui_->MaskEdit1->setText(care::paddedTime(e.start));
    ui_->MaskEdit2->setText(care::paddedTime(e.end));
    // findText gives -1 for a bed that is not in the list, which leaves the box without a
    // selection.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(e.bed));
    UpdateDuration();
    ItemNo = e.itemNo;
    TechnicianNo = e.technicianNo;
    AddMode = false;
    AppointmentId = e.id;
    setWindowTitle(QStringLiteral("修改预约"));
}

void ThyyysForm::fillBeds()
{
    ui_->ComboBox1->clear();
    db::DataSet& beds = dm().ADODS_listcwxx;
    beds.close();
    beds.open();
    for (int i = 0; i < beds.recordCount(); ++i) ui_->ComboBox1->addItem(db::asText(beds.valueAt(i, 0)));
    beds.close();
    // Adding to an empty box selects its first entry, so the selection is taken back; otherwise a
    // new appointment would start with a bed nobody chose.
    ui_->ComboBox1->setCurrentIndex(-1);
}

void ThyyysForm::UpdateDuration()
{
    ui_->Label16->setText(QStringLiteral("共%1分钟").arg(care::minutesBetween(ui_->MaskEdit1->text(), ui_->MaskEdit2->text())));
}

// Only listens: the event still goes on, so the boxes handle the loss of focus themselves.
bool ThyyysForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (o == ui_->MaskEdit1 || o == ui_->MaskEdit2)) UpdateDuration();
    return QDialog::eventFilter(o, e);
}

void ThyyysForm::SpeedButton1Click()
{
    ui::guarded([&] {
        db::DataSet& items = dm().ADODS_xzfwxm;
        // The button shows the whole list, so a filter left by typing is dropped and the data set
        // reopened.
        items.setFiltered(false);
        items.close();
        items.open();
        ui_->DBGrid2->setDataSet(&items);
        ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{80, 140, 100, 70, 160});
        ui_->Panel2->show();
    });
}

void ThyyysForm::Edit1Edited()
{
    // The typed text only narrows the picker: what is booked is the item
    // picked, so a changed box drops the pick.
    ItemNo.clear();
    ui::guarded([&] {
        db::DataSet& items = dm().ADODS_xzfwxm;
        // Opened by the first keystroke only; later ones filter the set that is already open,
        // until closePickers closes it.
        if (!items.isOpen()) {
            items.open();
            ui_->DBGrid2->setDataSet(&items);
            ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{80, 140, 100, 70, 160});
        }
        ui::ApplyTextFilter(items, {QStringLiteral("项目编号"), QStringLiteral("项目名称")}, ui_->Edit1);
        ui_->Panel2->show();
    });
}

void ThyyysForm::BitBtn5Click()
{
    db::DataSet& items = dm().ADODS_xzfwxm;
    if (!ui::hasRows(items)) return;
    // The row is read before closePickers, which closes the data set it comes from.
    ItemNo = items.asString(QStringLiteral("项目编号"));
    ui_->Edit1->setText(items.asString(QStringLiteral("项目名称")));
    const int minutes = int(items.asInt(QStringLiteral("服务时间(分钟)")));
    // An item without a duration leaves the end as it is.
    if (minutes > 0 && care::validTimeOfDay(ui_->MaskEdit1->text())) {
        // The end is counted from the start: 10:00 with a 45-minute item ends at 10:45. The label
        // is set here because setting the box moves no focus and so does not trigger
        // UpdateDuration.
        ui_->MaskEdit2->setText(care::paddedTime(care::addMinutes(ui_->MaskEdit1->text(), minutes)));
        ui_->Label16->setText(QStringLiteral("共%1分钟").arg(minutes));
    }
    closePickers();
}

void ThyyysForm::SpeedButton2Click()
{
    ui::guarded([&] {
        db::DataSet& staff = dm().ADODS_xzjs;
        staff.setFiltered(false);
        staff.close();
        staff.open();
        ui_->DBGrid1->setDataSet(&staff);
        ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{90, 120, ui::Hidden});
        ui_->Panel1->show();
    });
}

void ThyyysForm::Edit3Edited()
{
    // As with the item, typing drops the picked number; only BitBtn3Click sets it again.
    TechnicianNo.clear();
    ui::guarded([&] {
        db::DataSet& staff = dm().ADODS_xzjs;
        if (!staff.isOpen()) {
            staff.open();
            ui_->DBGrid1->setDataSet(&staff);
            ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{90, 120, ui::Hidden});
        }
        ui::ApplyTextFilter(staff, {QStringLiteral("技师编号"), QStringLiteral("技师姓名")}, ui_->Edit3);
        ui_->Panel1->show();
    });
}

void ThyyysForm::BitBtn3Click()
{
    db::DataSet& staff = dm().ADODS_xzjs;
    if (!ui::hasRows(staff)) return;
    TechnicianNo = staff.asString(QStringLiteral("技师编号"));
    ui_->Edit3->setText(staff.asString(QStringLiteral("技师姓名")));
    closePickers();
}

// Removes the filters as well as closing the sets, so the next opening starts from the full lists.
void ThyyysForm::closePickers()
{
    for (db::DataSet* ds : {&dm().ADODS_xzfwxm, &dm().ADODS_xzjs}) {
        ds->setFiltered(false);
        ds->close();
    }
    ui_->Panel1->hide();
    ui_->Panel2->hide();
}

void ThyyysForm::BitBtn1Click()
{
    care::Appointment a;
    a.id = AppointmentId;
    a.card = ui_->Label6->text();
    a.technician = TechnicianNo;
    a.item = ItemNo;
    a.date = ui_->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    a.start = ui_->MaskEdit1->text();
    a.end = ui_->MaskEdit2->text();
    a.bed = ui_->ComboBox1->currentIndex() < 0 ? QString() : ui_->ComboBox1->currentText();
    a.description = ui_->Edit2->text();
    a.remark = ui_->Edit4->text();
    QString refused;
    // Writes only when refusal returns no text. If either call fails, guarded returns false and
    // the dialog stays open with its input.
    if (!ui::guarded([&] {
            refused = care::refusal(a, AddMode);
            if (refused.isEmpty()) care::save(a, AddMode);
        }))
        return;
    if (!refused.isEmpty()) {
        // A missing item or technician is shown as an error and its box gets the focus, the item
        // first. Other refusals show an exclamation and leave the focus alone.
        const bool missing = a.item.isEmpty() || a.technician.isEmpty();
        ui::messageBox(refused, missing ? ui::MB_ERROR : ui::MB_EXCLAMATION);
        if (a.item.isEmpty()) ui_->Edit1->setFocus();
        else if (a.technician.isEmpty()) ui_->Edit3->setFocus();
        return;
    }
    // Emitted before the SMS step, so listeners can refresh however the message turns out.
    emit saved(a.card);
    const QString phone = text::trimmed(ui_->Label9->text());
    if (AddMode && smsState().SmsOnAppointment && !phone.isEmpty()) {
        const auto& send = services::entries().sendSms;
        // The appointment is already written, so a missing login or sender only brings a message
        // and the dialog still closes as accepted.
        if (smsState().SmsStatus != QStringLiteral("已登录") || !send) {
            ui::messageBox(QStringLiteral("短信账户没有登录！"), ui::MB_EXCLAMATION);
        } else {
            send(phone, care::noticeText(ui_->Label7->text(), a.card, a.date, a.start, ui_->Edit3->text()), false);
        }
    }
    accept();
}

// Both accept and reject pass through here, so the picker sets are closed on either way out.
void ThyyysForm::done(int r)
{
    closePickers();
    QDialog::done(r);
}
