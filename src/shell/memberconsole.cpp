/*
 * Shows one member at a time: summary labels, note, photo and ledgers, in grids bound to the
 * shared data module's cursors. The card box, the search list and the entry published for other
 * windows all end in LoadConsoleMember, which reads the member first, then fills the labels and
 * photo and reopens the grids for that card. Label11 holds the current card number; the command
 * buttons and the saving of the note read it from there. Buttons run through the Commands table,
 * which names the right to check and the opener to call. Without a data module the database work
 * is skipped.
 */
#include "shell/memberconsole.h"
#include "shell/data/consolemember.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/data/ledgers.h"
#include "core/registry.h"
#include "core/rights.h"
#include "core/services.h"
#include "members/photo.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>
#include <QHelpEvent>
#include <QVBoxLayout>

#include "ui_memberconsole.h"

namespace {
// The card number that stands for customers without a card; its member row still supplies a
// consumption total and a note.
const QString WalkInCard = QStringLiteral("00000");

// The console's commands that open another window: the right checked
// first (none when empty), then the opener registered for the class.
struct Command {
    const char* control;
    const char* right;
    const char* opener;
};
// The control is the object name on the form, by which UpdateCommandStates finds the button or
// action. Two controls may share an opener, as SpeedButton8 and N46 do, and the part after a dot
// belongs to the registered name.
const Command Commands[] = {
    {"SpeedButton3", "添加会员", "ThyxxsForm.add"},
    {"SpeedButton4", "修改会员", "ThyxxsForm.edit"},
    {"SpeedButton6", "添加消费", "TtjxfForm"},
    {"SpeedButton7", "解挂", "TgdForm"},
    {"SpeedButton8", "还款", "ThkForm"},
    {"N46", "还款", "ThkForm"},
    {"N48", "", "TxfdjreportForm"},
    {"SpeedButton10", "会员交费", "ThyczForm"},
    {"SpeedButton11", "套餐续费", "TtcxfForm"},
    {"SpeedButton12", "", "ThyjfhzreportForm"},
    {"SpeedButton9", "", "ThytcmxreportForm"},
    {"SpeedButton14", "增加兑换积分", "TdhjfForm"},
    // The undo of a redemption has no window of its own.
    {"SpeedButton15", "删除兑换积分", "TdhjfForm.undo"},
    {"SpeedButton16", "", "ThyyebdreportForm"},
    {"SpeedButton19", "", "ThybztxreportForm"},
};

const Command* commandOf(const QString& control)
{
    for (const Command& c : Commands)
        if (control == QLatin1String(c.control)) return &c;
    return nullptr;
}

// Column widths of the grids after every opening; Hidden for the card
// number that leads each ledger.
const QList<int> BillWidths{86, 90, 70, 70, 60, 60, 60, 60, 60, 60, 70, 70, 70, 70, 120};
const QList<int> LineWidths{60, 80, 50, 60, 60, 50, 70};
// Widths go by column position: the first entry is for the first field shown in the grid. When a
// query's columns change, its list here must change too.
const QList<int> PaymentWidths{ui::Hidden, 120, 70, 70, 70, 70, 70, 70, 70, 60, 60, 60, 60, 60, 60, 70, 70, 200};
const QList<int> PackageWidths{100, 160, 100, 100, 100, 300};
const QList<int> PointsWidths{ui::Hidden, 120, 100, 90, 90, 90, 90, 300};
const QList<int> BalanceWidths{ui::Hidden, 120, 80, 90, 70, 70, 70, 70, 90, 90, 70, 200};
const QList<int> SearchWidths{70, 70, 50, 70, 70, 90, 200};
const QStringList SearchColumns{QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                                QStringLiteral("联系电话"), QStringLiteral("备注")};

// Dereferences without a check, so callers need a data module: they run inside guarded or test for
// it first.
TdorvexDMForm& dm() { return *dorvexDMForm; }
bool databaseOpen() { return dorvexDMForm && dorvexDMForm->mainADOC.isOpen(); }

// The handler guard; without a data module (a console made before
// start-up) there is nothing to do.
template <class F> void guarded(F&& f)
{
    if (dorvexDMForm) ui::guarded(std::forward<F>(f));
}

QPixmap placeholderPicture()
{
    QPixmap pm(120, 150);
    pm.fill(QColor(236, 240, 246));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 200, 215));
    p.drawEllipse(QRectF(38, 28, 44, 48));
    QPainterPath body;
    body.moveTo(18, 150);
    body.cubicTo(18, 100, 40, 86, 60, 86);
    body.cubicTo(80, 86, 102, 100, 102, 150);
    body.closeSubpath();
    p.drawPath(body);
    return pm;
}

