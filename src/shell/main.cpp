/*
 * Builds the front desk from the command table and runs it. Menu items, toolbar buttons and
 * picture buttons are made from table rows, and a click calls a handler slot by name. The slots
 * funnel into runCommand, which finds the row by that name and then exits, shows the manual, or
 * checks the operator's right and opens the registered window. Band number and page index are one
 * value, kept in step by setStripBand. Both ways out of the window set leaving_, so the question
 * and the closing copy come once.
 */
#include "shell/main.h"
#include "shell/memberconsole.h"
#include "shell/data/exitbackup.h"
#include "shell/windows.h"
#include "shell/icons.h"
#include "shell/login.h"
#include "shell/commandtable.h"
#include "shell/mainpanels.h"
#include "core/data/datamodule.h"
#include "core/data/dbmaker.h"
#include "core/data/paths.h"
#include "core/registry.h"
#include "core/rights.h"
#include "core/data/settings.h"
#include "core/data/smsstate.h"
#include "platform/ini/ini.h"
#include "platform/text/clock.h"
#include "platform/ui/guard.h"
#include "platform/ui/msgbox.h"
#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui_main.h"

using frontdesk::Action;
using frontdesk::Command;
using icons::Glyph;

QString frontDeskCaption(const QString& companyName)
{
    return QStringLiteral("Sorvik保健养生馆管理系统5.8版     用户名称：") + companyName;
}

namespace frontdesk {
namespace {
UrlOpener& urlOpener()
{
    static UrlOpener o = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return o;
}
}
bool openUrl(const QUrl& url) { return urlOpener() ? urlOpener()(url) : false; }
UrlOpener setUrlOpener(UrlOpener opener)
{
    // The opener in use is handed back, so a test can put it in place again. An empty argument
    // restores the desktop's default, which keeps the shared opener callable.
    UrlOpener before = urlOpener();
    urlOpener() = opener ? std::move(opener) : [](const QUrl& u) { return QDesktopServices::openUrl(u); };
    return before;
}
}

