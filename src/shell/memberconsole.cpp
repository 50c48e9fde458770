#include "shell/memberconsole.h"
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
const QString WalkInCard = QStringLiteral("00000");

// The console's commands that open another window: the right checked
// first (none when empty), then the opener registered for the class.
struct Command {
    const char* control;
    const char* right;
    const char* opener;
};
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
const QList<int> PaymentWidths{ui::Hidden, 120, 70, 70, 70, 70, 70, 70, 70, 60, 60, 60, 60, 60, 60, 70, 70, 200};
const QList<int> PackageWidths{100, 160, 100, 100, 100, 300};
const QList<int> PointsWidths{ui::Hidden, 120, 100, 90, 90, 90, 90, 300};
const QList<int> BalanceWidths{ui::Hidden, 120, 80, 90, 70, 70, 70, 70, 90, 90, 70, 200};
const QList<int> SearchWidths{70, 70, 50, 70, 70, 90, 200};
const QStringList SearchColumns{QStringLiteral("会员卡号"), QStringLiteral("会员姓名"), QStringLiteral("会员类型"),
                                QStringLiteral("联系电话"), QStringLiteral("备注")};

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

TmemberConsole::TmemberConsole(QWidget* parent) : QWidget(parent)
{
    setObjectName("memberConsole");
    build();
    // The empty console of the front desk's creation.
    ComboBox1->setCurrentIndex(0);
    setMemberButtonsVisible(true);
    CheckBox1->setChecked(false);
    guarded([&] { ClearMemberPanel(false); });
    Panel11->hide();
    PageControl1->setCurrentIndex(0);
    UpdateCommandStates();
}

TmemberConsole::~TmemberConsole() = default;

// ---------------------------------------------------------------- layout

namespace {
// A summary value too long for its place is cut on screen; its tooltip
// shows it whole, whoever wrote it.
class FullTextTip : public QObject {
public:
    explicit FullTextTip(QLabel* label) : QObject(label), label_(label) { label->installEventFilter(this); }
protected:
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
    Ui::TmemberConsole form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    SpeedButton1 = form.SpeedButton1;
    SpeedButton2 = form.SpeedButton2;
    SpeedButton3 = form.SpeedButton3;
    SpeedButton4 = form.SpeedButton4;
    SpeedButton5 = form.SpeedButton5;
    Label11 = form.Label11;
    Label12 = form.Label12;
    Label13 = form.Label13;
    Label14 = form.Label14;
    Label15 = form.Label15;
    Label16 = form.Label16;
    Label17 = form.Label17;
    Label18 = form.Label18;
    Label19 = form.Label19;
    Label20 = form.Label20;
    Label22 = form.Label22;
    Image1 = form.Image1;
    Image2 = form.Image2;
    PageControl1 = form.PageControl1;
    SpeedButton6 = form.SpeedButton6;
    SpeedButton7 = form.SpeedButton7;
    SpeedButton8 = form.SpeedButton8;
    DBGrid1 = form.DBGrid1;
    DBGrid2 = form.DBGrid2;
    PopupMenu1 = form.PopupMenu1;
    N46 = form.N46;
    N48 = form.N48;
    ComboBox1 = form.ComboBox1;
    SpeedButton10 = form.SpeedButton10;
    SpeedButton11 = form.SpeedButton11;
    SpeedButton12 = form.SpeedButton12;
    DBGrid3 = form.DBGrid3;
    SpeedButton9 = form.SpeedButton9;
    DBGrid6 = form.DBGrid6;
    SpeedButton14 = form.SpeedButton14;
    SpeedButton15 = form.SpeedButton15;
    CheckBox1 = form.CheckBox1;
    DBGrid4 = form.DBGrid4;
    SpeedButton16 = form.SpeedButton16;
    DBGrid5 = form.DBGrid5;
    SpeedButton18 = form.SpeedButton18;
    SpeedButton19 = form.SpeedButton19;
    Memo1 = form.Memo1;
    Panel11 = form.Panel11;
    Edit2 = form.Edit2;
    SpeedButton21 = form.SpeedButton21;
    SpeedButton22 = form.SpeedButton22;
    DBGrid7 = form.DBGrid7;

    Image1->setPixmap(placeholderPicture());
    Image1->installEventFilter(this);
    Image2->installEventFilter(this);
    for (QLabel* v : {Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19})
        new FullTextTip(v);
    for (QLabel* v : {Label15, Label16, Label18}) v->installEventFilter(this);

