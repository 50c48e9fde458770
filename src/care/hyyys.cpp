#include "care/hyyys.h"
#include "ui_hyyys.h"
#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "core/services.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
}

ThyyysForm::ThyyysForm(QWidget* parent) : QDialog(parent)
{
    Ui::ThyyysForm f;
    f.setupUi(this);
    Label6 = f.Label6; Label7 = f.Label7; Label8 = f.Label8; Label9 = f.Label9; Label10 = f.Label10;
    DateTimePicker1 = f.DateTimePicker1;
    Edit1 = f.Edit1; SpeedButton1 = f.SpeedButton1;
    MaskEdit1 = f.MaskEdit1; MaskEdit2 = f.MaskEdit2; Label16 = f.Label16;
    Edit2 = f.Edit2; Edit3 = f.Edit3; SpeedButton2 = f.SpeedButton2;
    ComboBox1 = f.ComboBox1; Edit4 = f.Edit4;
    BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2;
    Panel1 = f.Panel1; DBGrid1 = f.DBGrid1; BitBtn3 = f.BitBtn3; BitBtn4 = f.BitBtn4;
    Panel2 = f.Panel2; DBGrid2 = f.DBGrid2; BitBtn5 = f.BitBtn5; BitBtn6 = f.BitBtn6;
    for (ui::DataGrid* g : {DBGrid1, DBGrid2}) g->setRowSelect(true);
    Panel1->hide();
    Panel2->hide();
    ui::installEnterAsTab(this);
    MaskEdit1->installEventFilter(this);
    MaskEdit2->installEventFilter(this);

    connect(SpeedButton1, &QPushButton::clicked, this, &ThyyysForm::SpeedButton1Click);
    connect(Edit1, &QLineEdit::textEdited, this, &ThyyysForm::Edit1Edited);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyyysForm::BitBtn5Click);
    connect(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, &ThyyysForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, [this] { closePickers(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &ThyyysForm::SpeedButton2Click);
    connect(Edit3, &QLineEdit::textEdited, this, &ThyyysForm::Edit3Edited);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyyysForm::BitBtn3Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyyysForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, [this] { closePickers(); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThyyysForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void ThyyysForm::setTime(QLineEdit* box, const QString& t)
{
    box->setText(care::paddedTime(t));
}

void ThyyysForm::fillBeds()
{
    ComboBox1->clear();
    db::DataSet& beds = dm().ADODS_listcwxx;
    beds.close();
    beds.open();
    for (int i = 0; i < beds.recordCount(); ++i) ComboBox1->addItem(db::asText(beds.valueAt(i, 0)));
    beds.close();
    ComboBox1->setCurrentIndex(-1);
}

void ThyyysForm::UpdateDuration()
{
    Label16->setText(QStringLiteral("共%1分钟").arg(care::minutesBetween(MaskEdit1->text(), MaskEdit2->text())));
}

bool ThyyysForm::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusOut && (o == MaskEdit1 || o == MaskEdit2)) UpdateDuration();
    return QDialog::eventFilter(o, e);
}

void ThyyysForm::SpeedButton1Click()
{
    try {
        db::DataSet& items = dm().ADODS_xzfwxm;
        items.setFiltered(false);
        items.close();
        items.open();
        DBGrid2->setDataSet(&items);
        ui::LayoutGridColumns(DBGrid2, QList<int>{80, 140, 100, 70, 160});
        Panel2->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyysForm::Edit1Edited()
{
    // The typed text only narrows the picker: what is booked is the item
    // picked, so a changed box drops the pick.
    ItemNo.clear();
    try {
        db::DataSet& items = dm().ADODS_xzfwxm;
        if (!items.isOpen()) {
            items.open();
            DBGrid2->setDataSet(&items);
            ui::LayoutGridColumns(DBGrid2, QList<int>{80, 140, 100, 70, 160});
        }
        ui::ApplyTextFilter(items, {QStringLiteral("项目编号"), QStringLiteral("项目名称")}, Edit1);
        Panel2->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyysForm::BitBtn5Click()
{
    db::DataSet& items = dm().ADODS_xzfwxm;
    if (!ui::hasRows(items)) return;
    ItemNo = items.asString(QStringLiteral("项目编号"));
    Edit1->setText(items.asString(QStringLiteral("项目名称")));
    const int minutes = int(items.asInt(QStringLiteral("服务时间(分钟)")));
    // An item without a duration leaves the end as it is.
    if (minutes > 0 && care::validTimeOfDay(MaskEdit1->text())) {
        setTime(MaskEdit2, care::addMinutes(MaskEdit1->text(), minutes));
        Label16->setText(QStringLiteral("共%1分钟").arg(minutes));
    }
    closePickers();
}

void ThyyysForm::SpeedButton2Click()
{
    try {
        db::DataSet& staff = dm().ADODS_xzjs;
        staff.setFiltered(false);
        staff.close();
        staff.open();
        DBGrid1->setDataSet(&staff);
        ui::LayoutGridColumns(DBGrid1, QList<int>{90, 120, ui::Hidden});
        Panel1->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyysForm::Edit3Edited()
{
    TechnicianNo.clear();
    try {
        db::DataSet& staff = dm().ADODS_xzjs;
        if (!staff.isOpen()) {
            staff.open();
            DBGrid1->setDataSet(&staff);
            ui::LayoutGridColumns(DBGrid1, QList<int>{90, 120, ui::Hidden});
        }
        ui::ApplyTextFilter(staff, {QStringLiteral("技师编号"), QStringLiteral("技师姓名")}, Edit3);
        Panel1->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyysForm::BitBtn3Click()
{
    db::DataSet& staff = dm().ADODS_xzjs;
    if (!ui::hasRows(staff)) return;
    TechnicianNo = staff.asString(QStringLiteral("技师编号"));
    Edit3->setText(staff.asString(QStringLiteral("技师姓名")));
    closePickers();
}

void ThyyysForm::closePickers()
{
    for (db::DataSet* ds : {&dm().ADODS_xzfwxm, &dm().ADODS_xzjs}) {
        ds->setFiltered(false);
        ds->close();
    }
    Panel1->hide();
    Panel2->hide();
}

void ThyyysForm::BitBtn1Click()
{
    care::Appointment a;
    a.id = AppointmentId;
    a.card = Label6->text();
    a.technician = TechnicianNo;
    a.item = ItemNo;
    a.date = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    a.start = MaskEdit1->text();
    a.end = MaskEdit2->text();
    a.bed = ComboBox1->currentIndex() < 0 ? QString() : ComboBox1->currentText();
    a.description = Edit2->text();
    a.remark = Edit4->text();
    try {
        const QString refused = care::refusal(a, AddMode);
        if (!refused.isEmpty()) {
            const bool missing = a.item.isEmpty() || a.technician.isEmpty();
            ui::messageBox(refused, missing ? ui::MB_ERROR : ui::MB_EXCLAMATION);
            if (a.item.isEmpty()) Edit1->setFocus();
            else if (a.technician.isEmpty()) Edit3->setFocus();
            return;
        }
        care::save(a, AddMode);
        emit saved(a.card);
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    const QString phone = text::trimmed(Label9->text());
    if (AddMode && smsState().SmsOnAppointment && !phone.isEmpty()) {
        const auto& send = services::entries().sendSms;
        if (smsState().SmsStatus != QStringLiteral("已登录") || !send) {
            ui::messageBox(QStringLiteral("短信账户没有登录！"), ui::MB_EXCLAMATION);
        } else {
            send(phone, care::noticeText(Label7->text(), a.card, a.date, a.start, Edit3->text()), false);
        }
    }
    accept();
}

void ThyyysForm::done(int r)
{
    closePickers();
    QDialog::done(r);
}