namespace {
const int HeaderHeight = 81;
const int LogoWidth = 210;
const int ToolbarWidth = 790;
// Left edges of the toolbar buttons, 86 apart. With the width of 70 set in buildHeader, 16 pixels
// stay free between neighbours: 16 + 70 = 86, and the next starts at 102.
const int ToolbarX[9] = {16, 102, 188, 274, 360, 446, 532, 618, 704};
const int PictureRowY[5] = {56, 156, 256, 356, 456};
// The picture buttons of each page: first button index and count.
const int PageRunStart[4] = {0, 6, 12, 19};
// Each start is the sum of the counts before it, and 19 + 9 gives the 28 buttons in total. A
// button added to a page shifts the later starts, the glyph table and the SpeedButton numbers.
const int PageRunCount[4] = {6, 6, 7, 9};
const int DesignedCentreWidth = 1000 - 186;

// The index serves as band number on the strip and as page number in PageSheet, so the order must
// follow TabSheet1 to TabSheet5.
const QStringList& stripLabels()
{
    static const QStringList l = {QStringLiteral("会员服务"), QStringLiteral("会员管理"),
                                  QStringLiteral("库存管理"), QStringLiteral("统计报表"),
                                  QStringLiteral("系统设置")};
    return l;
}

struct ToolLook {
    Glyph glyph;
    QColor colour;
};
// Matched by position: the i-th toolbar command, in table order, gets the i-th look. When those
// rows are reordered, this list must follow.
const ToolLook toolLooks[9] = {
    {Glyph::Bell, QColor(210, 120, 20)},   {Glyph::Envelope, QColor(40, 110, 170)},
    {Glyph::Box, QColor(130, 90, 40)},     {Glyph::Chart, QColor(190, 110, 30)},
    {Glyph::Help, QColor(40, 120, 180)},   {Glyph::Key, QColor(160, 120, 20)},
    {Glyph::Card, QColor(36, 140, 100)},   {Glyph::Swap, QColor(120, 80, 160)},
    {Glyph::Power, QColor(200, 50, 50)},
};

// Indexed by the running button number k, not by page; the groups hold 6, 6, 7 and 9 entries, as
// in PageRunCount.
const Glyph pictureGlyphs[frontdesk::PictureButtonCount] = {
    // 会员管理
    Glyph::Person, Glyph::Coin, Glyph::Calendar, Glyph::Phone, Glyph::Bell, Glyph::Star,
    // 库存管理
    Glyph::Box, Glyph::Chart, Glyph::BoxIn, Glyph::BoxOut, Glyph::ListDoc, Glyph::ListDoc,
    // 统计报表
    Glyph::Chart, Glyph::Coin, Glyph::Pie, Glyph::Clock, Glyph::People, Glyph::Gift, Glyph::Database,
    // 系统设置
    Glyph::Leaf, Glyph::Box, Glyph::Gift, Glyph::Percent, Glyph::Tag, Glyph::Card, Glyph::People,
    Glyph::Bed, Glyph::Gear,
};

// Searches the runs from the last to the first, so the highest start not above k wins: k = 13
// fails against 19, passes 12 and gives page 3. The added 1 skips page 0, the member console.
int pageOfPicture(int k)
{
    for (int page = 3; page >= 0; --page)
        if (k >= PageRunStart[page]) return page + 1;
    return 1;
}

// A flat, captionless picture button; its face carries the caption.
class PictureButton : public QAbstractButton {
public:
    PictureButton(const QPixmap& face, const QPixmap& disabledFace, QWidget* parent)
        : QAbstractButton(parent), face_(face), disabledFace_(disabledFace)
    {
        setFixedSize(face.size());
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }
    QSize sizeHint() const override { return face_.size(); }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.drawPixmap(isDown() ? QPoint(1, 1) : QPoint(0, 0), isEnabled() ? face_ : disabledFace_);
        if (isEnabled() && underMouse() && !isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 50));
            p.drawRoundedRect(QRectF(0.5, 0.5, width() - 1, height() - 1), 9, 9);
        }
    }
    // The hover veil depends on underMouse(), so entering and leaving must each ask for a repaint.
    void enterEvent(QEnterEvent* e) override { update(); QAbstractButton::enterEvent(e); }
    void leaveEvent(QEvent* e) override { update(); QAbstractButton::leaveEvent(e); }
private:
    QPixmap face_;
    QPixmap disabledFace_;
};
}

void HeaderPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, icons::headerDark());
    g.setColorAt(0.55, icons::headerDark().lighter(118));
    g.setColorAt(1, icons::headerLight());
    p.fillRect(rect(), g);
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPoint(LogoWidth - 30, HeaderHeight / 2), 40 + i * 26, 40 + i * 26);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.drawLine(0, height() - 1, width(), height() - 1);
}

void HeaderPanel::resizeEvent(QResizeEvent*)
{
    // Keeps the toolbar at the right edge but never over the logo: with a toolbar of 790, a header
    // of 1200 puts it at 410, and one of 900 leaves it at 210. The pointer is null until
    // buildHeader sets it.
    if (toolbar) toolbar->move(qMax(LogoWidth, width() - toolbar->width()), 0);
}

void StripPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, icons::StripHeight, 0, height());
    g.setColorAt(0, icons::stripBack());
    g.setColorAt(1, icons::headerLight().lighter(125));
    p.fillRect(QRect(0, icons::StripHeight, width(), height() - icons::StripHeight), g);
    // The emblem is 64 high and ends 20 above the bottom edge; with 90 pixels or fewer below the
    // strip it is left out.
    if (height() - icons::StripHeight > 90) {
        p.setOpacity(0.35);
        p.drawPixmap((width() - 64) / 2, height() - 84, icons::emblem(64));
    }
}

