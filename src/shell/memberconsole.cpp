#include "shell/memberconsole.h"
#include "core/consoletext.h"
#include "core/datamodule.h"
#include "core/ledgers.h"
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
#include <QGridLayout>
#include <QHeaderView>
#include <QPointer>
#include <QHBoxLayout>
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

QToolButton* makeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(68, 26);
    return b;
}

ui::DataGrid* makeGrid(QWidget* parent, const char* name, db::DataSet* ds)
{
    auto* g = new ui::DataGrid(parent);
    g->setObjectName(QLatin1String(name));
    g->setRowSelect(true);
    // One line per row: a long date is cut at the column's edge.
    g->setWordWrap(false);
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 8);
    if (ds) g->setDataSet(ds);
    return g;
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
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(8, 6, 8, 6);
    root->setSpacing(6);

    auto* head = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    left->addWidget(buildTop());
    // The summary reaches down to the bottom of the photo panel.
    left->addWidget(buildSummary(), 1);
    head->addLayout(left, 1);

    // The photo panel: its caption, then the placeholder and the photo
    // on top of each other.
    auto* photo = new QFrame(this);
    photo->setObjectName("Panel2");
    photo->setFrameShape(QFrame::StyledPanel);
    photo->setFixedSize(130, 156);
    auto* pv = new QVBoxLayout(photo);
    pv->setContentsMargins(6, 3, 6, 6);
    pv->setSpacing(2);
    auto* photoCaption = new QLabel(QStringLiteral("（会员照片）"), photo);
    photoCaption->setObjectName("Label25");
    photoCaption->setAlignment(Qt::AlignCenter);
    pv->addWidget(photoCaption);
    auto* stack = new QGridLayout;
    pv->addLayout(stack, 1);
    Image1 = new QLabel(photo);
    Image1->setObjectName("Image1");
    Image1->setScaledContents(true);
    Image1->setPixmap(placeholderPicture());
    Image2 = new QLabel(photo);
    Image2->setObjectName("Image2");
    Image2->setScaledContents(true);
    Image2->installEventFilter(this);
    Image1->installEventFilter(this);
    stack->addWidget(Image1, 0, 0);
    stack->addWidget(Image2, 0, 0);
    head->addWidget(photo, 0, Qt::AlignTop);
    root->addLayout(head);

    buildTabs();
    root->addWidget(PageControl1, 1);
    buildSearchPanel();
}

QWidget* TmemberConsole::buildTop()
{
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(6);
    auto* caption = new QLabel(QStringLiteral("请输入会员卡号："), row);
    caption->setObjectName("Label1");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    h->addWidget(caption);
    Edit1 = new QLineEdit(row);
    Edit1->setObjectName("Edit1");
    Edit1->setFixedWidth(150);
    h->addWidget(Edit1);
    connect(Edit1, &QLineEdit::returnPressed, this, &TmemberConsole::Edit1KeyPress);

    SpeedButton1 = makeButton(row, "SpeedButton1", QStringLiteral("查询"));
    SpeedButton2 = makeButton(row, "SpeedButton2", QStringLiteral("散客"));
    SpeedButton3 = makeButton(row, "SpeedButton3", QStringLiteral("添加会员"));
    SpeedButton4 = makeButton(row, "SpeedButton4", QStringLiteral("修改会员"));
    SpeedButton5 = makeButton(row, "SpeedButton5", QStringLiteral("清除会员"));
    for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5}) h->addWidget(b);
    h->addStretch(1);
    connect(SpeedButton1, &QToolButton::clicked, this, &TmemberConsole::SpeedButton1Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TmemberConsole::SpeedButton2Click);
    connect(SpeedButton3, &QToolButton::clicked, this, &TmemberConsole::SpeedButton3Click);
    connect(SpeedButton4, &QToolButton::clicked, this, &TmemberConsole::SpeedButton4Click);
    connect(SpeedButton5, &QToolButton::clicked, this, &TmemberConsole::SpeedButton5Click);
    return row;
}

