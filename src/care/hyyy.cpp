/*
 * Runs the appointment window and the popup that lists appointments about to start. A member
 * chosen in a search panel is copied into five labels, which from then on are the window's record
 * of the current member for the list, the packages and the dialog. Two boards, one of technicians
 * and one of beds, are rebuilt for the day and times in their own controls and coloured by status.
 * Changes made through the dialog, the delete button or the popup end in reopening the list and
 * rebuilding both boards, while the boards' context menus refresh only their own board. prepare
 * has to come before showing, and done closes the shared data sets.
 */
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
#include "platform/ui/guard.h"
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
#include <QScreen>
#include <QShowEvent>
#include <QTabWidget>

namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }
// Together these span a whole day; prepare puts them into the time boxes and into the first board
// windows alike.
const QString TodayStart = QStringLiteral("00:00:00");
const QString TodayEnd = QStringLiteral("23:59:59");

// The board's rows take the colour of their status: booked blue, in use
// red; the current row keeps the grid's own colours.
class StatusDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    // Changes a copy of the option and leaves the drawing to the base class. The grid is found
    // through the delegate's parent, so the delegate must be created with its grid as parent;
    // otherwise the cast gives null and no status colour is set. A data set without the field 状态
    // yields an empty status and black text.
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

// The status is captured by value because the data set runs the filter long after this call has
// returned. The board must have the field 状态, whose index is looked up for each row.
db::RowFilter statusIs(const QString& status)
{
    return [status](const db::DataSet& ds, const db::Row& r) {
        return db::asText(r[ds.fieldIndex(QStringLiteral("状态"))]) == status;
    };
}

} // namespace

// Binds the grids and signals once; the rows come with prepare. The dialog and the popup must not
// be null, since their signals are connected here, and this class does not delete them.
ThyyyForm::ThyyyForm(ThyyysForm* dialog, TyytxForm* popup, QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::ThyyyForm>()), dialog_(dialog), popup_(popup)
{
    ui_->setupUi(this);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3, ui_->DBGrid4, ui_->DBGrid5}) g->setRowSelect(true);
    ui_->DBGrid3->setItemDelegate(new StatusDelegate(ui_->DBGrid3));
    ui_->DBGrid4->setItemDelegate(new StatusDelegate(ui_->DBGrid4));
    ui_->DBGrid1->setDataSet(&dm().ADOQ_hyyyxx);
    ui_->DBGrid2->setDataSet(&dm().ADOQ_hytcxx);
    ui_->DBGrid3->setDataSet(&dm().ADODS_tmpyyjs);
    ui_->DBGrid4->setDataSet(&dm().ADODS_tmpyycw);
    ui_->DBGrid5->setDataSet(&dm().ADODS_xfhy);
    // The member picker drops over the window as a list does; in the
    // layout it would make the window taller than the screen.
    ui_->layout22->removeWidget(ui_->Panel1);
    // The panel lies over other controls, which would show through without a background of its
    // own.
    ui_->Panel1->setAutoFillBackground(true);
    ui_->Panel1->hide();

    PopupMenu1 = ui::makeMenu(this, "PopupMenu1");
    PopupMenu2 = ui::makeMenu(this, "PopupMenu2");
    // The first pass builds the technicians' menu, the second the beds'. tech is captured by value
    // because the actions fire long after the loop has ended.
    for (bool tech : {true, false}) {
        QMenu* m = tech ? PopupMenu1 : PopupMenu2;
        connect(ui::addAction(m, tech ? "N1" : "N3", QStringLiteral("占用")), &QAction::triggered, this,
                [this, tech] { Occupy(tech); });
        connect(ui::addAction(m, tech ? "N2" : "N4", QStringLiteral("空闲")), &QAction::triggered, this,
                [this, tech] { Free(tech); });
        ui::DataGrid* g = tech ? ui_->DBGrid3 : ui_->DBGrid4;
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        ui::popupOnContextMenu(g, m);
    }
    // toggled fires for the button going off as well as for the one going on; testing on makes one
    // change of choice apply the filter once. Unlike clicked, it also fires when prepare resets
    // the choice.
    for (QRadioButton* r : {ui_->RadioButton1, ui_->RadioButton2, ui_->RadioButton3, ui_->RadioButton4})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) applyStatusFilter(true); });
    for (QRadioButton* r : {ui_->RadioButton5, ui_->RadioButton6, ui_->RadioButton7, ui_->RadioButton8})
        connect(r, &QRadioButton::toggled, this, [this](bool on) { if (on) applyStatusFilter(false); });

    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyyyForm::BitBtn1Click);
    connect(ui_->Edit1, &QLineEdit::returnPressed, this, &ThyyyForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThyyyForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThyyyForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyyyForm::BitBtn5Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &ThyyyForm::BitBtn5Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &ThyyyForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &ThyyyForm::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThyyyForm::BitBtn8Click);
    connect(ui_->BitBtn9, &QPushButton::clicked, this, &ThyyyForm::BitBtn9Click);
    connect(ui_->DBGrid5, &ui::DataGrid::cellDoubleClicked, this, &ThyyyForm::BitBtn9Click);
    connect(ui_->BitBtn10, &QPushButton::clicked, this, [this] { closePicker(); });
    // Serves adding and changing alike. The boards are rebuilt for the windows still in the
    // controls, so the user keeps the day being looked at.
    connect(dialog_, &ThyyysForm::saved, this, [this](const QString&) {
        ui::guarded([this] {
            ReopenAppointments();
            rebuildBoards();
        });
    });
    // The popup removes the appointment itself, so this window has only its own views to bring up
    // to date.
    connect(popup_, &TyytxForm::cancelled, this, [this] {
        ui::guarded([this] {
            ReopenAppointments();
            rebuildBoards();
        });
    });
}