void PageSheet::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(250, 253, 251));
    const QColor accent = page_ == 0 ? icons::headerDark() : icons::accentOfPage(page_);
    p.setPen(QPen(accent.lighter(160), 1));
    p.drawRect(QRectF(3.5, 3.5, width() - 7, height() - 7));
    p.setPen(QPen(accent, 3));
    p.drawLine(QPointF(4, 5), QPointF(width() - 4, 5));
    if (page_ == 0) return;
    icons::drawGlyph(p, page_ == 1 ? Glyph::Person : page_ == 2 ? Glyph::Box
                                 : page_ == 3 ? Glyph::Chart : Glyph::Gear,
                     QRectF(20, 16, 24, 24), accent);
    QFont f = font();
    f.setPixelSize(18);
    f.setBold(true);
    p.setFont(f);
    p.setPen(accent.darker(110));
    p.drawText(QRect(52, 12, 300, 32), Qt::AlignVCenter | Qt::AlignLeft, stripLabels().value(page_));
    p.setPen(QPen(accent.lighter(170), 1));
    p.drawLine(20, 46, width() - 20, 46);
}

// The order matters. The sheets go into TabSheet before buildPages puts the console and the
// buttons on them, the menus exist before the menu bar's height is asked for, and FormCreate comes
// last because selecting band 0 shows a pixmap made by buildStrip.
TmainForm::TmainForm(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::TmainForm>())
{
    ui_->setupUi(this);
    setWindowTitle(frontDeskCaption(QString()));
    PageSheet* sheets[5] = {ui_->TabSheet1, ui_->TabSheet2, ui_->TabSheet3, ui_->TabSheet4, ui_->TabSheet5};
    for (int page = 0; page < 5; ++page) {
        sheets[page]->setPage(page);
        TabSheet[page] = sheets[page];
    }

    buildMenus();
    buildHeader(ui_->Image1, ui_->Panel14);
    buildStrip();
    buildPages();
    buildStatusBar();

    // Designed for a client area of 1000 by 666 below the menu bar.
    resize(1000, 666 + menuBar()->sizeHint().height());
    FormCreate();
}

// Defined here, where ui_main.h makes the Ui class complete; unique_ptr cannot delete it from a
// forward declaration.
TmainForm::~TmainForm() = default;

void TmainForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName("MainMenu1");
    const auto& ms = frontdesk::menus();
    for (int i = 0; i < int(ms.size()); ++i) {
        QMenu* menu = nullptr;
        // A menu with an empty caption gets no drop-down; its commands become direct entries on
        // the bar.
        if (*ms[i].caption) {
            menu = bar->addMenu(QString::fromUtf8(ms[i].caption));
            menu->setObjectName(QString::fromLatin1(ms[i].objectName));
        }
        for (const Command& c : frontdesk::commands()) {
            if (c.menu != i) continue;
            const QString caption = QString::fromUtf8(c.caption);
            QAction* a = menu ? menu->addAction(caption) : bar->addAction(caption);
            a->setObjectName(QString::fromLatin1(c.control));
            const char* handler = c.handler;
            // The slot is looked up by name at the click, so a wrong name in the table shows at
            // run time, not at compile time. The lambda keeps the bare pointer, so the table's
            // text must live as long as the window.
            connect(a, &QAction::triggered, this, [this, handler] { QMetaObject::invokeMethod(this, handler); });
        }
    }
}

void TmainForm::buildHeader(QLabel* logo, QWidget* toolbar)
{
    logo->setPixmap(icons::logo(QSize(LogoWidth, HeaderHeight)));
    static_cast<HeaderPanel*>(ui_->Panel12)->toolbar = toolbar;

    int i = 0;
    for (const Command& c : frontdesk::commands()) {
        // Rows with menu -1 belong to the toolbar. The counter i advances for these alone and
        // indexes three arrays of nine, so the table may hold no more than nine of them.
        if (c.menu != -1) continue;
        auto* b = new QToolButton(toolbar);
        b->setObjectName(QString::fromLatin1(c.control));
        b->setText(QString::fromUtf8(c.caption));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        b->setIcon(QIcon(icons::toolbarPicture(toolLooks[i].glyph, toolLooks[i].colour)));
        b->setIconSize(QSize(34, 34));
        b->setGeometry(ToolbarX[i], (HeaderHeight - 62) / 2, 70, 62);
        // A click leaves the keyboard focus where it was, for instance in the console's card box.
        b->setFocusPolicy(Qt::NoFocus);
        const char* handler = c.handler;
        connect(b, &QToolButton::clicked, this, [this, handler] { QMetaObject::invokeMethod(this, handler); });
        ToolButtons[i++] = b;
    }
}