    const bool open = dorvexDMForm != nullptr;
    const std::pair<ui::DataGrid*, db::DataSet*> grids[] = {
        {DBGrid1, open ? &dm().ADOQ_mainhyxf : nullptr}, {DBGrid2, open ? &dm().ADOQ_mainxfmx : nullptr},
        {DBGrid3, open ? &dm().ADOQ_mainhyjf : nullptr}, {DBGrid6, open ? &dm().ADOQ_maintcmx : nullptr},
        {DBGrid4, open ? &dm().ADOQ_mainjfgl : nullptr}, {DBGrid5, open ? &dm().ADOQ_mainyebd : nullptr},
        {DBGrid7, open ? &dm().ADODS_xfhy : nullptr}};
    for (const auto& [grid, ds] : grids) setUpGrid(grid, ds);
    form.Splitter1->setStretchFactor(0, 1);
    form.Splitter1->setStretchFactor(1, 0);
    form.Splitter1->setSizes({450, 350});
    // The search list lies over the console, outside its layout.
    Panel11->raise();

    connect(Edit1, &QLineEdit::returnPressed, this, &TmemberConsole::Edit1KeyPress);
    connect(SpeedButton1, &QToolButton::clicked, this, &TmemberConsole::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TmemberConsole::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TmemberConsole::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TmemberConsole::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TmemberConsole::SpeedButton5Click);

    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
    connect(SpeedButton6, &QToolButton::clicked, this, &TmemberConsole::SpeedButton6Click);
    connect(SpeedButton7, &QToolButton::clicked, this, &TmemberConsole::SpeedButton7Click);
    connect(SpeedButton8, &QToolButton::clicked, this, &TmemberConsole::SpeedButton8Click);
    connect(N46, &QAction::triggered, this, &TmemberConsole::N46Click);
    connect(N48, &QAction::triggered, this, &TmemberConsole::N48Click);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, &TmemberConsole::DBGrid1CellClick);

    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TmemberConsole::ComboBox1Change);
    connect(SpeedButton10, &QToolButton::clicked, this, &TmemberConsole::SpeedButton10Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &TmemberConsole::SpeedButton11Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &TmemberConsole::SpeedButton12Click);

    connect(SpeedButton9, &QToolButton::clicked, this, &TmemberConsole::SpeedButton9Click);

    connect(SpeedButton14, &QToolButton::clicked, this, &TmemberConsole::SpeedButton14Click);
    connect(SpeedButton15, &QToolButton::clicked, this, &TmemberConsole::SpeedButton15Click);
    // Also when the box is cleared by the reset of the panel.
    connect(CheckBox1, &QCheckBox::toggled, this, &TmemberConsole::CheckBox1Click);

    connect(SpeedButton16, &QToolButton::clicked, this, &TmemberConsole::SpeedButton16Click);

    connect(SpeedButton18, &QToolButton::clicked, this, &TmemberConsole::SpeedButton18Click);
    connect(SpeedButton19, &QToolButton::clicked, this, &TmemberConsole::SpeedButton19Click);

    connect(Edit2, &QLineEdit::textChanged, this, &TmemberConsole::Edit2Change);
    connect(SpeedButton21, &QToolButton::clicked, this, &TmemberConsole::SpeedButton21Click);
    connect(SpeedButton22, &QToolButton::clicked, this, &TmemberConsole::SpeedButton22Click);
    connect(DBGrid7, &ui::DataGrid::cellDoubleClicked, this, &TmemberConsole::DBGrid7DblClick);
}

void TmemberConsole::layoutGrid(ui::DataGrid* grid)
{
    static const QHash<QString, const QList<int>*> widths{
        {"DBGrid1", &BillWidths},   {"DBGrid2", &LineWidths},   {"DBGrid3", &PaymentWidths},
        {"DBGrid6", &PackageWidths}, {"DBGrid4", &PointsWidths}, {"DBGrid5", &BalanceWidths},
        {"DBGrid7", &SearchWidths}};
    if (const QList<int>* w = widths.value(grid->objectName())) ui::LayoutGridColumns(grid, *w);
}

void TmemberConsole::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    Panel11->raise();
}

void TmemberConsole::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    UpdateCommandStates();
}

bool TmemberConsole::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
        if (watched == Label15) Label15Click();
        else if (watched == Label16) Label16Click();
        else if (watched == Label18) Label18Click();
    }
    // The photo lies over the placeholder; either takes the double-click,
    // which then finds out whether there is a photo.
    if (e->type() == QEvent::MouseButtonDblClick && (watched == Image2 || watched == Image1)) {
        Image2DblClick();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

QLabel* TmemberConsole::labelNamed(const QString& name) const
{
    QLabel* const all[] = {Label11, Label12, Label13, Label14, Label15, Label16,
                           Label17, Label18, Label19, Label20, Label22};
    for (QLabel* l : all)
        if (l->objectName() == name) return l;
    return nullptr;
}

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
        if (auto* w = findChild<QWidget*>(QLatin1String(c.control))) w->setEnabled(can);
        else if (auto* a = findChild<QAction*>(QLatin1String(c.control))) a->setEnabled(can);
    }
}