// The data members are destroyed before the QDialog base deletes its child widgets, so the grid
// would be left for a while with a pointer to a deleted data set.
ThyyyForm::~ThyyyForm()
{
    // The picker's one-member list goes before the grid that shows it.
    if (oneMember_) ui_->DBGrid5->setDataSet(nullptr);
}

// Returns the window to today with no member chosen. The labels are cleared first because
// ReopenAppointments takes the card from Label11, and an empty one makes it ask for
// ui::NoMatchKey.
void ThyyyForm::prepare()
{
    for (QLabel* l : {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15}) l->clear();
    ui_->Edit1->clear();
    ui_->RadioButton1->setChecked(true);
    ui_->RadioButton5->setChecked(true);
    ui_->DateEdit1->setDate(text::today());
    ui_->DateEdit2->setDate(text::today());
    ui_->MaskEdit1->setText(TodayStart);
    ui_->MaskEdit2->setText(TodayEnd);
    ui_->MaskEdit3->setText(TodayStart);
    ui_->MaskEdit4->setText(TodayEnd);
    ReopenAppointments();
    ReopenPackages(ui::NoMatchKey);
    // The same day and times as just put into the controls, so the boards agree with what the user
    // sees above them.
    const care::BoardWindow today{text::dateText(text::today()), TodayStart, TodayEnd};
    care::RebuildAppointmentBoards(today, today);
    LayoutTechnicianBoard();
    LayoutBedBoard();
    closePicker();
    ui_->PageControl1->setCurrentIndex(0);
}

void ThyyyForm::showEvent(QShowEvent* e)
{
    // Never larger than the screen's free area, whatever the font.
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size();
        setMaximumSize(room);
        if (width() > room.width() || height() > room.height()) resize(size().boundedTo(room));
    }
    QDialog::showEvent(e);
}

// The picker is outside the layout, so nothing else would move or widen it with the window.
void ThyyyForm::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placePicker();
}

void ThyyyForm::placePicker()
{
    // Just below the search row, as wide as the window's content.
    const QMargins m = layout()->contentsMargins();
    const int top = ui_->Edit1->geometry().bottom() + layout()->spacing() + 1;
    // The panel gets the height it asks for, but no more than is left above the bottom margin.
    // With a wish of 300, a top of 80 and a margin of 10, a window 500 high gives 300 and one 350
    // high gives 260. In a very low window the rest turns negative, which qMax below raises to 0.
    const int h = qMin(ui_->Panel1->sizeHint().height(), height() - top - m.bottom());
    ui_->Panel1->setGeometry(m.left(), top, width() - m.left() - m.right(), qMax(h, 0));
    // The panel overlaps its sibling controls and has to be on top of them to be seen and clicked.
    ui_->Panel1->raise();
}

// Read from the controls at each call, so a new day or time shows on the board only at its next
// rebuild. The times are passed on as typed.
care::BoardWindow ThyyyForm::technicianWindow() const
{
    return {ui_->DateEdit1->date().toString(QStringLiteral("yyyy-MM-dd")), ui_->MaskEdit1->text(), ui_->MaskEdit2->text()};
}

care::BoardWindow ThyyyForm::bedWindow() const
{
    return {ui_->DateEdit2->date().toString(QStringLiteral("yyyy-MM-dd")), ui_->MaskEdit3->text(), ui_->MaskEdit4->text()};
}

