/*
 * Shows five pages of member reminders over the shared care lists, with a blinking bell while the
 * window is visible. One of the two prepare calls runs before showing: it binds the grids and
 * picks the first page and the state of the switch. The greeting button belongs to the birthday
 * page and sends one SMS to each listed member with a phone number. Confirming stores the daily
 * switch, and leaving the dialog closes the lists.
 */
#include "care/mrtx.h"
#include "ui_mrtx.h"
#include "care/data/reminders.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "core/services.h"
#include "core/data/smsstate.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"

#include <QCheckBox>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// A bell, drawn here so the strip needs no image file.
QPixmap bellPicture()
{
    // The outline runs down the left side and back up the right, mirrored about x = 32. The
    // clapper and knob come last so that they lie over the bell.
    QPixmap pm(64, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath bell;
    bell.moveTo(32, 6);
    bell.cubicTo(14, 6, 14, 30, 12, 40);
    bell.cubicTo(10, 48, 4, 50, 4, 54);
    bell.lineTo(60, 54);
    bell.cubicTo(60, 50, 54, 48, 52, 40);
    bell.cubicTo(50, 30, 50, 6, 32, 6);
    p.setPen(QPen(QColor(170, 110, 0), 2));
    p.setBrush(QColor(255, 196, 40));
    p.drawPath(bell);
    p.setBrush(QColor(220, 40, 40));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(32, 60), 7, 7);
    p.drawEllipse(QPointF(32, 5), 4, 4);
    return pm;
}

using care::Kind;

} // namespace

TmrtxForm::TmrtxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TmrtxForm>())
{
    ui_->setupUi(this);
    QPalette pal = ui_->Panel1->palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    ui_->Panel1->setPalette(pal);
    ui_->Image1->setPixmap(bellPicture());
    for (ui::DataGrid* grid : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3, ui_->DBGrid4, ui_->DBGrid5}) grid->setRowSelect(true);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // The timer flips the picture every 600 ms, so a full blink takes 1.2 seconds.
    Timer1->setInterval(600);
    connect(Timer1, &QTimer::timeout, this, &TmrtxForm::Timer1Timer);
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, &TmrtxForm::PageControl1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TmrtxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TmrtxForm::BitBtn2Click);
}

TmrtxForm::~TmrtxForm() = default;

void TmrtxForm::prepareFromToolbar(bool daily)
{
    LayoutGrids();
    ui_->CheckBox1->setChecked(daily);
    ui_->PageControl1->setCurrentIndex(0);
    // Set directly because currentChanged does not fire when page 0 is already current.
    ui_->BitBtn1->setVisible(true);
}

void TmrtxForm::prepareAtSignIn()
{
    LayoutGrids();
    ui_->PageControl1->setCurrentIndex(FirstPageWithRows());
    // Comes after the page change, whose handler sets the same button, so this value is the one
    // that stays.
    ui_->BitBtn1->setVisible(!care::listOf(Kind::Birthday).isEmpty());
    ui_->CheckBox1->setChecked(true);
}

void TmrtxForm::LayoutGrids()
{
    using ui::Hidden;
    const QList<int> memberColumns{70, 70, 80, 70, 104};
    // The five visible widths match memberColumns; the columns before and after them are hidden.
    const QList<int> dueColumns{Hidden, 70, 70, 80, 70, 104, Hidden};
    const struct {
        ui::DataGrid* grid;
        Kind kind;
        QList<int> widths;
    } layout[] = {
        {ui_->DBGrid1, Kind::Birthday, memberColumns},
        {ui_->DBGrid2, Kind::Expiry, memberColumns},
        {ui_->DBGrid3, Kind::FollowUp, dueColumns},
        {ui_->DBGrid4, Kind::Nursing, dueColumns},
        {ui_->DBGrid5, Kind::CustomDueToday, {Hidden, 70, 70, 80, Hidden, 90, 120}},
    };
    for (const auto& l : layout) {
        // The data set is attached before its columns are laid out, as the widths go by column
        // position.
        l.grid->setDataSet(&care::listOf(l.kind));
        ui::LayoutGridColumns(l.grid, l.widths);
    }
}