QWidget* TmemberConsole::buildSummary()
{
    auto* box = new QFrame(this);
    box->setObjectName("Panel1");
    box->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout(box);
    g->setContentsMargins(10, 6, 10, 6);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(6);

    const char* captions[] = {"会员卡号：", "会员姓名：", "会员类型：", "会员生日：", "累计交费：",
                              "卡内余额：", "联系电话：", "会员积分：", "会员顾问："};
    QLabel** values[] = {&Label11, &Label12, &Label13, &Label14, &Label15,
                         &Label16, &Label17, &Label18, &Label19};
    for (int i = 0; i < 9; ++i) {
        auto* c = new QLabel(QString::fromUtf8(captions[i]), box);
        c->setObjectName(QStringLiteral("Label%1").arg(2 + i));
        QFont f = c->font();
        f.setBold(true);
        c->setFont(f);
        auto* v = new QLabel(box);
        v->setObjectName(QStringLiteral("Label%1").arg(11 + i));
        v->setFont(f);
        v->setStyleSheet(QStringLiteral("color: #0000ff;"));
        v->setMinimumWidth(110);
        v->setTextInteractionFlags(Qt::NoTextInteraction);
        new FullTextTip(v);
        *values[i] = v;
        // Three columns of three, in the order of the labels.
        const int col = i / 3, row = i % 3;
        g->addWidget(c, row, col * 2, Qt::AlignRight | Qt::AlignVCenter);
        g->addWidget(v, row, col * 2 + 1);
    }
    for (QLabel* v : {Label15, Label16, Label18}) {
        QFont f = v->font();
        f.setUnderline(true);
        v->setFont(f);
        v->setCursor(Qt::PointingHandCursor);
        v->installEventFilter(this);
    }
    for (int col = 0; col < 3; ++col) g->setColumnStretch(col * 2 + 1, 1);
    return box;
}