void TmainForm::buildStrip()
{
    ui_->Image5->setAttribute(Qt::WA_TranslucentBackground);
    ui_->Image5->installEventFilter(this);
    QPixmap* strips[5] = {&Image11, &Image12, &Image13, &Image14, &Image15};
    for (int band = 0; band < 5; ++band) *strips[band] = icons::navigationStrip(stripLabels(), band);
}

void TmainForm::buildPages()
{
    ui_->Panel13->installEventFilter(this);
    memberConsole_ = createMemberConsole(TabSheet[0]);

    const int w = 162;
    // Three button widths are centred, and the middle one stays empty as the gap: (814 - 486) / 2
    // = 164 for the left column and 164 + 324 = 488 for the right.
    const int left = (DesignedCentreWidth - 3 * w) / 2;
    for (int k = 0; k < frontdesk::PictureButtonCount; ++k) {
        const int page = pageOfPicture(k);
        // Position inside the page: k = 15 on page 3 gives 15 - 12 = 3, which is odd, so the right
        // column, and row 3 / 2 = 1.
        const int i = k - PageRunStart[page - 1];
        const Command& c = frontdesk::pictureCommand(k);
        const QString caption = QString::fromUtf8(c.caption);
        auto* b = new PictureButton(icons::pictureButtonFace(caption, pictureGlyphs[k], icons::accentOfPage(page)),
                                    icons::pictureButtonFace(caption, pictureGlyphs[k], QColor(158, 158, 158)),
                                    TabSheet[page]);
        b->setObjectName(QStringLiteral("SpeedButton%1").arg(32 + k));
        b->setToolTip(QString::fromUtf8(c.caption).trimmed());
        b->move(i % 2 ? left + 2 * w : left, PictureRowY[i / 2]);
        // Names this button's own slot with the same 32 + k as the object name, so k = 0 calls
        // SpeedButton32Click. The lambda holds the byte array by value, because the local one is
        // gone when the click comes.
        const QByteArray slot = QByteArray("SpeedButton") + QByteArray::number(32 + k) + "Click";
        connect(b, &QAbstractButton::clicked, this, [this, slot] { QMetaObject::invokeMethod(this, slot.constData()); });
        PictureButtons[k] = b;
    }
}

void TmainForm::buildStatusBar()
{
    const int widths[3] = {400, 160, 300};
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(ui_->StatusBar1);
        panels_[i]->setObjectName(QStringLiteral("StatusBar1Panel%1").arg(i));
        panels_[i]->setFixedWidth(widths[i]);
        panels_[i]->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        ui_->StatusBar1->addWidget(panels_[i]);
    }
    panels_[0]->setText(QStringLiteral(" 欢迎使用Sorvik保健养生馆管理系统！"));
}

// Starts the shared SMS state as signed out, with account and password empty. Signature and
// gateway come from the ini file, with the defaults given here as the fallback.
void TmainForm::FormCreate()
{
    SmsState& sms = smsState();
    const ini::IniFile ini(paths::iniFile());
    sms.SmsSignature = ini.readString("dorvex", "sign", QStringLiteral("Sorvik软件"));
    sms.SmsGatewayUrl = ini.readString("dorvex", "url", dbmaker::defaultGatewayUrl());
    sms.SmsStatus = QStringLiteral("未登录");
    sms.SmsAccount.clear();
    sms.SmsPassword.clear();
    sms.SmsBalance = "0";

    const settings::SmsSwitches sw = settings::readSmsSwitches();
    sms.SmsOnConsumption = sw.onConsumption;
    sms.SmsOnTopUp = sw.onTopUp;
    sms.SmsOnAppointment = sw.onAppointment;

    setStripBand(0);
}

void TmainForm::FormShow()
{
    UpdateCommandStates();
}

void TmainForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window; they do not count as an opening of the form.
    if (!e->spontaneous()) FormShow();
}

QWidget* TmainForm::controlOf(const Command& c) const
{
    return findChild<QWidget*>(QString::fromLatin1(c.control));
}