// One line per row: a long date is cut at the column's edge.
void setUpGrid(ui::DataGrid* g, db::DataSet* ds)
{
    g->setRowSelect(true);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    if (ds) g->setDataSet(ds);
}
} // namespace

// build comes first, since the later steps touch its widgets. ClearMemberPanel(false) leaves the
// member buttons and the check box alone, so both are set here before it. Openers may still be
// unregistered at this point; showEvent updates the commands again.
TmemberConsole::TmemberConsole(QWidget* parent) : QWidget(parent), ui_(std::make_unique<Ui::TmemberConsole>())
{
    setObjectName("memberConsole");
    build();
    // The empty console of the front desk's creation.
    ui_->ComboBox1->setCurrentIndex(0);
    setMemberButtonsVisible(true);
    ui_->CheckBox1->setChecked(false);
    guarded([&] { ClearMemberPanel(false); });
    ui_->Panel11->hide();
    ui_->PageControl1->setCurrentIndex(0);
    UpdateCommandStates();
}

// Stands here because unique_ptr needs the complete Ui class, which ui_memberconsole.h supplies.
TmemberConsole::~TmemberConsole() = default;

// ---------------------------------------------------------------- layout

namespace {
// A summary value too long for its place is cut on screen; its tooltip
// shows it whole, whoever wrote it.
class FullTextTip : public QObject {
public:
    // The label is the parent as well as the watched object, so the tip is deleted together with
    // it and label_ does not outlive its target.
    explicit FullTextTip(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }
protected:
    // The text is read when the tip is asked for, so it follows each change of the label. Other
    // events pass on; a tooltip event stops here, so the widget's own tooltip does not appear as
    // well.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip) return false;
        if (label_->text().isEmpty()) QToolTip::hideText();
        else QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), label_->text(), label_);
        return true;
    }
private:
    QLabel* label_;
};
}