// The widths are given by position, one for each column, with Hidden for those not shown. A change
// in the board's field order has to be repeated here; the beds have a different order and their
// own list below.
void ThyyyForm::LayoutTechnicianBoard()
{
    using ui::Hidden;
    ui_->DBGrid3->setDataSet(&dm().ADODS_tmpyyjs);
    ui::LayoutGridColumns(ui_->DBGrid3, QList<int>{Hidden, Hidden, 80, 60, Hidden, 80, 80, Hidden, 90, 80, 362});
}

void ThyyyForm::LayoutBedBoard()
{
    using ui::Hidden;
    ui_->DBGrid4->setDataSet(&dm().ADODS_tmpyycw);
    ui::LayoutGridColumns(ui_->DBGrid4, QList<int>{Hidden, 80, 60, Hidden, 80, 80, Hidden, 90, Hidden, 80, 362});
}

// Rebuilds both boards, each for its own window, and then lays the grids out anew. Errors pass
// through to the caller, so the handlers run it inside ui::guarded.
void ThyyyForm::rebuildBoards()
{
    care::RebuildAppointmentBoards(technicianWindow(), bedWindow());
    LayoutTechnicianBoard();
    LayoutBedBoard();
}

// Closes the query before giving it a new parameter, and opens it again for the card in Label11.
// Without a member it still opens, with ui::NoMatchKey, so that the grid has its columns to lay
// out.
void ThyyyForm::ReopenAppointments()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    list.close();
    list.setParam(QStringLiteral("hykh"), ui_->Label11->text().isEmpty() ? ui::NoMatchKey : ui_->Label11->text());
    list.open();
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden, 150, 120, 80, 80, 130, 180});
}

// Takes the card as an argument instead of reading the label, which lets prepare open it with
// ui::NoMatchKey.
void ThyyyForm::ReopenPackages(const QString& card)
{
    db::DataSet& packages = dm().ADOQ_hytcxx;
    packages.close();
    packages.setParam(QStringLiteral("hykh"), card);
    packages.open();
    ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{90, 160, 100, 90, 90, 250});
}