// Exit and help stay available at any time; an Open command needs an opener registered for its
// target.
void TmainForm::UpdateCommandStates()
{
    auto available = [](const Command& c) {
        return c.action != Action::Open || registry::hasOpener(QString::fromLatin1(c.target));
    };
    for (const Command& c : frontdesk::commands()) {
        const bool on = available(c);
        // Menu rows own a QAction and toolbar rows a widget, hence the two searches. A control
        // that is not found is passed over.
        if (c.menu >= 0) {
            if (auto* a = findChild<QAction*>(QString::fromLatin1(c.control))) a->setEnabled(on);
        } else if (QWidget* w = controlOf(c)) {
            w->setEnabled(on);
        }
    }
    for (int k = 0; k < frontdesk::PictureButtonCount; ++k)
        PictureButtons[k]->setEnabled(available(frontdesk::pictureCommand(k)));
}

// The handler name is the key: a slot passes its own name, and the row found with it decides what
// happens. An unknown name does nothing.
void TmainForm::runCommand(const char* handler)
{
    const Command* c = frontdesk::findCommand(QString::fromLatin1(handler));
    if (!c) return;
    switch (c->action) {
    case Action::Exit:
        if (askExit()) leaveProgram();
        break;
    case Action::Help:
        openHelp();
        break;
    case Action::Open:
        ui::guarded([c] {
            // A command without a right skips the check; a refused check ends here, and no window
            // opens.
            if (c->right && !CheckOperatorRight(QString::fromUtf8(c->right))) return;
            registry::open(QString::fromLatin1(c->target));
        });
        break;
    }
}

// Calls the command's own handler slot instead of repeating its work, so a picture button passes
// the same right check as the menu item.
void TmainForm::runPictureButton(int k)
{
    QMetaObject::invokeMethod(this, frontdesk::pictureCommand(k).handler);
}

void TmainForm::openHelp()
{
    const QString manual = paths::programDir() + "readme.htm";
    if (QFileInfo(manual).isFile())
        frontdesk::openUrl(QUrl::fromLocalFile(manual));
    else
        ui::messageBox(QStringLiteral("操作手册不存在！"), ui::MB_ERROR);
}

bool TmainForm::askExit()
{
    return ui::messageBox(QStringLiteral("确定退出本系统吗？"), ui::MB_QUESTION) == ui::ID_OK;
}

// Leaving is final: once asked and answered OK, no later close asks again.
void TmainForm::leaveProgram()
{
    // Set before close(), so that closeEvent accepts at once and neither asks again nor makes a
    // second copy.
    leaving_ = true;
    ExitBackup();
    // The sign-in window has to close as well, because it is the one whose closing ends the
    // program.
    if (forms().LoginForm) forms().LoginForm->close();
    close();
}

// Serves a close from the window frame as well as the one from leaveProgram. With leaving_ set,
// the work is done already; otherwise a refusal keeps the window open, and an OK makes the copy
// before the event is accepted.
void TmainForm::closeEvent(QCloseEvent* e)
{
    if (leaving_) {
        e->accept();
        return;
    }
    if (!askExit()) {
        e->ignore();
        return;
    }
    leaving_ = true;
    ExitBackup();
    e->accept();
    if (forms().LoginForm) forms().LoginForm->close();
}

void TmainForm::ExitBackup()
{
    // The copy is taken from the open connection, which then closes;
    // whatever goes wrong, the program still ends.
    try {
        if (dorvexDMForm && dorvexDMForm->mainADOC.isOpen())
            exitbackup::makeExitBackup(exitbackup::backupRoot(), dorvexDMForm->mainADOC,
                                       paths::readDatabasePassword(), text::today());
    } catch (...) {
    }
    // A separate block, so that after a failed copy the connection is still closed.
    try {
        if (dorvexDMForm) dorvexDMForm->closeDatabase();
    } catch (...) {
    }
}