void TmemberConsole::runCommand(const char* control)
{
    const Command* c = commandOf(QLatin1String(control));
    if (!c) return;
    guarded([&] {
        if (*c->right && !CheckOperatorRight(QString::fromUtf8(c->right))) return;
        registry::open(QLatin1String(c->opener));
    });
}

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
    const QString k = text::trimmed(Edit1->text());
    if (k.isEmpty()) return;
    guarded([&] {
        if (!LoadConsoleMember(k, Origin::CardBox)) {
            ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
            Edit1->clear();
            Edit1->setFocus();
            return;
        }
        Edit1->clear();
        Edit1->setFocus();
    });
}

void TmemberConsole::LoadMemberByCard(const QString& cardNo)
{
    const QString k = text::trimmed(cardNo);
    if (k.isEmpty() || !databaseOpen()) return;
    guarded([&] { LoadConsoleMember(k, Origin::Dialog); });
}

bool TmemberConsole::LoadConsoleMember(const QString& cardNo, Origin origin)
{
    // The member's own row, read here: the shared cursors stay as their
    // users left them.
    db::DataSet q(&dm().mainADOC, QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"));
    q.setParam(QStringLiteral("hykh"), cardNo);
    q.open();
    if (q.isEmpty()) return false;
    // The stored spelling of the card number: the look-up ignores Latin
    // case, and every row written for this member must carry the key as
    // stored.
    const QString card = q.asString("会员卡号");
    Label11->setText(card);
    Label12->setText(q.asString("会员姓名"));
    Label13->setText(q.asString("会员类型"));
    Label14->setText(q.asString("会员生日"));
    Label15->setText(console::balanceText(q.asFloat("累计交费")));
    Label16->setText(console::balanceText(q.asFloat("卡内余额")));
    Label17->setText(q.asString("联系电话"));
    Label18->setText(console::pointsLabelText(q.asInt("积分")));
    Label19->setText(console::adviserText(q.asString("会员顾问")));
    Label20->setText(console::consumptionTotalText(q.asFloat("已消费金额")));
    Memo1->setPlainText(q.asString("备注"));

    if (origin != Origin::Dialog) setMemberButtonsVisible(card != WalkInCard);

    Label22->setText(console::debtNoticeText(ledgers::memberDebt(dm().mainADOC, card)));

    showPlaceholder();
    db::DataSet& photos = dm().ADOQ_hyzp;
    photos.close();
    photos.setParam("hykh", card);
    photos.open();
    if (!photos.isEmpty()) MemberPhotoPath = photos.asString("照片路径");
    photos.close();
    if (!MemberPhotoPath.isEmpty() && QFileInfo::exists(MemberPhotoPath)) {
        const QPixmap pm(MemberPhotoPath);
        if (!pm.isNull()) {
            Image2->setPixmap(pm);
            Image2->show();
            Image1->hide();
        }
    }

    ReopenMemberGrids(card);
    if (origin == Origin::SearchPanel) closeSearchList();
    return true;
}

void TmemberConsole::showPlaceholder()
{
    MemberPhotoPath.clear();
    Image2->clear();
    Image2->hide();
    Image1->show();
}

void TmemberConsole::setMemberButtonsVisible(bool on)
{
    for (QToolButton* b : {SpeedButton10, SpeedButton11, SpeedButton14, SpeedButton15}) b->setVisible(on);
}

void TmemberConsole::ReopenMemberGrids(const QString& cardNo)
{
    if (!databaseOpen()) return;
    const std::pair<db::DataSet*, ui::DataGrid*> grids[] = {
        {&dm().ADOQ_mainhyxf, DBGrid1}, {&dm().ADOQ_mainhyjf, DBGrid3}, {&dm().ADOQ_maintcmx, DBGrid6},
        {&dm().ADOQ_mainjfgl, DBGrid4}, {&dm().ADOQ_mainyebd, DBGrid5}};
    for (const auto& [ds, grid] : grids) {
        ds->close();
        ds->setParam("hykh", cardNo);
        ds->open();
        layoutGrid(grid);
    }
    openLines();
}

void TmemberConsole::openLines()
{
    // The newest bill is the current row right after opening.
    ui::OpenDetailOrEmpty(dm().ADOQ_mainxfmx, "xfdh", dm().ADOQ_mainhyxf, "消费单号",
                          [this] { layoutGrid(DBGrid2); });
}

void TmemberConsole::SpeedButton2Click()
{
    guarded([&] {
        closeSearchList();
        setMemberButtonsVisible(false);
        db::DataSet q(&dm().mainADOC, QStringLiteral("select * from [会员信息] where [会员卡号]=:hykh"));
        q.setParam(QStringLiteral("hykh"), WalkInCard);
        q.open();
        if (q.isEmpty()) return;
        Label11->setText(WalkInCard);
        Label12->setText(QStringLiteral("散客"));
        Label13->setText(QStringLiteral("无"));
        Label14->setText(QStringLiteral("00-00"));
        Label15->setText(console::balanceText(0));
        Label16->setText(console::balanceText(0));
        Label17->clear();
        Label18->setText(console::pointsLabelText(0));
        Label19->setText(console::adviserText(QString()));
        Label20->setText(console::consumptionTotalText(q.asFloat("已消费金额")));
        Memo1->setPlainText(q.asString("备注"));
        Label22->clear();
        showPlaceholder();
        ReopenMemberGrids(WalkInCard);
    });
}

void TmemberConsole::ClearMemberPanel(bool showMemberButtons)
{
    showPlaceholder();
    for (QLabel* l : {Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18, Label19}) l->clear();
    Label20->setText(console::emptyConsumptionTotalText());
    Label22->clear();
    Edit1->clear();
    Memo1->clear();
    if (showMemberButtons) {
        setMemberButtonsVisible(true);
        CheckBox1->setChecked(false);
    }
    ReopenMemberGrids(ui::NoMatchKey);
}

void TmemberConsole::SpeedButton5Click()
{
    guarded([&] { ClearMemberPanel(false); });
}

// ---------------------------------------------------------------- search

void TmemberConsole::Edit2Change()
{
    guarded([&] { ui::ApplyTextFilter(dm().ADODS_xfhy, SearchColumns, Edit2); });
}

void TmemberConsole::SpeedButton1Click()
{
    guarded([&] {
        db::DataSet& list = dm().ADODS_xfhy;
        list.close();
        list.open();
        layoutGrid(DBGrid7);
        {
            const QSignalBlocker quiet(Edit2);
            Edit2->clear();
        }
        Edit2Change();
        Panel11->show();
        Panel11->raise();
        Edit2->setFocus();
    });
}

void TmemberConsole::closeSearchList()
{
    db::DataSet& list = dm().ADODS_xfhy;
    list.setFiltered(false);
    list.setFilter({});
    list.close();
    Panel11->hide();
}

void TmemberConsole::SpeedButton21Click()
{
    guarded([&] {
        db::DataSet& list = dm().ADODS_xfhy;
        if (!list.isOpen() || list.isEmpty() || list.recNo() < 0) return;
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
    guarded([&] { openLines(); });
}

void TmemberConsole::ComboBox1Change()
{
    if (!dorvexDMForm) return;
    db::DataSet& payments = dm().ADOQ_mainhyjf;
    payments.setFiltered(false);
    if (ComboBox1->currentIndex() <= 0) return;
    const QString kind = ComboBox1->currentText();
    payments.setFilter([kind](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("交费类型"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == kind;
    });
    payments.setFiltered(true);
}

void TmemberConsole::CheckBox1Click()
{
    if (!dorvexDMForm) return;
    db::DataSet& points = dm().ADOQ_mainjfgl;
    points.setFiltered(false);
    if (!CheckBox1->isChecked()) return;
    points.setFilter([](const db::DataSet& d, const db::Row& row) {
        const int i = d.fieldIndex(QStringLiteral("变动类型"));
        return i >= 0 && i < row.size() && db::asText(row[i]) == ledgers::PointsRedemption;
    });
    points.setFiltered(true);
}

void TmemberConsole::SpeedButton18Click()
{
    const QString card = Label11->text();
    if (card.isEmpty()) return;
    guarded([&] {
        const int written = dm().mainADOC.exec(
            "update [会员信息] set [备注]=:bz where [会员卡号]=:hykh",
            {{"bz", text::trimmed(Memo1->toPlainText())}, {"hykh", card}});
        // A member deleted meanwhile has no row to take the note.
        if (written > 0) ui::messageBox(QStringLiteral("备注信息保存成功！"), ui::MB_EXCLAMATION);
        else ui::messageBox(QStringLiteral("会员卡号不存在！"), ui::MB_EXCLAMATION);
    });
}

void TmemberConsole::Label15Click() { PageControl1->setCurrentIndex(1); }
void TmemberConsole::Label16Click() { PageControl1->setCurrentIndex(4); }
void TmemberConsole::Label18Click() { PageControl1->setCurrentIndex(3); }

void TmemberConsole::Image2DblClick()
{
    // The viewer says "该会员照片不存在！" itself when there is no file.
    members::showEnlargedPhoto(MemberPhotoPath, QStringLiteral("该会员照片不存在！"));
}

// ---------------------------------------------------------------- creation

TmemberConsole* createMemberConsole(QWidget* page)
{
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
    e.consoleNote = [c] { return c ? c->Memo1->toPlainText() : QString(); };
}