// Checks four lists in page order and falls back to the last page, whose own list is not looked
// at. With birthdays and expiries empty and follow-ups filled, the result is 2.
int TmrtxForm::FirstPageWithRows() const
{
    const Kind order[] = {Kind::Birthday, Kind::Expiry, Kind::FollowUp, Kind::Nursing};
    for (int page = 0; page < 4; ++page) {
        const db::DataSet& list = care::listOf(order[page]);
        if (list.isOpen() && !list.isEmpty()) return page;
    }
    return 4;
}

void TmrtxForm::Timer1Timer()
{
    // isHidden reads the label's own flag, not whether its parents are on screen, so the toggle
    // does not depend on them.
    ui_->Image1->setVisible(ui_->Image1->isHidden());
}

void TmrtxForm::PageControl1Change(int page)
{
    ui_->BitBtn1->setVisible(page == 0);
}

void TmrtxForm::showEvent(QShowEvent* e)
{
    // The greetings need the SMS sender; without it the button is only shown.
    ui_->BitBtn1->setEnabled(bool(services::entries().sendSms));
    // The last blink may have ended with the bell hidden, so each showing starts with it visible.
    ui_->Image1->show();
    Timer1->start();
    QDialog::showEvent(e);
}

void TmrtxForm::hideEvent(QHideEvent* e)
{
    Timer1->stop();
    QDialog::hideEvent(e);
}

void TmrtxForm::BitBtn1Click()
{
    const auto& send = services::entries().sendSms;
    if (!send) return;
    // Only a login the gateway accepted can send; a state never filled counts as logged out.
    if (smsState().SmsStatus != QStringLiteral("已登录")) {
        ui::messageBox(QStringLiteral("短信账户没有登录！"), ui::MB_EXCLAMATION);
        return;
    }
    // A refused number does not keep the greetings from the others; the
    // sender lowers the count of each success and says nothing per member.
    // A gateway that gives no answer stops the loop at that member: the
    // sender has shown why, and no count follows.
    int sent = 0, failed = 0;
    bool stopped = false;
    const bool ran = ui::guarded([&] {
        db::DataSet& list = care::listOf(Kind::Birthday);
        if (!list.isOpen()) list.open();
        for (list.first(); !list.eof(); list.next()) {
            const QString phone = text::trimmed(list.asString(QStringLiteral("联系电话")));
            // A member without a number is passed over and counts as neither sent nor failed.
            if (phone.isEmpty()) continue;
            const QString greeting = QStringLiteral("尊敬的会员") + list.asString(QStringLiteral("会员姓名")) +
                                     QStringLiteral("(卡号") + list.asString(QStringLiteral("会员卡号")) +
                                     QStringLiteral("),") + list.asString(QStringLiteral("会员生日")) +
                                     QStringLiteral("是您的生日,祝您生日快乐");
            const services::SmsResult r = send(phone, greeting, true);
            // Logged out on the way, or no answer: the sender has said so.
            if (r == services::SmsResult::NotLoggedIn || r == services::SmsResult::NoAnswer) {
                // The return leaves only the lambda and guarded still reports success, so this
                // flag tells the code below to skip the summary.
                stopped = true;
                return;
            }
            // The conditional picks which counter to raise; results other than Sent that did not
            // stop the loop count as failed.
            ++(r == services::SmsResult::Sent ? sent : failed);
        }
    });
    if (!ran || stopped) return;
    const QString counts = QStringLiteral("（成功%1条，失败%2条）").arg(sent).arg(failed);
    // One success is enough for the success heading. Five members, one without a number and one
    // refused, give 成功3条，失败1条.
    ui::messageBox((sent > 0 ? QStringLiteral("生日短信发送成功！") : QStringLiteral("生日短信发送失败！")) + counts,
                   ui::MB_EXCLAMATION);
}

void TmrtxForm::BitBtn2Click()
{
    // The switch not saved: the error is said and the window stays open.
    if (!ui::guarded([this] { settings::writeDailyReminder(ui_->CheckBox1->isChecked()); })) return;
    accept();
}

// Runs for accept and reject alike, so the shared lists do not stay open after the window.
void TmrtxForm::done(int r)
{
    care::closeLists();
    QDialog::done(r);
}