bool TmainForm::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui_->Image5 && e->type() == QEvent::MouseButtonPress) {
        const QPoint at = static_cast<QMouseEvent*>(e)->position().toPoint();
        Image5MouseDown(at.x(), at.y());
        return true;
    }
    // Resizes before the first LayoutPictureButtons are ignored. The event is not used up here, so
    // the panel still handles it.
    if (watched == ui_->Panel13 && e->type() == QEvent::Resize && laidOut_)
        LayoutPictureButtons();
    return QMainWindow::eventFilter(watched, e);
}

void TmainForm::Image5MouseDown(int x, int y)
{
    // Presses beside the bands, or in a gap between two of them, leave the page as it is. The
    // limits are inclusive: 10 and 176 still count.
    if (x < 10 || x > 176) return;
    for (int band = 0; band < 5; ++band) {
        if (y >= icons::stripBandTop(band) && y <= icons::stripBandBottom(band)) {
            setStripBand(band);
            return;
        }
    }
}

const QPixmap& TmainForm::stripPicture(int band) const
{
    const QPixmap* strips[5] = {&Image11, &Image12, &Image13, &Image14, &Image15};
    // Out-of-range numbers are clamped: -1 gives the first picture and 7 the last.
    return *strips[qBound(0, band, 4)];
}

// Number, highlighted picture and visible page change together here; setting one of them elsewhere
// would put them out of step.
void TmainForm::setStripBand(int band)
{
    stripBand_ = band;
    ui_->Image5->setPixmap(stripPicture(band));
    ui_->PageControl2->setCurrentIndex(band);
}

// Repeats the column rule of buildPages with the measured panel: at a width of 1000 and buttons of
// 162, left = (1000 - 486) / 2 = 257 and right = 581. Just x changes, so the rows keep their
// heights. Setting laidOut_ turns on the re-centring at later resizes.
void TmainForm::LayoutPictureButtons()
{
    laidOut_ = true;
    const int W = ui_->Panel13->width();
    const int w = PictureButtons[0]->width();
    const int left = (W - 3 * w) / 2;
    const int right = left + 2 * w;
    for (int page = 0; page < 4; ++page)
        for (int i = 0; i < PageRunCount[page]; ++i) {
            QAbstractButton* b = PictureButtons[PageRunStart[page] + i];
            b->move(i % 2 ? right : left, b->y());
        }
}

