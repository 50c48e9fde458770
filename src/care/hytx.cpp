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

TdorvexDMForm& dm() { return *dorvexDMForm; }
using care::Kind;
using care::TimeParts;

const Kind kinds[] = {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing, Kind::CustomAll};

void fillNumbers(QComboBox* box, int last)
{
    box->setEditable(true);
    for (int i = 1; i <= last; ++i) box->addItem(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')));
    ui::installDigitFilter(box->lineEdit());
}

void pick(QComboBox* box, const QString& value)
{
    const int i = box->findText(value);
    if (i >= 0) box->setCurrentIndex(i);
    else box->setEditText(value);
}

QString timeNow() { return text::now().toString(QStringLiteral("HH:mm:ss")); }

} // namespace

ThytxForm::ThytxForm(TzjtxForm* dialog, QWidget* parent) : QDialog(parent), dialog_(dialog)
{
    Ui::ThytxForm f;
    f.setupUi(this);
    PageControl1 = f.PageControl1;
    RadioButton1 = f.RadioButton1; RadioButton2 = f.RadioButton2; RadioButton3 = f.RadioButton3;
    RadioButton4 = f.RadioButton4; RadioButton5 = f.RadioButton5;
    Label1 = f.Label1; Label2 = f.Label2; Edit1 = f.Edit1; ComboBox1 = f.ComboBox1;
    BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2; BitBtn3 = f.BitBtn3;
    Panel1 = f.Panel1; PanelOnce = f.PanelOnce; PanelDaily = f.PanelDaily; PanelMonthly = f.PanelMonthly;
    PanelYearly = f.PanelYearly;
    DateTimePicker1 = f.DateTimePicker1; DateTimePicker2 = f.DateTimePicker2;
    MaskEdit1 = f.MaskEdit1; MaskEdit2 = f.MaskEdit2;
    ComboBox2 = f.ComboBox2; ComboBox3 = f.ComboBox3; ComboBox4 = f.ComboBox4; ComboBox5 = f.ComboBox5;
    ComboBox6 = f.ComboBox6; ComboBox7 = f.ComboBox7;
    BitBtn4 = f.BitBtn4; BitBtn5 = f.BitBtn5; DBGrid1 = f.DBGrid1;
    Edit2 = f.Edit2; BitBtn6 = f.BitBtn6; BitBtn7 = f.BitBtn7; BitBtn8 = f.BitBtn8; BitBtn9 = f.BitBtn9;
    BitBtn10 = f.BitBtn10; DBGrid2 = f.DBGrid2; DBGrid3 = f.DBGrid3;
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3}) g->setRowSelect(true);
    ComboBox1->addItem(QStringLiteral("所有自定义提醒"));
    ComboBox1->addItems(care::kindNames());
    for (QComboBox* b : {ComboBox2, ComboBox3, ComboBox5, ComboBox7}) fillNumbers(b, 31);
    for (QComboBox* b : {ComboBox4, ComboBox6}) fillNumbers(b, 12);
    ui::makeCountBox(Edit1);
    DBGrid2->setDataSet(&dm().ADODS_txhy);
    DBGrid3->setDataSet(&dm().ADOQ_hysjtx);

    const QRadioButton* radios[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    for (int i = 0; i < 5; ++i)
        connect(radios[i], &QRadioButton::clicked, this, [this, i] { ChooseKind(i); });
    connect(BitBtn1, &QPushButton::clicked, this, &ThytxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThytxForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
    connect(ComboBox1, &QComboBox::activated, this, &ThytxForm::ComboBox1Change);
    connect(BitBtn4, &QPushButton::clicked, this, &ThytxForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, Panel1, &QWidget::hide);
    connect(BitBtn6, &QPushButton::clicked, this, &ThytxForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid2, &ui::DataGrid::cellClicked, this, [this] { ReopenReminders(); });
    connect(BitBtn8, &QPushButton::clicked, this, &ThytxForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ThytxForm::BitBtn9Click);
    connect(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &ThytxForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &ThytxForm::BitBtn10Click);
    connect(dialog_, &TzjtxForm::saved, this, [this] { ReopenReminders(); });
}

void ThytxForm::prepare()
{
    const settings::ReminderLeads leads = settings::readReminderLeads();
    BirthdayLeadDays = int(leads.birthdayDays);
    ExpiryLeadDays = int(leads.expiryDays);
    FollowUpLeadDays = int(leads.followUpDays);
    NursingLeadDays = int(leads.nursingDays);
    care::listOf(Kind::CustomAll).setFiltered(false);
    care::closeLists();
    for (const char* t : {"临时生日提醒", "临时到期提醒", "临时回访提醒", "临时护理提醒", "临时自定义提醒"})
        dm().mainADOC.exec(QStringLiteral("delete from [%1]").arg(QString::fromUtf8(t)));
    for (Kind k : kinds) care::listOf(k).open();
    kind_ = 0;
    care::RebuildReminderList(Kind::Birthday, BirthdayLeadDays);
    layoutList();
    db::DataSet& members = dm().ADODS_txhy;
    members.setFiltered(false);
    members.close();
    members.open();
    ui::LayoutGridColumns(DBGrid2, QList<int>{80, 80, 62, 80, 80, 90, 222});
    ReopenReminders();
    ComboBox1->setCurrentIndex(0);
    ComboBox1->hide();
    Edit1->setText(QString::number(BirthdayLeadDays));
    Edit2->clear();
    RadioButton1->setChecked(true);
    Label2->setText(QStringLiteral("天过生日的会员"));
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label2)})
        w->show();
    Panel1->hide();
    PageControl1->setCurrentIndex(0);
}