void TmemberConsole::buildTabs()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setDocumentMode(true);
    // Flat button tabs.
    PageControl1->setStyleSheet(QStringLiteral(
        "QTabWidget#PageControl1 > QTabBar::tab { border: 1px solid #9aa8bd; border-radius: 3px;"
        " padding: 4px 14px; margin: 2px 4px 4px 0; background: #eef2f8; }"
        "QTabWidget#PageControl1 > QTabBar::tab:selected { background: #3b6fb6; color: white; }"
        "QTabWidget#PageControl1 > QTabBar::tab:hover:!selected { background: #dde6f3; }"));
    auto page = [this](int n, const QString& caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QStringLiteral("TabSheet%1").arg(6 + n));
        PageControl1->addTab(w, caption);
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(2, 4, 2, 2);
        v->setSpacing(4);
        return v;
    };
    auto bar = [](QVBoxLayout* v) {
        auto* h = new QHBoxLayout;
        h->setSpacing(6);
        v->addLayout(h);
        return h;
    };
    db::DataSet* hyxf = dorvexDMForm ? &dm().ADOQ_mainhyxf : nullptr;
    db::DataSet* xfmx = dorvexDMForm ? &dm().ADOQ_mainxfmx : nullptr;
    db::DataSet* hyjf = dorvexDMForm ? &dm().ADOQ_mainhyjf : nullptr;
    db::DataSet* tcmx = dorvexDMForm ? &dm().ADOQ_maintcmx : nullptr;
    db::DataSet* jfgl = dorvexDMForm ? &dm().ADOQ_mainjfgl : nullptr;
    db::DataSet* yebd = dorvexDMForm ? &dm().ADOQ_mainyebd : nullptr;

    // 0 会员消费: bills and the lines of the chosen bill.
    {
        QVBoxLayout* v = page(0, QStringLiteral("会员消费"));
        QHBoxLayout* h = bar(v);
        SpeedButton6 = makeButton(PageControl1, "SpeedButton6", QStringLiteral("添加消费"));
        SpeedButton7 = makeButton(PageControl1, "SpeedButton7", QStringLiteral("解挂"));
        SpeedButton8 = makeButton(PageControl1, "SpeedButton8", QStringLiteral("还款"));
        h->addWidget(SpeedButton6);
        h->addWidget(SpeedButton7);
        h->addWidget(SpeedButton8);
        h->addSpacing(20);
        Label20 = new QLabel(PageControl1);
        Label20->setObjectName("Label20");
        Label22 = new QLabel(PageControl1);
        Label22->setObjectName("Label22");
        QFont f = Label20->font();
        f.setBold(true);
        Label20->setFont(f);
        Label22->setFont(f);
        Label20->setStyleSheet(QStringLiteral("color: #0000ff;"));
        Label22->setStyleSheet(QStringLiteral("color: #d01010;"));
        Label20->setMinimumWidth(190);
        h->addWidget(Label20);
        h->addSpacing(20);
        h->addWidget(Label22);
        h->addStretch(1);
        auto* split = new QSplitter(Qt::Horizontal, PageControl1);
        split->setObjectName("Splitter1");
        DBGrid1 = makeGrid(split, "DBGrid1", hyxf);
        DBGrid2 = makeGrid(split, "DBGrid2", xfmx);
        split->addWidget(DBGrid1);
        split->addWidget(DBGrid2);
        split->setStretchFactor(0, 1);
        split->setStretchFactor(1, 0);
        DBGrid2->setMinimumWidth(120);
        split->setSizes({450, 350});
        v->addWidget(split, 1);
        PopupMenu1 = new QMenu(DBGrid1);
        PopupMenu1->setObjectName("PopupMenu1");
        N46 = PopupMenu1->addAction(QStringLiteral("本单还款"));
        N46->setObjectName("N46");
        N48 = PopupMenu1->addAction(QStringLiteral("补打小票"));
        N48->setObjectName("N48");
        DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& at) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(at)); });
        connect(SpeedButton6, &QToolButton::clicked, this, &TmemberConsole::SpeedButton6Click);
        connect(SpeedButton7, &QToolButton::clicked, this, &TmemberConsole::SpeedButton7Click);
        connect(SpeedButton8, &QToolButton::clicked, this, &TmemberConsole::SpeedButton8Click);
        connect(N46, &QAction::triggered, this, &TmemberConsole::N46Click);
        connect(N48, &QAction::triggered, this, &TmemberConsole::N48Click);
        connect(DBGrid1, &ui::DataGrid::cellClicked, this, &TmemberConsole::DBGrid1CellClick);
    }
    // 1 会员交费: payments with the payment-kind filter.
    {
        QVBoxLayout* v = page(1, QStringLiteral("会员交费"));
        QHBoxLayout* h = bar(v);
        auto* kind = new QLabel(QStringLiteral("交费类型："), PageControl1);
        kind->setObjectName("Label23");
        h->addWidget(kind);
        ComboBox1 = new QComboBox(PageControl1);
        ComboBox1->setObjectName("ComboBox1");
        ComboBox1->addItems({QStringLiteral("所有类型"), QStringLiteral("储值卡交费"), QStringLiteral("套餐续费")});
        ComboBox1->setEditable(false);
        ComboBox1->setMinimumWidth(110);
        h->addWidget(ComboBox1);
        SpeedButton10 = makeButton(PageControl1, "SpeedButton10", QStringLiteral("会员交费"));
        SpeedButton11 = makeButton(PageControl1, "SpeedButton11", QStringLiteral("套餐续费"));
        SpeedButton12 = makeButton(PageControl1, "SpeedButton12", QStringLiteral("打印"));
        h->addWidget(SpeedButton10);
        h->addWidget(SpeedButton11);
        h->addWidget(SpeedButton12);
        h->addStretch(1);
        DBGrid3 = makeGrid(PageControl1, "DBGrid3", hyjf);
        v->addWidget(DBGrid3, 1);
        connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TmemberConsole::ComboBox1Change);
        connect(SpeedButton10, &QToolButton::clicked, this, &TmemberConsole::SpeedButton10Click);
        connect(SpeedButton11, &QToolButton::clicked, this, &TmemberConsole::SpeedButton11Click);
        connect(SpeedButton12, &QToolButton::clicked, this, &TmemberConsole::SpeedButton12Click);
    }
    // 2 我的套餐: remaining package uses.
    {
        QVBoxLayout* v = page(2, QStringLiteral("我的套餐"));
        QHBoxLayout* h = bar(v);
        SpeedButton9 = makeButton(PageControl1, "SpeedButton9", QStringLiteral("打印"));
        h->addWidget(SpeedButton9);
        h->addStretch(1);
        DBGrid6 = makeGrid(PageControl1, "DBGrid6", tcmx);
        v->addWidget(DBGrid6, 1);
        connect(SpeedButton9, &QToolButton::clicked, this, &TmemberConsole::SpeedButton9Click);
    }
    // 3 积分管理: points with the redemption filter.
    {
        QVBoxLayout* v = page(3, QStringLiteral("积分管理"));
        QHBoxLayout* h = bar(v);
        SpeedButton14 = makeButton(PageControl1, "SpeedButton14", QStringLiteral("增加兑换积分"));
        SpeedButton15 = makeButton(PageControl1, "SpeedButton15", QStringLiteral("删除兑换积分"));
        CheckBox1 = new QCheckBox(QStringLiteral("只显示兑换积分记录"), PageControl1);
        CheckBox1->setObjectName("CheckBox1");
        h->addWidget(SpeedButton14);
        h->addWidget(SpeedButton15);
        h->addSpacing(12);
        h->addWidget(CheckBox1);
        h->addStretch(1);
        DBGrid4 = makeGrid(PageControl1, "DBGrid4", jfgl);
        v->addWidget(DBGrid4, 1);
        connect(SpeedButton14, &QToolButton::clicked, this, &TmemberConsole::SpeedButton14Click);
        connect(SpeedButton15, &QToolButton::clicked, this, &TmemberConsole::SpeedButton15Click);
        // Also when the box is cleared by the reset of the panel.
        connect(CheckBox1, &QCheckBox::toggled, this, &TmemberConsole::CheckBox1Click);
    }
    // 4 余额变动: stored-value and use changes.
    {
        QVBoxLayout* v = page(4, QStringLiteral("余额变动"));
        QHBoxLayout* h = bar(v);
        SpeedButton16 = makeButton(PageControl1, "SpeedButton16", QStringLiteral("打印"));
        h->addWidget(SpeedButton16);
        h->addStretch(1);
        DBGrid5 = makeGrid(PageControl1, "DBGrid5", yebd);
        v->addWidget(DBGrid5, 1);
        connect(SpeedButton16, &QToolButton::clicked, this, &TmemberConsole::SpeedButton16Click);
    }
    // 5 备注提醒: the member's note.
    {
        QVBoxLayout* v = page(5, QStringLiteral("备注提醒"));
        QHBoxLayout* h = bar(v);
        SpeedButton18 = makeButton(PageControl1, "SpeedButton18", QStringLiteral("保存"));
        SpeedButton19 = makeButton(PageControl1, "SpeedButton19", QStringLiteral("打印"));
        h->addWidget(SpeedButton18);
        h->addWidget(SpeedButton19);
        h->addStretch(1);
        Memo1 = new QPlainTextEdit(PageControl1);
        Memo1->setObjectName("Memo1");
        Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        v->addWidget(Memo1, 1);
        connect(SpeedButton18, &QToolButton::clicked, this, &TmemberConsole::SpeedButton18Click);
        connect(SpeedButton19, &QToolButton::clicked, this, &TmemberConsole::SpeedButton19Click);
    }
}