void TmemberConsole::build()
{
    ui_->setupUi(this);

    ui_->Image1->setPixmap(placeholderPicture());
    ui_->Image1->installEventFilter(this);
    ui_->Image2->installEventFilter(this);
    for (QLabel* v : {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15, ui_->Label16, ui_->Label17, ui_->Label18, ui_->Label19})
        new FullTextTip(v);
    // A second filter on labels that have a FullTextTip already. Qt calls the filter installed
    // last first, so the console sees the clicks, and its eventFilter lets tooltip events go on to
    // the tip.
    for (QLabel* v : {ui_->Label15, ui_->Label16, ui_->Label18}) v->installEventFilter(this);

    // Without a data module the grids are built with null data sets, which setUpGrid leaves
    // unbound.
    const bool open = dorvexDMForm != nullptr;
    const std::pair<ui::DataGrid*, db::DataSet*> grids[] = {
        {ui_->DBGrid1, open ? &dm().ADOQ_mainhyxf : nullptr}, {ui_->DBGrid2, open ? &dm().ADOQ_mainxfmx : nullptr},
        {ui_->DBGrid3, open ? &dm().ADOQ_mainhyjf : nullptr}, {ui_->DBGrid6, open ? &dm().ADOQ_maintcmx : nullptr},
        {ui_->DBGrid4, open ? &dm().ADOQ_mainjfgl : nullptr}, {ui_->DBGrid5, open ? &dm().ADOQ_mainyebd : nullptr},
        {ui_->DBGrid7, open ? &dm().ADODS_xfhy : nullptr}};
    for (const auto& [grid, ds] : grids) setUpGrid(grid, ds);
    ui_->Splitter1->setStretchFactor(0, 1);
    ui_->Splitter1->setStretchFactor(1, 0);
    ui_->Splitter1->setSizes({450, 350});
    // The search list lies over the console, outside its layout.
    ui_->Panel11->raise();

    connect(ui_->Edit1, &QLineEdit::returnPressed, this, &TmemberConsole::Edit1KeyPress);
    connect(ui_->SpeedButton1, &QToolButton::clicked, this, &TmemberConsole::SpeedButton1Click);
    connect(ui_->SpeedButton2, &QToolButton::clicked, this, &TmemberConsole::SpeedButton2Click);
    connect(ui_->SpeedButton3, &QToolButton::clicked, this, &TmemberConsole::SpeedButton3Click);
    connect(ui_->SpeedButton4, &QToolButton::clicked, this, &TmemberConsole::SpeedButton4Click);
    connect(ui_->SpeedButton5, &QToolButton::clicked, this, &TmemberConsole::SpeedButton5Click);

    // A scrolling view reports this position in viewport coordinates, so the viewport does the
    // mapping; mapping through the grid itself would shift the menu by the size of the headers.
    connect(ui_->DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { ui_->PopupMenu1->popup(ui_->DBGrid1->viewport()->mapToGlobal(at)); });
    connect(ui_->SpeedButton6, &QToolButton::clicked, this, &TmemberConsole::SpeedButton6Click);
    connect(ui_->SpeedButton7, &QToolButton::clicked, this, &TmemberConsole::SpeedButton7Click);
    connect(ui_->SpeedButton8, &QToolButton::clicked, this, &TmemberConsole::SpeedButton8Click);
    connect(ui_->N46, &QAction::triggered, this, &TmemberConsole::N46Click);
    connect(ui_->N48, &QAction::triggered, this, &TmemberConsole::N48Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, &TmemberConsole::DBGrid1CellClick);

    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, &TmemberConsole::ComboBox1Change);
    connect(ui_->SpeedButton10, &QToolButton::clicked, this, &TmemberConsole::SpeedButton10Click);
    connect(ui_->SpeedButton11, &QToolButton::clicked, this, &TmemberConsole::SpeedButton11Click);
    connect(ui_->SpeedButton12, &QToolButton::clicked, this, &TmemberConsole::SpeedButton12Click);

    connect(ui_->SpeedButton9, &QToolButton::clicked, this, &TmemberConsole::SpeedButton9Click);

    connect(ui_->SpeedButton14, &QToolButton::clicked, this, &TmemberConsole::SpeedButton14Click);
    connect(ui_->SpeedButton15, &QToolButton::clicked, this, &TmemberConsole::SpeedButton15Click);
    // Also when the box is cleared by the reset of the panel.
    connect(ui_->CheckBox1, &QCheckBox::toggled, this, &TmemberConsole::CheckBox1Click);

    connect(ui_->SpeedButton16, &QToolButton::clicked, this, &TmemberConsole::SpeedButton16Click);

    connect(ui_->SpeedButton18, &QToolButton::clicked, this, &TmemberConsole::SpeedButton18Click);
    connect(ui_->SpeedButton19, &QToolButton::clicked, this, &TmemberConsole::SpeedButton19Click);

    connect(ui_->Edit2, &QLineEdit::textChanged, this, &TmemberConsole::Edit2Change);
    connect(ui_->SpeedButton21, &QToolButton::clicked, this, &TmemberConsole::SpeedButton21Click);
    connect(ui_->SpeedButton22, &QToolButton::clicked, this, &TmemberConsole::SpeedButton22Click);
    connect(ui_->DBGrid7, &ui::DataGrid::cellDoubleClicked, this, &TmemberConsole::DBGrid7DblClick);
}