void ThytxForm::layoutList()
{
    using ui::Hidden;
    DBGrid1->setDataSet(&care::listOf(kinds[kind_]));
    if (kind_ <= 1) ui::LayoutGridColumns(DBGrid1, QList<int>{100, 100, 120, 120, 255});
    else if (kind_ <= 3) ui::LayoutGridColumns(DBGrid1, QList<int>{Hidden, 100, 100, 110, 110, 110, 164});
    else ui::LayoutGridColumns(DBGrid1, QList<int>{Hidden, 90, 90, 90, 90, 130, 204});
}

void ThytxForm::ChooseKind(int kind)
{
    kind_ = kind;
    Panel1->hide();
    try {
        if (kind < 4) {
            const int days[] = {BirthdayLeadDays, ExpiryLeadDays, FollowUpLeadDays, NursingLeadDays};
            const char* captions[] = {"天过生日的会员", "天到期的会员", "天要回访的会员", "天要做护理的会员"};
            Edit1->setText(QString::number(days[kind]));
            Label2->setText(QString::fromUtf8(captions[kind]));
            for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label2)})
                w->show();
            ComboBox1->hide();
            care::RebuildReminderList(kinds[kind], int(ui::boxInt(Edit1)));
        } else {
            for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label2)})
                w->hide();
            ComboBox1->setCurrentIndex(0);
            ComboBox1->show();
            care::listOf(Kind::CustomAll).setFiltered(false);
            care::RebuildReminderList(Kind::CustomAll);
        }
        layoutList();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThytxForm::BitBtn1Click()
{
    if (kind_ >= 4) return;
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText(QStringLiteral("0"));
    try {
        care::RebuildReminderList(kinds[kind_], int(ui::boxInt(Edit1)));
        layoutList();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThytxForm::ComboBox1Change(int index)
{
    db::DataSet& list = care::listOf(Kind::CustomAll);
    list.setFiltered(false);
    Panel1->hide();
    if (index <= 0) return;
    const int kind = index - 1;
    list.setFilter(care::kindFilter(care::kindNames()[kind]));
    list.setFiltered(true);
    // The range panel, preset for the kind.
    const QDate today = text::today();
    const QString day = today.toString(QStringLiteral("dd"));
    const QString month = today.toString(QStringLiteral("MM"));
    DateTimePicker1->setDate(today);
    DateTimePicker2->setDate(today);
    MaskEdit1->setText(QStringLiteral("00:00:00"));
    MaskEdit2->setText(QStringLiteral("23:59:59"));
    for (QComboBox* b : {ComboBox2, ComboBox3, ComboBox5, ComboBox7}) pick(b, day);
    for (QComboBox* b : {ComboBox4, ComboBox6}) pick(b, month);
    PanelOnce->setVisible(kind == 0);
    PanelDaily->setVisible(kind == 1);
    PanelMonthly->setVisible(kind == 2);
    PanelYearly->setVisible(kind == 3);
    Panel1->show();
}

void ThytxForm::BitBtn4Click()
{
    const int kind = ComboBox1->currentIndex() - 1;
    if (kind < 0) return;
    TimeParts a, b;
    a.date = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    b.date = DateTimePicker2->date().toString(QStringLiteral("yyyy-MM-dd"));
    a.time = MaskEdit1->text();
    b.time = MaskEdit2->text();
    a.day = kind == 2 ? ComboBox2->currentText() : ComboBox5->currentText();
    b.day = kind == 2 ? ComboBox3->currentText() : ComboBox7->currentText();
    a.month = ComboBox4->currentText();
    b.month = ComboBox6->currentText();
    const auto bounds = care::rangeBounds(kind, a, b);
    db::DataSet& list = care::listOf(Kind::CustomAll);
    list.setFilter(care::kindFilter(care::kindNames()[kind], bounds.first, bounds.second));
    list.setFiltered(true);
    Panel1->hide();
}

void ThytxForm::BitBtn2Click()
{
    const char* fields[] = {"会员生日", "到期日期", "回访日期", "护理日期", "提醒时间"};
    ThytxreportForm r;
    report::ShowReportPreview(r.Prepare(&care::listOf(kinds[kind_]), QString::fromUtf8(fields[kind_])));
}

void ThytxForm::BitBtn6Click()
{
    try {
        ui::ApplyTextFilter(dm().ADODS_txhy, {QStringLiteral("会员卡号"), QStringLiteral("会员姓名")}, Edit2);
        ReopenReminders();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThytxForm::ReopenReminders()
{
    ui::OpenDetailOrEmpty(dm().ADOQ_hysjtx, QStringLiteral("hykh"), dm().ADODS_txhy, QStringLiteral("会员卡号"), [this] {
        ui::LayoutGridColumns(DBGrid3, QList<int>{ui::Hidden, ui::Hidden, ui::Hidden, 150, 180, 368});
    });
}

void ThytxForm::BitBtn8Click()
{
    db::DataSet& members = dm().ADODS_txhy;
    if (!ui::hasRows(members)) return;
    TzjtxForm* d = dialog_;
    d->ComboBox1->setCurrentIndex(0);
    d->ComboBox1Change(0);
    d->presetToday();
    d->Edit1->clear();
    d->Label3->setText(members.asString(QStringLiteral("会员卡号")));
    d->Label4->setText(members.asString(QStringLiteral("会员姓名")));
    d->AddMode = true;
    d->setWindowTitle(QStringLiteral("添加提醒"));
    ui::showModal(d);
}

void ThytxForm::BitBtn9Click()
{
    db::DataSet& list = dm().ADOQ_hysjtx;
    if (!ui::hasRows(list)) return;
    TzjtxForm* d = dialog_;
    const int kind = qBound(0, int(list.asInt(QStringLiteral("提醒类型1"))), 3);
    d->ComboBox1->setCurrentIndex(kind);
    d->ComboBox1Change(kind);
    d->presetToday();
    d->Edit1->setText(list.asString(QStringLiteral("提醒内容")));
    TimeParts now{d->DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd")), timeNow(), d->ComboBox2->currentText(),
                  d->ComboBox3->currentText()};
    const TimeParts p = care::readTimeText(kind, list.asString(QStringLiteral("提醒时间")), now);
    const QDate date = QDate::fromString(p.date, QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) d->DateTimePicker1->setDate(date);
    for (QLineEdit* e : {d->MaskEdit1, d->MaskEdit2, d->MaskEdit3, d->MaskEdit4}) e->setText(p.time);
    pick(d->ComboBox2, p.day);
    pick(d->ComboBox3, p.month);
    pick(d->ComboBox4, p.day);
    db::DataSet& members = dm().ADODS_txhy;
    d->Label3->setText(ui::hasRows(members) ? members.asString(QStringLiteral("会员卡号")) : list.asString(QStringLiteral("会员卡号")));
    d->Label4->setText(ui::hasRows(members) ? members.asString(QStringLiteral("会员姓名")) : QString());
    d->AddMode = false;
    d->ReminderId = list.asInt(QStringLiteral("编号"));
    d->setWindowTitle(QStringLiteral("修改提醒"));
    ui::showModal(d);
}

void ThytxForm::BitBtn10Click()
{
    db::DataSet& list = dm().ADOQ_hysjtx;
    if (!ui::hasRows(list)) return;
    if (ui::messageBox(QStringLiteral("是否要删除该提醒？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        care::removeCustomReminder(list.asInt(QStringLiteral("编号")));
        ReopenReminders();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThytxForm::done(int r)
{
    care::listOf(Kind::CustomAll).setFiltered(false);
    care::closeLists();
    dm().ADODS_txhy.setFiltered(false);
    dm().ADODS_txhy.close();
    dm().ADOQ_hysjtx.close();
    QDialog::done(r);
}

TzjtxForm::TzjtxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TzjtxForm f;
    f.setupUi(this);
    Label3 = f.Label3; Label4 = f.Label4; ComboBox1 = f.ComboBox1;
    PanelOnce = f.PanelOnce; PanelDaily = f.PanelDaily; PanelMonthly = f.PanelMonthly; PanelYearly = f.PanelYearly;
    DateTimePicker1 = f.DateTimePicker1;
    MaskEdit1 = f.MaskEdit1; MaskEdit2 = f.MaskEdit2; MaskEdit3 = f.MaskEdit3; MaskEdit4 = f.MaskEdit4;
    ComboBox2 = f.ComboBox2; ComboBox3 = f.ComboBox3; ComboBox4 = f.ComboBox4;
    Edit1 = f.Edit1; BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2;
    ComboBox1->addItems(care::kindNames());
    fillNumbers(ComboBox2, 31);
    fillNumbers(ComboBox3, 12);
    fillNumbers(ComboBox4, 31);
    connect(ComboBox1, &QComboBox::activated, this, &TzjtxForm::ComboBox1Change);
    connect(BitBtn1, &QPushButton::clicked, this, &TzjtxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TzjtxForm::ComboBox1Change(int kind)
{
    PanelOnce->setVisible(kind == 0);
    PanelDaily->setVisible(kind == 1);
    PanelMonthly->setVisible(kind == 2);
    PanelYearly->setVisible(kind == 3);
}

void TzjtxForm::presetToday()
{
    const QDate today = text::today();
    DateTimePicker1->setDate(today);
    for (QLineEdit* e : {MaskEdit1, MaskEdit2, MaskEdit3, MaskEdit4}) e->setText(timeNow());
    pick(ComboBox2, today.toString(QStringLiteral("dd")));
    pick(ComboBox3, today.toString(QStringLiteral("MM")));
    pick(ComboBox4, today.toString(QStringLiteral("dd")));
}

void TzjtxForm::BitBtn1Click()
{
    if (text::trimmed(Edit1->text()).isEmpty()) {
        ui::messageBox(QStringLiteral("提醒内容不能为空！"), ui::MB_ERROR);
        Edit1->setFocus();
        return;
    }
    const int kind = ComboBox1->currentIndex();
    TimeParts p;
    p.date = DateTimePicker1->date().toString(QStringLiteral("yyyy-MM-dd"));
    p.time = kind == 0 ? MaskEdit1->text() : kind == 1 ? MaskEdit2->text() : kind == 2 ? MaskEdit3->text() : MaskEdit4->text();
    p.day = kind == 2 ? ComboBox2->currentText() : ComboBox4->currentText();
    p.month = ComboBox3->currentText();
    try {
        care::save(AddMode, ReminderId, Label3->text(), kind, care::timeText(kind, p), Edit1->text());
        emit saved(Label3->text());
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    accept();
}
