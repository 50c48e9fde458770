#include "care/hyyy.h"
#include "ui_hyyy.h"
#include "ui_yytx.h"
#include "care/data/appointments.h"
#include "care/hyyys.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }
const QString TodayStart = QStringLiteral("00:00:00");
const QString TodayEnd = QStringLiteral("23:59:59");

// The board's rows take the colour of their status: booked blue, in use
// red; the current row keeps the grid's own colours.
class StatusDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o(option);
        if (!(option.state & QStyle::State_Selected)) {
            const auto* grid = qobject_cast<const ui::DataGrid*>(parent());
            const db::DataSet* ds = grid ? grid->dataSet() : nullptr;
            if (ds && ds->isOpen()) {
                const int f = ds->fieldIndex(QStringLiteral("状态"));
                const QString status = f < 0 ? QString() : db::asText(ds->valueAt(index.row(), f));
                const QColor c = status == QStringLiteral("预约") ? QColor(Qt::blue)
                                 : status == QStringLiteral("占用") ? QColor(Qt::red)
                                                                    : QColor(Qt::black);
                o.palette.setColor(QPalette::Text, c);
            }
        }
        ui::GridCellDelegate::paint(p, o, index);
    }
};

db::RowFilter statusIs(const QString& status)
{
    return [status](const db::DataSet& ds, const db::Row& r) {
        return db::asText(r[ds.fieldIndex(QStringLiteral("状态"))]) == status;
    };
}

} // namespace

ThyyyForm::ThyyyForm(ThyyysForm* dialog, TyytxForm* popup, QWidget* parent)
    : QDialog(parent), dialog_(dialog), popup_(popup)
{
    Ui::ThyyyForm f;
    f.setupUi(this);
    Edit1 = f.Edit1; BitBtn1 = f.BitBtn1; BitBtn2 = f.BitBtn2; BitBtn3 = f.BitBtn3;
    Label11 = f.Label11; Label12 = f.Label12; Label13 = f.Label13; Label14 = f.Label14; Label15 = f.Label15;
    DBGrid1 = f.DBGrid1; BitBtn4 = f.BitBtn4; BitBtn5 = f.BitBtn5; BitBtn6 = f.BitBtn6; DBGrid2 = f.DBGrid2;
    PageControl1 = f.PageControl1;
    DateEdit1 = f.DateEdit1; MaskEdit1 = f.MaskEdit1; MaskEdit2 = f.MaskEdit2; BitBtn7 = f.BitBtn7;
    RadioButton1 = f.RadioButton1; RadioButton2 = f.RadioButton2; RadioButton3 = f.RadioButton3; RadioButton4 = f.RadioButton4;
    DBGrid3 = f.DBGrid3;
    DateEdit2 = f.DateEdit2; MaskEdit3 = f.MaskEdit3; MaskEdit4 = f.MaskEdit4; BitBtn8 = f.BitBtn8;
    RadioButton5 = f.RadioButton5; RadioButton6 = f.RadioButton6; RadioButton7 = f.RadioButton7; RadioButton8 = f.RadioButton8;
    DBGrid4 = f.DBGrid4;
    Panel1 = f.Panel1; DBGrid5 = f.DBGrid5; BitBtn9 = f.BitBtn9; BitBtn10 = f.BitBtn10;
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3, DBGrid4, DBGrid5}) g->setRowSelect(true);
    DBGrid3->setItemDelegate(new StatusDelegate(DBGrid3));
    DBGrid4->setItemDelegate(new StatusDelegate(DBGrid4));
    DBGrid1->setDataSet(&dm().ADOQ_hyyyxx);
    DBGrid2->setDataSet(&dm().ADOQ_hytcxx);
    DBGrid3->setDataSet(&dm().ADODS_tmpyyjs);
    DBGrid4->setDataSet(&dm().ADODS_tmpyycw);
    DBGrid5->setDataSet(&dm().ADODS_xfhy);
    Panel1->hide();

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu2 = ui::makeMenu(this, "PopupMenu2");
    for (bool tech : {true, false}) {
        QMenu* m = tech ? PopupMenu1 : PopupMenu2;
        connect(ui::addAction(m, tech ? "N1" : "N3", QStringLiteral("占用")), &QAction::triggered, this,
                [this, tech] { Occupy(tech); });
        connect(ui::addAction(m, tech ? "N2" : "N4", QStringLiteral("空闲")), &QAction::triggered, this,
                [this, tech] { Free(tech); });
        ui::DataGrid* g = tech ? DBGrid3 : DBGrid4;
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::popupOnContextMenu(g, m);
    }
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3, RadioButton4})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) applyStatusFilter(true); });
    for (QRadioButton* r : {RadioButton5, RadioButton6, RadioButton7, RadioButton8})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) applyStatusFilter(false); });

    connect(BitBtn1, &QPushButton::clicked, this, &ThyyyForm::BitBtn1Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &ThyyyForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyyyForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyyyForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyyyForm::BitBtn5Click);
    connect(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyyyForm::BitBtn5Click);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyyyForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &ThyyyForm::BitBtn7Click);
    connect(BitBtn8, &QPushButton::clicked, this, &ThyyyForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ThyyyForm::BitBtn9Click);
    connect(DBGrid5, &ui::DataGrid::cellDoubleClicked, this, &ThyyyForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, [this] {
        dm().ADODS_xfhy.setFiltered(false);
        dm().ADODS_xfhy.close();
        Panel1->hide();
    });
    connect(dialog_, &ThyyysForm::saved, this, [this](const QString&) {
        ReopenAppointments();
        care::RebuildAppointmentBoards(technicianWindow(), bedWindow());
        LayoutTechnicianBoard();
        LayoutBedBoard();
    });
    connect(popup_, &TyytxForm::cancelled, this, [this] {
        try {
            ReopenAppointments();
            care::RebuildAppointmentBoards(technicianWindow(), bedWindow());
            LayoutTechnicianBoard();
            LayoutBedBoard();
        } catch (const db::Error& e) {
            ui::showError(e.text());
        }
    });
}