// Finds the checked one of the board's four buttons and filters by the state at the same index.
// Index 0 stands for all rows and switches the filter off; index 2, for example, keeps the rows
// with 预约.
void ThyyyForm::applyStatusFilter(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    const QRadioButton* const buttons[] = {
        technicians ? ui_->RadioButton1 : ui_->RadioButton5, technicians ? ui_->RadioButton2 : ui_->RadioButton6,
        technicians ? ui_->RadioButton3 : ui_->RadioButton7, technicians ? ui_->RadioButton4 : ui_->RadioButton8};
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

// The rows the picker is showing: the single member found by card when there is one, otherwise the
// filtered member list. BitBtn9Click has to read from here, or it could take a member from a data
// set that is not on display.
db::DataSet& ThyyyForm::pickerRows()
{
    return oneMember_ ? *oneMember_ : dm().ADODS_xfhy;
}

void ThyyyForm::closePicker()
{
    dm().ADODS_xfhy.setFiltered(false);
    dm().ADODS_xfhy.close();
    // The grid goes back to the shared list before oneMember_ is released, so that it never points
    // to a deleted data set.
    ui_->DBGrid5->setDataSet(&dm().ADODS_xfhy);
    oneMember_.reset();
    ui_->Panel1->hide();
}

// Searches in two steps. If the trimmed text is an existing card number, the picker shows that one
// member; otherwise the whole list is opened and filtered over five fields. An empty box skips the
// first step.
void ThyyyForm::BitBtn1Click()
{
    ui::guarded([this] {
        // Drops the previous result and its filter, so that each search starts afresh.
        closePicker();
        // A card number as typed is one keyed read; anything else narrows
        // the whole member list.
        const QString typed = text::trimmed(ui_->Edit1->text());
        if (!typed.isEmpty()) {
            oneMember_ = care::openMemberByCard(typed);
            // An empty read is discarded at once, because from here on a set oneMember_ means that
            // the keyed read succeeded.
            if (oneMember_->isEmpty()) oneMember_.reset();
        }
        if (!oneMember_) {
            db::DataSet& m = dm().ADODS_xfhy;
            m.open();
            ui::ApplyTextFilter(m,
                                {QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                                 QStringLiteral("联系电话"), QStringLiteral("备注")},
                                ui_->Edit1);
        }
        ui_->DBGrid5->setDataSet(&pickerRows());
        // The columns are hidden by name, so the same call serves both sources of rows.
        ui::LayoutGridColumns(ui_->DBGrid5, QList<QPair<QString, int>>{{QStringLiteral("性别"), ui::Hidden},
                                                                      {QStringLiteral("会员生日"), ui::Hidden}});
        placePicker();
        ui_->Panel1->show();
    });
}

// Makes the picked row the current member. The labels are filled first, because ReopenAppointments
// reads Label11 and because closePicker closes the rows they are copied from.
void ThyyyForm::BitBtn9Click()
{
    db::DataSet& m = pickerRows();
    if (!ui::hasRows(m)) return;
    ui_->Label11->setText(m.asString(QStringLiteral("会员卡号")));
    ui_->Label12->setText(m.asString(QStringLiteral("会员姓名")));
    ui_->Label13->setText(m.asString(QStringLiteral("会员类型")));
    ui_->Label14->setText(m.asString(QStringLiteral("联系电话")));
    ui_->Label15->setText(m.asString(QStringLiteral("备注")));
    ui::guarded([this] {
        ReopenAppointments();
        ReopenPackages(ui_->Label11->text());
    });
    closePicker();
}

// The initialisers follow the field order of AppointmentMember: card, name, type, telephone,
// remark. Changing that order there means changing it here.
AppointmentMember ThyyyForm::member() const
{
    return {ui_->Label11->text(), ui_->Label12->text(), ui_->Label13->text(), ui_->Label14->text(), ui_->Label15->text()};
}

// Needs a chosen member. The proposed date and times are worked out from the present moment, and
// the dialog is shown only if preparing it succeeded. The refresh afterwards comes from its saved
// signal.
void ThyyyForm::BitBtn4Click()
{
    if (ui_->Label11->text().isEmpty()) {
        ui::messageBox(QStringLiteral("请选择预约会员！"), ui::MB_EXCLAMATION);
        return;
    }
    const care::Proposal p = care::proposeTimes(text::now());
    if (!ui::guarded([&] { dialog_->prepareAdd(member(), p.date, p.start, p.end); })) return;
    ui::showModal(dialog_);
}

// Opens the current appointment for changing. The names shown come from the list, while the date,
// times, bed and numbers are read again from the record itself by its 编号.
void ThyyyForm::BitBtn5Click()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    if (!ui::hasRows(list)) return;
    bool found = false;
    const bool ran = ui::guarded([&] {
        db::DataSet& full = dm().ADOQ_hyyybhxx;
        full.close();
        full.setParam(QStringLiteral("bh"), list.value(QStringLiteral("编号")));
        full.open();
        // The appointment may have gone since the list was opened. found then stays false and the
        // dialog is not shown, even though no error was raised.
        if (full.isEmpty()) {
            full.close();
            return;
        }
        AppointmentEdit e;
        e.id = full.asInt(QStringLiteral("编号"));
        e.itemName = list.asString(QStringLiteral("预约项目"));
        e.description = list.asString(QStringLiteral("预约说明"));
        e.technicianName = list.asString(QStringLiteral("预约技师"));
        e.remark = list.asString(QStringLiteral("备注"));
        e.date = full.asString(QStringLiteral("预约日期"));
        e.start = full.asString(QStringLiteral("开始时间"));
        e.end = full.asString(QStringLiteral("结束时间"));
        e.bed = full.asString(QStringLiteral("预约床位"));
        e.itemNo = full.asString(QStringLiteral("项目编号"));
        e.technicianNo = full.asString(QStringLiteral("技师编号"));
        // Everything needed has been copied into e by now, so the record can be closed before the
        // dialog takes over.
        full.close();
        dialog_->prepareModify(member(), e);
        found = true;
    });
    if (ran && found) ui::showModal(dialog_);
}