QString TmainForm::panelText(int panel) const
{
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

void TmainForm::setPanelText(int panel, const QString& text)
{
    if (panel >= 0 && panel < 3) panels_[panel]->setText(text);
}

void TmainForm::setCompanyName(const QString& name)
{
    setWindowTitle(frontDeskCaption(name));
    setPanelText(2, QStringLiteral(" 本软件使用单位：") + name);
}

void TmainForm::setOperatorName(const QString& name)
{
    setPanelText(1, QStringLiteral(" 操作人员：") + name);
}

// The handlers of the dispatch table.
void TmainForm::N6Click() { runCommand("N6Click"); }
// The text passed must equal the handler entry in the command table; if they differ, findCommand
// returns null and the click has no effect.
void TmainForm::N8Click() { runCommand("N8Click"); }
void TmainForm::N9Click() { runCommand("N9Click"); }
void TmainForm::N10Click() { runCommand("N10Click"); }
void TmainForm::N11Click() { runCommand("N11Click"); }
void TmainForm::N12Click() { runCommand("N12Click"); }
void TmainForm::N13Click() { runCommand("N13Click"); }
void TmainForm::N14Click() { runCommand("N14Click"); }
void TmainForm::N15Click() { runCommand("N15Click"); }
void TmainForm::N16Click() { runCommand("N16Click"); }
void TmainForm::N17Click() { runCommand("N17Click"); }
void TmainForm::N18Click() { runCommand("N18Click"); }
void TmainForm::N19Click() { runCommand("N19Click"); }
void TmainForm::N20Click() { runCommand("N20Click"); }
void TmainForm::N21Click() { runCommand("N21Click"); }
void TmainForm::N22Click() { runCommand("N22Click"); }
void TmainForm::N23Click() { runCommand("N23Click"); }
void TmainForm::N24Click() { runCommand("N24Click"); }
void TmainForm::N25Click() { runCommand("N25Click"); }
void TmainForm::N26Click() { runCommand("N26Click"); }
void TmainForm::N27Click() { runCommand("N27Click"); }
void TmainForm::N28Click() { runCommand("N28Click"); }
void TmainForm::N29Click() { runCommand("N29Click"); }
void TmainForm::N30Click() { runCommand("N30Click"); }
void TmainForm::N31Click() { runCommand("N31Click"); }
void TmainForm::N32Click() { runCommand("N32Click"); }
void TmainForm::N33Click() { runCommand("N33Click"); }
void TmainForm::N34Click() { runCommand("N34Click"); }
void TmainForm::N35Click() { runCommand("N35Click"); }
void TmainForm::N36Click() { runCommand("N36Click"); }
void TmainForm::N37Click() { runCommand("N37Click"); }
void TmainForm::N38Click() { runCommand("N38Click"); }
void TmainForm::N39Click() { runCommand("N39Click"); }
void TmainForm::N40Click() { runCommand("N40Click"); }
void TmainForm::N41Click() { runCommand("N41Click"); }
void TmainForm::N42Click() { runCommand("N42Click"); }
void TmainForm::N44Click() { runCommand("N44Click"); }
void TmainForm::SpeedButton23Click() { runCommand("SpeedButton23Click"); }
void TmainForm::SpeedButton24Click() { runCommand("SpeedButton24Click"); }
void TmainForm::SpeedButton25Click() { runCommand("SpeedButton25Click"); }
void TmainForm::SpeedButton26Click() { runCommand("SpeedButton26Click"); }
void TmainForm::SpeedButton27Click() { runCommand("SpeedButton27Click"); }
void TmainForm::SpeedButton28Click() { runCommand("SpeedButton28Click"); }
void TmainForm::SpeedButton29Click() { runCommand("SpeedButton29Click"); }
void TmainForm::SpeedButton30Click() { runCommand("SpeedButton30Click"); }
void TmainForm::SpeedButton31Click() { runCommand("SpeedButton31Click"); }
// The number passed is the button's own number less 32, the reverse of the naming in buildPages:
// SpeedButton59 runs 27, the last entry.
void TmainForm::SpeedButton32Click() { runPictureButton(0); }
void TmainForm::SpeedButton33Click() { runPictureButton(1); }
void TmainForm::SpeedButton34Click() { runPictureButton(2); }
void TmainForm::SpeedButton35Click() { runPictureButton(3); }
void TmainForm::SpeedButton36Click() { runPictureButton(4); }
void TmainForm::SpeedButton37Click() { runPictureButton(5); }
void TmainForm::SpeedButton38Click() { runPictureButton(6); }
void TmainForm::SpeedButton39Click() { runPictureButton(7); }
void TmainForm::SpeedButton40Click() { runPictureButton(8); }
void TmainForm::SpeedButton41Click() { runPictureButton(9); }
void TmainForm::SpeedButton42Click() { runPictureButton(10); }
void TmainForm::SpeedButton43Click() { runPictureButton(11); }
void TmainForm::SpeedButton44Click() { runPictureButton(12); }
void TmainForm::SpeedButton45Click() { runPictureButton(13); }
void TmainForm::SpeedButton46Click() { runPictureButton(14); }
void TmainForm::SpeedButton47Click() { runPictureButton(15); }
void TmainForm::SpeedButton48Click() { runPictureButton(16); }
void TmainForm::SpeedButton49Click() { runPictureButton(17); }
void TmainForm::SpeedButton50Click() { runPictureButton(18); }
void TmainForm::SpeedButton51Click() { runPictureButton(19); }
void TmainForm::SpeedButton52Click() { runPictureButton(20); }
void TmainForm::SpeedButton53Click() { runPictureButton(21); }
void TmainForm::SpeedButton54Click() { runPictureButton(22); }
void TmainForm::SpeedButton55Click() { runPictureButton(23); }
void TmainForm::SpeedButton56Click() { runPictureButton(24); }
void TmainForm::SpeedButton57Click() { runPictureButton(25); }
void TmainForm::SpeedButton58Click() { runPictureButton(26); }
void TmainForm::SpeedButton59Click() { runPictureButton(27); }