void ThyyyForm::prepare()
{
    for (QLabel* l : {Label11, Label12, Label13, Label14, Label15}) l->clear();
    Edit1->clear();
    RadioButton1->setChecked(true);
    RadioButton5->setChecked(true);
    DateEdit1->setDate(text::today());
    DateEdit2->setDate(text::today());
    ThyyysForm::setTime(MaskEdit1, TodayStart);
    ThyyysForm::setTime(MaskEdit2, TodayEnd);
    ThyyysForm::setTime(MaskEdit3, TodayStart);
    ThyyysForm::setTime(MaskEdit4, TodayEnd);
    ReopenAppointments();
    db::DataSet& packages = dm().ADOQ_hytcxx;
    packages.close();
    packages.setParam(QStringLiteral("hykh"), ui::NoMatchKey);
    packages.open();
    ui::LayoutGridColumns(DBGrid2, QList<int>{90, 160, 100, 90, 90, 250});
    const care::BoardWindow today{text::dateText(text::today()), TodayStart, TodayEnd};
    care::RebuildAppointmentBoards(today, today);
    LayoutTechnicianBoard();
    LayoutBedBoard();
    Panel1->hide();
    PageControl1->setCurrentIndex(0);
}

care::BoardWindow ThyyyForm::technicianWindow() const
{
    return {DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")), MaskEdit1->text(), MaskEdit2->text()};
}

care::BoardWindow ThyyyForm::bedWindow() const
{
    return {DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd")), MaskEdit3->text(), MaskEdit4->text()};
}

void ThyyyForm::LayoutTechnicianBoard()
{
    using ui::Hidden;
    DBGrid3->setDataSet(&dm().ADODS_tmpyyjs);
    ui::LayoutGridColumns(DBGrid3, QList<int>{Hidden, Hidden, 80, 60, Hidden, 80, 80, Hidden, 90, 80, 362});
}

void ThyyyForm::LayoutBedBoard()
{
    using ui::Hidden;
    DBGrid4->setDataSet(&dm().ADODS_tmpyycw);
    ui::LayoutGridColumns(DBGrid4, QList<int>{Hidden, 80, 60, Hidden, 80, 80, Hidden, 90, Hidden, 80, 362});
}

void ThyyyForm::ReopenAppointments()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    list.close();
    list.setParam(QStringLiteral("hykh"), Label11->text().isEmpty() ? ui::NoMatchKey : Label11->text());
    list.open();
    ui::LayoutGridColumns(DBGrid1, QList<int>{ui::Hidden, 150, 120, 80, 80, 130, 180});
}

void ThyyyForm::applyStatusFilter(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    const QRadioButton* const buttons[] = {
        technicians ? RadioButton1 : RadioButton5, technicians ? RadioButton2 : RadioButton6,
        technicians ? RadioButton3 : RadioButton7, technicians ? RadioButton4 : RadioButton8};
    const QString states[] = {QString(), QStringLiteral("空闲"), QStringLiteral("预约"), QStringLiteral("占用")};
    for (int i = 0; i < 4; ++i) {
        if (!buttons[i]->isChecked()) continue;
        if (i == 0) board.setFiltered(false);
        else {
            board.setFilter(statusIs(states[i]));
            board.setFiltered(true);
        }
    }
}

void ThyyyForm::BitBtn1Click()
{
    try {
        db::DataSet& m = dm().ADODS_xfhy;
        m.close();
        m.open();
        ui::ApplyTextFilter(m,
                            {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                             QStringLiteral("联系电话"), QStringLiteral("备注")},
                            Edit1);
        DBGrid5->setDataSet(&m);
        ui::LayoutGridColumns(DBGrid5, QList<QPair<QString, int>>{{QStringLiteral("性别"), ui::Hidden},
                                                                  {QStringLiteral("会员生日"), ui::Hidden}});
        Panel1->show();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::BitBtn9Click()
{
    db::DataSet& m = dm().ADODS_xfhy;
    if (!ui::hasRows(m)) return;
    Label11->setText(m.asString(QStringLiteral("会员卡号")));
    Label12->setText(m.asString(QStringLiteral("会员姓名")));
    Label13->setText(m.asString(QStringLiteral("会员类型")));
    Label14->setText(m.asString(QStringLiteral("联系电话")));
    Label15->setText(m.asString(QStringLiteral("备注")));
    try {
        ReopenAppointments();
        db::DataSet& packages = dm().ADOQ_hytcxx;
        packages.close();
        packages.setParam(QStringLiteral("hykh"), Label11->text());
        packages.open();
        ui::LayoutGridColumns(DBGrid2, QList<int>{90, 160, 100, 90, 90, 250});
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
    m.setFiltered(false);
    m.close();
    Panel1->hide();
}

void ThyyyForm::prepareDialog()
{
    ThyyysForm* d = dialog_;
    d->fillBeds();
    d->Label6->setText(Label11->text());
    d->Label7->setText(Label12->text());
    d->Label8->setText(Label13->text());
    d->Label9->setText(Label14->text());
    d->Label10->setText(Label15->text());
    d->Panel1->hide();
    d->Panel2->hide();
}

void ThyyyForm::BitBtn4Click()
{
    if (Label11->text().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择预约会员！"), ui::MB_EXCLAMATION);
        return;
    }
    ThyyysForm* d = dialog_;
    try {
        prepareDialog();
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    const care::Proposal p = care::proposeTimes(text::now());
    ThyyysForm::setTime(d->MaskEdit1, p.start);
    ThyyysForm::setTime(d->MaskEdit2, p.end);
    for (QLineEdit* e : {d->Edit1, d->Edit2, d->Edit3, d->Edit4}) e->clear();
    d->DateTimePicker1->setDate(QDate::fromString(p.date, QStringLiteral("yyyy-MM-dd")));
    d->Label16->setText(QStringLiteral("共60分钟"));
    d->ItemNo.clear();
    d->TechnicianNo.clear();
    d->AddMode = true;
    d->AppointmentId = 0;
    d->setWindowTitle(QStringLiteral("添加预约"));
    ui::showModal(d);
}

void ThyyyForm::BitBtn5Click()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    if (!ui::hasRows(list)) return;
    ThyyysForm* d = dialog_;
    try {
        db::DataSet& full = dm().ADOQ_hyyybhxx;
        full.close();
        full.setParam(QStringLiteral("bh"), list.value(QStringLiteral("编号")));
        full.open();
        if (full.isEmpty()) {
            full.close();
            return;
        }
        prepareDialog();
        d->Edit1->setText(list.asString(QStringLiteral("预约项目")));
        d->Edit2->setText(list.asString(QStringLiteral("预约说明")));
        d->Edit3->setText(list.asString(QStringLiteral("预约技师")));
        d->Edit4->setText(list.asString(QStringLiteral("备注")));
        d->DateTimePicker1->setDate(
            QDate::fromString(full.asString(QStringLiteral("预约日期")).left(10), QStringLiteral("yyyy-MM-dd")));
        ThyyysForm::setTime(d->MaskEdit1, full.asString(QStringLiteral("开始时间")));
        ThyyysForm::setTime(d->MaskEdit2, full.asString(QStringLiteral("结束时间")));
        d->ComboBox1->setCurrentIndex(d->ComboBox1->findText(full.asString(QStringLiteral("预约床位"))));
        d->UpdateDuration();
        d->ItemNo = full.asString(QStringLiteral("项目编号"));
        d->TechnicianNo = full.asString(QStringLiteral("技师编号"));
        d->AddMode = false;
        d->AppointmentId = full.asInt(QStringLiteral("编号"));
        full.close();
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    d->setWindowTitle(QStringLiteral("修改预约"));
    ui::showModal(d);
}

void ThyyyForm::BitBtn6Click()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    if (!ui::hasRows(list)) return;
    if (ui::messageBox(QStringLiteral("是否要删除该预约？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        care::removeAppointment(list.asInt(QStringLiteral("编号")));
        ReopenAppointments();
        care::RebuildAppointmentBoards(technicianWindow(), bedWindow());
        LayoutTechnicianBoard();
        LayoutBedBoard();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::BitBtn7Click()
{
    try {
        care::RebuildTechnicianBoard(technicianWindow());
        LayoutTechnicianBoard();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::BitBtn8Click()
{
    try {
        care::RebuildBedBoard(bedWindow());
        LayoutBedBoard();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::Occupy(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    if (!ui::hasRows(board) || board.asString(QStringLiteral("状态")) != QStringLiteral("预约")) return;
    const qint64 id = board.asInt(QStringLiteral("编号"));
    const int at = board.recNo();
    try {
        care::occupy(id);
        // Only this board's row changes; the other shows the old status
        // until its next query.
        dm().mainADOC.exec(QStringLiteral("update [%1] set [状态]=:zt where [编号]=:bh")
                               .arg(technicians ? QStringLiteral("临时预约技师") : QStringLiteral("临时预约床位")),
                           {{"zt", QStringLiteral("占用")}, {"bh", id}});
        board.close();
        board.open();
        board.setRecNo(at);
        technicians ? LayoutTechnicianBoard() : LayoutBedBoard();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::Free(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    if (!ui::hasRows(board) || board.asString(QStringLiteral("状态")) == QStringLiteral("空闲")) return;
    // Freeing a slot cancels the appointment altogether: ask as the delete does.
    if (ui::messageBox(QStringLiteral("是否要删除该预约？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        care::removeAppointment(board.asInt(QStringLiteral("编号")));
        if (technicians) {
            care::RebuildTechnicianBoard(technicianWindow());
            LayoutTechnicianBoard();
        } else {
            care::RebuildBedBoard(bedWindow());
            LayoutBedBoard();
        }
        ReopenAppointments();
    } catch (const db::Error& e) {
        ui::showError(e.text());
    }
}

void ThyyyForm::BitBtn3Click()
{
    try {
        const int minutes = int(settings::readReminderLeads().appointmentMinutes);
        const QDateTime now = text::now();
        db::DataSet& q = dm().ADOQ_yytx;
        q.close();
        q.setParam(QStringLiteral("time1"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.setParam(QStringLiteral("time2"), now.addSecs(qint64(minutes) * 60).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        q.open();
        if (q.isEmpty()) {
            q.close();
            ui::messageBox(QStringLiteral("没有%1分钟内的提醒！").arg(minutes), ui::MB_EXCLAMATION);
            return;
        }
        popup_->DBGrid1->setDataSet(&q);
        ui::LayoutGridColumns(popup_->DBGrid1, QList<int>{ui::Hidden});
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    ui::showModal(popup_);
}

void ThyyyForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyyyxx, &dm().ADOQ_hytcxx, &dm().ADODS_tmpyyjs, &dm().ADODS_tmpyycw}) {
        ds->setFiltered(false);
        ds->close();
    }
    QDialog::done(r);
}

TyytxForm::TyytxForm(QWidget* parent) : QDialog(parent)
{
    Ui::TyytxForm f;
    f.setupUi(this);
    DBGrid1 = f.DBGrid1;
    BitBtn1 = f.BitBtn1;
    BitBtn2 = f.BitBtn2;
    DBGrid1->setRowSelect(true);
    connect(BitBtn1, &QPushButton::clicked, this, &TyytxForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

void TyytxForm::BitBtn1Click()
{
    db::DataSet& q = dm().ADOQ_yytx;
    if (!ui::hasRows(q)) return;
    if (ui::messageBox(QStringLiteral("确定要取消预约吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        care::removeAppointment(q.asInt(QStringLiteral("编号")));
    } catch (const db::Error& e) {
        ui::showError(e.text());
        return;
    }
    emit cancelled();
    accept();
}

void TyytxForm::done(int r)
{
    dm().ADOQ_yytx.close();
    QDialog::done(r);
}