void TmemberConsole::buildSearchPanel()
{
    Panel11 = new QFrame(this);
    Panel11->setObjectName("Panel11");
    Panel11->setFrameShape(QFrame::Panel);
    Panel11->setFrameShadow(QFrame::Raised);
    Panel11->setLineWidth(2);
    Panel11->setAutoFillBackground(true);
    Panel11->setGeometry(118, 44, 620, 250);
    auto* v = new QVBoxLayout(Panel11);
    v->setContentsMargins(6, 6, 6, 6);
    v->setSpacing(4);
    auto* h = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("查询会员："), Panel11);
    caption->setObjectName("Label24");
    h->addWidget(caption);
    Edit2 = new QLineEdit(Panel11);
    Edit2->setObjectName("Edit2");
    h->addWidget(Edit2, 1);
    SpeedButton21 = makeButton(Panel11, "SpeedButton21", QStringLiteral("选中"));
    SpeedButton22 = makeButton(Panel11, "SpeedButton22", QStringLiteral("取消"));
    h->addWidget(SpeedButton21);
    h->addWidget(SpeedButton22);
    v->addLayout(h);
    DBGrid7 = makeGrid(Panel11, "DBGrid7", dorvexDMForm ? &dm().ADODS_xfhy : nullptr);
    v->addWidget(DBGrid7, 1);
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
}