void ThyyyForm::BitBtn6Click()
{
    db::DataSet& list = dm().ADOQ_hyyyxx;
    if (!ui::hasRows(list)) return;
    if (ui::messageBox(QStringLiteral("是否要删除该预约？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        // The number is read before the list is reopened, as reopening may put another row under
        // the cursor.
        care::removeAppointment(list.asInt(QStringLiteral("编号")));
        ReopenAppointments();
        rebuildBoards();
    });
}

// Rebuilds the technicians' board alone for its own day and times; the beds keep what they show
// until BitBtn8Click or a full rebuild.
void ThyyyForm::BitBtn7Click()
{
    ui::guarded([this] {
        care::RebuildTechnicianBoard(technicianWindow());
        LayoutTechnicianBoard();
    });
}

void ThyyyForm::BitBtn8Click()
{
    ui::guarded([this] {
        care::RebuildBedBoard(bedWindow());
        LayoutBedBoard();
    });
}

// Only a booked row can become occupied; free rows and those already in use are left alone. The
// number and the position are taken first, because closing the board loses the current row.
void ThyyyForm::Occupy(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    if (!ui::hasRows(board) || board.asString(QStringLiteral("状态")) != QStringLiteral("预约")) return;
    const qint64 id = board.asInt(QStringLiteral("编号"));
    const int at = board.recNo();
    ui::guarded([&] {
        // Only this board's row changes; the other shows the old status
        // until its next query.
        care::occupyShown(technicians ? care::Board::Technicians : care::Board::Beds, id);
        board.close();
        board.open();
        // Puts the cursor back on the row number it had, so the user stays at the same place on
        // the board.
        board.setRecNo(at);
        technicians ? LayoutTechnicianBoard() : LayoutBedBoard();
    });
}

void ThyyyForm::Free(bool technicians)
{
    db::DataSet& board = technicians ? dm().ADODS_tmpyyjs : dm().ADODS_tmpyycw;
    // A free slot has no appointment to remove. Booked and occupied ones both go on to the
    // question.
    if (!ui::hasRows(board) || board.asString(QStringLiteral("状态")) == QStringLiteral("空闲")) return;
    // Freeing a slot cancels the appointment altogether: ask as the delete does.
    if (ui::messageBox(QStringLiteral("是否要删除该预约？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([&] {
        care::removeAppointment(board.asInt(QStringLiteral("编号")));
        // Only the board the menu belongs to is rebuilt. The appointment list is reopened as well,
        // since the removed appointment may be one of the current member's.
        if (technicians) {
            care::RebuildTechnicianBoard(technicianWindow());
            LayoutTechnicianBoard();
        } else {
            care::RebuildBedBoard(bedWindow());
            LayoutBedBoard();
        }
        ReopenAppointments();
    });
}

// Looks ahead from now by the minutes in the settings: 30 gives a span of 1800 seconds. A failed
// query returns before the message, so an error is not reported as having no appointments.
void ThyyyForm::BitBtn3Click()
{
    int minutes = 0;
    bool any = false;
    if (!ui::guarded([&] {
            minutes = int(settings::readReminderLeads().appointmentMinutes);
            const QDateTime now = text::now();
            // Widened to 64 bits before multiplying, so a large setting does not overflow an int.
            any = popup_->prepare(now, now.addSecs(qint64(minutes) * 60));
        }))
        return;
    if (!any) {
        ui::messageBox(QStringLiteral("没有%1分钟内的提醒！").arg(minutes), ui::MB_EXCLAMATION);
        return;
    }
    ui::showModal(popup_);
}

// Runs for every accept or reject. Filters are switched off as well as the sets closed, because
// the data module is shared and a status filter would otherwise meet the next opening.
void ThyyyForm::done(int r)
{
    for (db::DataSet* ds : {&dm().ADOQ_hyyyxx, &dm().ADOQ_hytcxx, &dm().ADODS_tmpyyjs, &dm().ADODS_tmpyycw}) {
        ds->setFiltered(false);
        ds->close();
    }
    closePicker();
    QDialog::done(r);
}

TyytxForm::TyytxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TyytxForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TyytxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TyytxForm::~TyytxForm() = default;

// Returns whether there is something to show. Without rows the query is closed again and the grid
// is not bound, so the caller must not show the popup after false.
bool TyytxForm::prepare(const QDateTime& from, const QDateTime& to)
{
    db::DataSet& q = dm().ADOQ_yytx;
    q.close();
    q.setParam(QStringLiteral("time1"), from.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.setParam(QStringLiteral("time2"), to.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    q.open();
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    ui_->DBGrid1->setDataSet(&q);
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{ui::Hidden});
    return true;
}

// Removes the chosen appointment after a question. If that fails the popup stays open. On success
// cancelled is emitted before accept, so the window refreshes first; the popup then closes even if
// other rows remain, and pressing the button again runs a new query.
void TyytxForm::BitBtn1Click()
{
    db::DataSet& q = dm().ADOQ_yytx;
    if (!ui::hasRows(q)) return;
    if (ui::messageBox(QStringLiteral("确定要取消预约吗？"), ui::MB_QUESTION) != ui::ID_OK) return;
    if (!ui::guarded([&] { care::removeAppointment(q.asInt(QStringLiteral("编号"))); })) return;
    emit cancelled();
    accept();
}

// Closes the query whichever way the popup ends; prepare opens it anew with a fresh span each
// time.
void TyytxForm::done(int r)
{
    dm().ADOQ_yytx.close();
    QDialog::done(r);
}