void TmemberConsole::layoutGrid(ui::DataGrid* grid)
{
    // The lists are found by the grid's object name, so a grid renamed on the form gets no widths
    // from here, without a message. The hash stores pointers to the lists above, which live as
    // long as the program.
    static const QHash<QString, const QList<int>*> widths{
        {"DBGrid1", &BillWidths},   {"DBGrid2", &LineWidths},   {"DBGrid3", &PaymentWidths},
        {"DBGrid6", &PackageWidths}, {"DBGrid4", &PointsWidths}, {"DBGrid5", &BalanceWidths},
        {"DBGrid7", &SearchWidths}};
    if (const QList<int>* w = widths.value(grid->objectName())) ui::LayoutGridColumns(grid, *w);
    // The bill number and the date are read whole at the counter: the
    // widths above were made for another font.
    if (grid == ui_->DBGrid1) ui::WidenColumnsToText(grid);
}

void TmemberConsole::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    ui_->Panel11->raise();
}

void TmemberConsole::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Openers registered since the console was made enable their buttons here.
    UpdateCommandStates();
}

bool TmemberConsole::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == ui_->Label15) Label15Click();
        else if (watched == ui_->Label16) Label16Click();
        else if (watched == ui_->Label18) Label18Click();
    }
    // The photo lies over the placeholder; either takes the double-click,
    // which then finds out whether there is a photo.
    if (e->type() == QEvent::MouseButtonDblClick && (watched == ui_->Image2 || watched == ui_->Image1)) {
        Image2DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

QLabel* TmemberConsole::labelNamed(const QString& name) const
{
    // These are the labels that can be read or set by name from outside; for another name label()
    // gives an empty text and setLabel() does nothing.
    QLabel* const all[] = {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15, ui_->Label16,
                           ui_->Label17, ui_->Label18, ui_->Label19, ui_->Label20, ui_->Label22};
    for (QLabel* l : all)
        if (l->objectName() == name) return l;
    return nullptr;
}

QString TmemberConsole::note() const { return ui_->Memo1->toPlainText(); }

QString TmemberConsole::label(const QString& name) const
{
    const QLabel* l = labelNamed(name);
    return l ? l->text() : QString();
}

void TmemberConsole::setLabel(const QString& name, const QString& text)
{
    if (QLabel* l = labelNamed(name)) l->setText(text);
}

// ---------------------------------------------------------------- commands

void TmemberConsole::UpdateCommandStates()
{
    for (const Command& c : Commands) {
        const bool can = registry::hasOpener(QLatin1String(c.opener));
        // N46 and N48 are menu actions, not widgets, so the first search misses them and the
        // second one finds them.
        if (auto* w = findChild<QWidget*>(QLatin1String(c.control))) w->setEnabled(can);
        else if (auto* a = findChild<QAction*>(QLatin1String(c.control))) a->setEnabled(can);
    }
}

// An empty right means no check, and a refused one ends the command before the window opens. With
// no member shown, Label11 is empty and the opener receives an empty card number.
void TmemberConsole::runCommand(const char* control)
{
    const Command* c = commandOf(QLatin1String(control));
    if (!c) return;
    guarded([&] {
        if (*c->right && !CheckOperatorRight(QString::fromUtf8(c->right))) return;
        // The window opened is told the member shown here.
        registry::open(QLatin1String(c->opener), ui_->Label11->text());
    });
}

// The literal has to match the control column of Commands; otherwise commandOf returns null and
// the click does nothing.
void TmemberConsole::SpeedButton3Click() { runCommand("SpeedButton3"); }
void TmemberConsole::SpeedButton4Click() { runCommand("SpeedButton4"); }
void TmemberConsole::SpeedButton6Click() { runCommand("SpeedButton6"); }
void TmemberConsole::SpeedButton7Click() { runCommand("SpeedButton7"); }
void TmemberConsole::SpeedButton8Click() { runCommand("SpeedButton8"); }
void TmemberConsole::SpeedButton9Click() { runCommand("SpeedButton9"); }
void TmemberConsole::SpeedButton10Click() { runCommand("SpeedButton10"); }
void TmemberConsole::SpeedButton11Click() { runCommand("SpeedButton11"); }
void TmemberConsole::SpeedButton12Click() { runCommand("SpeedButton12"); }
void TmemberConsole::SpeedButton14Click() { runCommand("SpeedButton14"); }
void TmemberConsole::SpeedButton15Click() { runCommand("SpeedButton15"); }
void TmemberConsole::SpeedButton16Click() { runCommand("SpeedButton16"); }
void TmemberConsole::SpeedButton19Click() { runCommand("SpeedButton19"); }
void TmemberConsole::N46Click() { runCommand("N46"); }
void TmemberConsole::N48Click() { runCommand("N48"); }

// ---------------------------------------------------------------- loading

void TmemberConsole::Edit1KeyPress()
{
    const QString k = text::trimmed(ui_->Edit1->text());
    if (k.isEmpty()) return;
    guarded([&] {
        // An unknown card changes nothing else on the console: the member shown before stays.
        // Found or not, the box is emptied and focused, ready for the next card.
        if (!LoadConsoleMember(k, Origin::CardBox)) {
            ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
            ui_->Edit1->clear();
            ui_->Edit1->setFocus();
            return;
        }
        ui_->Edit1->clear();
        ui_->Edit1->setFocus();
    });
}

// Entry for other windows, published through fillConsoleEntries. An unknown card gives no message
// here and leaves the console as it is, and Origin::Dialog keeps the member buttons as visible or
// hidden as they were.
void TmemberConsole::LoadMemberByCard(const QString& cardNo)
{
    const QString k = text::trimmed(cardNo);
    if (k.isEmpty() || !databaseOpen()) return;
    guarded([&] { LoadConsoleMember(k, Origin::Dialog); });
}

// Returns false before touching a widget when the card is unknown; callers put the guard around
// it. The origin changes two things: a Dialog load leaves the button visibility alone, and a
// SearchPanel load closes the list at the end.
bool TmemberConsole::LoadConsoleMember(const QString& cardNo, Origin origin)
{
    // The member's own row, read here: the shared cursors stay as their
    // users left them.
    const std::optional<console::MemberSummary> m = console::readMember(dm().mainADOC, cardNo);
    if (!m) return false;
    // The stored spelling of the card number: the look-up ignores Latin
    // case, and every row written for this member must carry the key as
    // stored.
    const QString card = m->card;
    ui_->Label11->setText(card);
    ui_->Label12->setText(m->name);
    ui_->Label13->setText(m->type);
    ui_->Label14->setText(m->birthday);
    ui_->Label15->setText(console::balanceText(m->paidTotal));
    ui_->Label16->setText(console::balanceText(m->balance));
    ui_->Label17->setText(m->phone);
    ui_->Label18->setText(console::pointsLabelText(m->points));
    ui_->Label19->setText(console::adviserText(m->adviser));
    ui_->Label20->setText(console::consumptionTotalText(m->consumed));
    ui_->Memo1->setPlainText(m->note);

    // Card 00000 hides the payment, package and points buttons; another card shows them.
    if (origin != Origin::Dialog) setMemberButtonsVisible(card != WalkInCard);

    ui_->Label22->setText(console::debtNoticeText(ledgers::memberDebt(dm().mainADOC, card)));

    // Must come before the look-up: it empties the photo path, so a member without a photo row
    // does not inherit the former member's picture.
    showPlaceholder();
    db::DataSet& photos = dm().ADOQ_hyzp;
    photos.close();
    photos.setParam("hykh", card);
    photos.open();
    if (!photos.isEmpty()) MemberPhotoPath = photos.asString("照片路径");
    photos.close();
    // The picture replaces the placeholder if the path is set, the file exists and it can be
    // decoded. A path whose file is missing or unreadable is kept all the same, and a double-click
    // hands it to the viewer.
    if (!MemberPhotoPath.isEmpty() && QFileInfo::exists(MemberPhotoPath)) {
        const QPixmap pm(MemberPhotoPath);
        if (!pm.isNull()) {
            ui_->Image2->setPixmap(pm);
            ui_->Image2->show();
            ui_->Image1->hide();
        }
    }

    ReopenMemberGrids(card);
    if (origin == Origin::SearchPanel) closeSearchList();
    return true;
}

// Keeps three things in step: an empty path, a hidden photo and a visible placeholder.
void TmemberConsole::showPlaceholder()
{
    MemberPhotoPath.clear();
    ui_->Image2->clear();
    ui_->Image2->hide();
    ui_->Image1->show();
}

void TmemberConsole::setMemberButtonsVisible(bool on)
{
    for (QToolButton* b : {ui_->SpeedButton10, ui_->SpeedButton11, ui_->SpeedButton14, ui_->SpeedButton15}) b->setVisible(on);
}

void TmemberConsole::ReopenMemberGrids(const QString& cardNo)
{
    openMemberGrids(cardNo);
}

void TmemberConsole::openMemberGrids(const QVariant& cardNo)
{
    if (!databaseOpen()) return;
    const std::pair<db::DataSet*, ui::DataGrid*> grids[] = {
        {&dm().ADOQ_mainhyxf, ui_->DBGrid1}, {&dm().ADOQ_mainhyjf, ui_->DBGrid3}, {&dm().ADOQ_maintcmx, ui_->DBGrid6},
        {&dm().ADOQ_mainjfgl, ui_->DBGrid4}, {&dm().ADOQ_mainyebd, ui_->DBGrid5}};
    for (const auto& [ds, grid] : grids) {
        // The new key takes effect with the reopening, and the columns are laid out after it, when
        // the grid has its fields.
        ds->close();
        ds->setParam("hykh", cardNo);
        ds->open();
        layoutGrid(grid);
    }
    // Last, because the lines follow the current row of the bills opened in the loop.
    openLines();
}

void TmemberConsole::openLines()
{
    // The newest bill is the current row right after opening; without a
    // bill the lines open on a null key, which no bill number equals.
    db::DataSet& bills = dm().ADOQ_mainhyxf;
    db::DataSet& lines = dm().ADOQ_mainxfmx;
    // A closed or empty set, or one without a current row, counts as no bill, so the lines go
    // blank instead of keeping those of an earlier bill.
    const bool current = bills.isOpen() && !bills.isEmpty() && bills.recNo() >= 0;
    lines.close();
    lines.setParam("xfdh", current ? bills.value("消费单号") : QVariant());
    lines.open();
    layoutGrid(ui_->DBGrid2);
}

// Switches to the walk-in customer. Name, type and birthday are fixed texts and the amounts are
// zero; the row read supplies just the consumption total and the note. The member buttons are
// hidden, as LoadConsoleMember does when this card is typed in.
void TmemberConsole::SpeedButton2Click()
{
    guarded([&] {
        closeSearchList();
        setMemberButtonsVisible(false);
        const std::optional<console::MemberSummary> walkIn = console::readMember(dm().mainADOC, WalkInCard);
        if (!walkIn) return;
        ui_->Label11->setText(WalkInCard);
        ui_->Label12->setText(QStringLiteral("散客"));
        ui_->Label13->setText(QStringLiteral("无"));
        ui_->Label14->setText(QStringLiteral("00-00"));
        ui_->Label15->setText(console::balanceText(0));
        ui_->Label16->setText(console::balanceText(0));
        ui_->Label17->clear();
        ui_->Label18->setText(console::pointsLabelText(0));
        ui_->Label19->setText(console::adviserText(QString()));
        ui_->Label20->setText(console::consumptionTotalText(walkIn->consumed));
        ui_->Memo1->setPlainText(walkIn->note);
        ui_->Label22->clear();
        showPlaceholder();
        ReopenMemberGrids(WalkInCard);
    });
}

// Empties the panel; with Label11 blank, saving a note does nothing until a member is loaded. The
// flag also brings back the member buttons and unticks the redemption box, whose toggled signal,
// if it was ticked, takes the filter off the points before they are reopened. With false, both
// stay as they are.
void TmemberConsole::ClearMemberPanel(bool showMemberButtons)
{
    showPlaceholder();
    for (QLabel* l : {ui_->Label11, ui_->Label12, ui_->Label13, ui_->Label14, ui_->Label15, ui_->Label16, ui_->Label17, ui_->Label18, ui_->Label19}) l->clear();
    ui_->Label20->setText(console::emptyConsumptionTotalText());
    ui_->Label22->clear();
    ui_->Edit1->clear();
    ui_->Memo1->clear();
    if (showMemberButtons) {
        setMemberButtonsVisible(true);
        ui_->CheckBox1->setChecked(false);
    }
    // No member: a null key, which no stored card number equals.
    openMemberGrids(QVariant());
}

void TmemberConsole::SpeedButton5Click()
{
    guarded([&] { ClearMemberPanel(false); });
}

// ---------------------------------------------------------------- search

void TmemberConsole::Edit2Change()
{
    guarded([&] { ui::ApplyTextFilter(dm().ADODS_xfhy, SearchColumns, ui_->Edit2); });
}

void TmemberConsole::SpeedButton1Click()
{
    guarded([&] {
        db::DataSet& list = dm().ADODS_xfhy;
        list.close();
        list.open();
        ui::PrepareTextFilter(list, SearchColumns);
        layoutGrid(ui_->DBGrid7);
        {
            // A box that is already empty would send no signal when cleared, and a filled one
            // would filter at once. Blocking the signal and calling Edit2Change afterwards applies
            // the filter exactly once in both cases.
            const QSignalBlocker quiet(ui_->Edit2);
            ui_->Edit2->clear();
        }
        Edit2Change();
        ui_->Panel11->show();
        ui_->Panel11->raise();
        ui_->Edit2->setFocus();
    });
}

// Takes the filter off before closing, so the next opening of the list does not start with the old
// search.
void TmemberConsole::closeSearchList()
{
    db::DataSet& list = dm().ADODS_xfhy;
    list.setFiltered(false);
    list.setFilter({});
    list.close();
    ui_->Panel11->hide();
}

void TmemberConsole::SpeedButton21Click()
{
    guarded([&] {
        db::DataSet& list = dm().ADODS_xfhy;
        if (!list.isOpen() || list.isEmpty() || list.recNo() < 0) return;
        // When the member is no longer found, the result is false and the list stays open for
        // another choice.
        LoadConsoleMember(list.asString("会员卡号"), Origin::SearchPanel);
    });
}

void TmemberConsole::DBGrid7DblClick() { SpeedButton21Click(); }

void TmemberConsole::SpeedButton22Click()
{
    guarded([&] { closeSearchList(); });
}

// ---------------------------------------------------------------- tabs

void TmemberConsole::DBGrid1CellClick()
{
    // Relies on the click having made its row the current record, from which openLines takes the
    // bill number.
    guarded([&] { openLines(); });
}

void TmemberConsole::ComboBox1Change()
{
    if (!dorvexDMForm) return;
    db::DataSet& payments = dm().ADOQ_mainhyjf;
    // The old filter goes off first, so index 0, or -1 for no selection, returns below with the
    // payments of every kind showing.
    payments.setFiltered(false);
    if (ui_->ComboBox1->currentIndex() <= 0) return;
    const QString kind = ui_->ComboBox1->currentText();
    // The kind is captured by value because the filter outlives this call. A row in which the
    // field is missing fails the test and is hidden.
    payments.setFilter([kind](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("交费类型"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == kind;
    });
    payments.setFiltered(true);
}

// Ticked, the points ledger shows redemptions alone; unticked, the method returns after switching
// the filter off, so the whole ledger is back.
void TmemberConsole::CheckBox1Click()
{
    if (!dorvexDMForm) return;
    db::DataSet& points = dm().ADOQ_mainjfgl;
    points.setFiltered(false);
    if (!ui_->CheckBox1->isChecked()) return;
    points.setFilter([](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("变动类型"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == ledgers::PointsRedemption;
    });
    points.setFiltered(true);
}

void TmemberConsole::SpeedButton18Click()
{
    const QString card = ui_->Label11->text();
    if (card.isEmpty()) return;
    guarded([&] {
        // The card is the one on display, not one typed into the card box meanwhile. An emptied
        // note is passed on as well, which is how a note is removed.
        const int written = console::saveNote(dm().mainADOC, card, text::trimmed(ui_->Memo1->toPlainText()));
        // A member deleted meanwhile has no row to take the note.
        if (written > 0) ui::messageBox(QStringLiteral("备注信息保存成功！"), ui::MB_EXCLAMATION);
        else ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
    });
}

// A click on a summary figure turns to its ledger by tab number; moving a tab of PageControl1 on
// the form means changing the numbers here.
void TmemberConsole::Label15Click() { ui_->PageControl1->setCurrentIndex(1); }
void TmemberConsole::Label16Click() { ui_->PageControl1->setCurrentIndex(4); }
void TmemberConsole::Label18Click() { ui_->PageControl1->setCurrentIndex(3); }

void TmemberConsole::Image2DblClick()
{
    // The viewer says "该会员照片不存在！" itself when there is no file.
    members::showEnlargedPhoto(MemberPhotoPath, QStringLiteral("该会员照片不存在！"));
}

// ---------------------------------------------------------------- creation

QStringList consoleOpeners()
{
    // Lists each opener once, in table order: the 15 rows give 14 names, because ThkForm serves
    // two controls.
    QStringList names;
    for (const Command& c : Commands)
        if (!names.contains(QLatin1String(c.opener))) names << QLatin1String(c.opener);
    return names;
}

TmemberConsole* createMemberConsole(QWidget* page)
{
    // The page becomes the parent and so the owner; callers get the pointer for use, not for
    // deletion.
    auto* console = new TmemberConsole(page);
    QLayout* l = page->layout();
    if (!l) {
        l = new QVBoxLayout(page);
        // The page draws its own frame a few pixels inside its edge.
        l->setContentsMargins(5, 7, 5, 5);
    }
    l->addWidget(console);
    return console;
}

void fillConsoleEntries(TmemberConsole* console)
{
    // The entries may be called after the console is gone. Each holds its own QPointer, which
    // turns null when the console is destroyed; the entry then answers with an empty text or does
    // nothing.
    QPointer<TmemberConsole> c(console);
    services::Entries& e = services::entries();
    e.consoleLabel = [c](const QString& name) { return c ? c->label(name) : QString(); };
    e.setConsoleLabel = [c](const QString& name, const QString& text) {
        if (c) c->setLabel(name, text);
    };
    e.loadConsoleMember = [c](const QString& card) {
        if (c) c->LoadMemberByCard(card);
    };
    e.reopenMemberGrids = [c](const QString& card) {
        if (c) c->ReopenMemberGrids(card);
    };
    e.clearMemberPanel = [c](bool showButtons) {
        if (c) c->ClearMemberPanel(showButtons);
    };
    e.consoleNote = [c] { return c ? c->note() : QString(); };
}
