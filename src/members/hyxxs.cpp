// The member dialog: its controls and the openers' preparations. The
// save is in hyxxs_save.cpp, the gallery in hyxxs_gallery.cpp.
#include "members/hyxxs.h"
#include "members/healthprofile.h"
#include "members/hljh.h"
#include "members/hykxx.h"
#include "members/hyxxs_parts.h"
#include "members/xzzp.h"
#include "core/autonumber.h"
#include "core/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/app.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

using namespace members;

namespace {
QLabel* label(QWidget* parent, const QString& text, int x, int y, int w = 72)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(x, y, w, 24);
    return l;
}

QLineEdit* edit(QWidget* parent, const char* name, int x, int y, int w)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(x, y - 1, w, 26);
    return e;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y, int w = 96)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(x, y, w, 30);
    b->setAutoDefault(false);
    return b;
}

void colour(QWidget* w, QColor c)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::Text, c);
    w->setPalette(p);
}

void bold(QWidget* w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QString oneDecimal(double v) { return QString::number(text::roundHalfUp(v, 1), 'f', 1); }

// The ruled table of the body measurements: the lines are drawn, the
// heads and boxes sit in its cells.
class RuledTable : public QWidget {
public:
    static constexpr int FirstWidth = 76, CellWidth = 58, HeadHeight = 24, RowHeight = 34;
    using QWidget::QWidget;
    QRect cell(int column, int row, int columnSpan = 1, int rowSpan = 1) const
    {
        const int x = column == 0 ? 0 : FirstWidth + (column - 1) * CellWidth;
        const int w = column == 0 ? FirstWidth + (columnSpan - 1) * CellWidth : columnSpan * CellWidth;
        const int y = row < 2 ? row * HeadHeight : 2 * HeadHeight + (row - 2) * RowHeight;
        int h = 0;
        for (int r = row; r < row + rowSpan; ++r) h += r < 2 ? HeadHeight : RowHeight;
        return QRect(x, y, w, h);
    }
    void addHead(const QString& text, int column, int row, int columnSpan = 1, int rowSpan = 1)
    {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(cell(column, row, columnSpan, rowSpan).adjusted(1, 1, 0, 0));
        spans_.push_back(cell(column, row, columnSpan, rowSpan));
    }
    QSize sizeHint() const override { return QSize(FirstWidth + 7 * CellWidth + 1, 2 * HeadHeight + 2 * RowHeight + 1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(128, 128, 128));
        for (const QRect& r : spans_) p.drawRect(r);
        for (int row = 2; row < 4; ++row)
            for (int c = 0; c < 8; ++c) p.drawRect(cell(c, row));
    }

private:
    QVector<QRect> spans_;
};
} // namespace

ThyxxsForm::ThyxxsForm(ThljhForm* planEditor, TxzzpForm* photoEditor, QWidget* parent)
    : QDialog(parent), planEditor_(planEditor), photoEditor_(photoEditor)
{
    setObjectName("hyxxsForm");
    setWindowTitle(QStringLiteral("会员信息"));
    setFixedSize(518, 528);
    for (int i = 0; i < 3 * MaxPhotos; ++i) PhotoSlots << QString();
    if (photoEditor_) photoEditor_->Owner = this;

    buildBasics();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    PageControl1->setGeometry(6, 242, 506, 238);
    // Seven tabs on 506 pixels: narrow tabs, so none hides behind arrows.
    PageControl1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 4px 8px; }"));
    PageControl1->setUsesScrollButtons(false);
    const QStringList tabs = {QStringLiteral("使用会员卡"), QStringLiteral("使用套餐"), QStringLiteral("身体状况"),
                              QStringLiteral("个人习惯"), QStringLiteral("护理计划"), QStringLiteral("会员照片"),
                              QStringLiteral("身体数据")};
    QVector<QWidget*> pages;
    for (int i = 0; i < tabs.size(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("TabSheet%1").arg(i + 1));
        PageControl1->addTab(page, tabs[i]);
        pages << page;
    }
    buildCardTab(pages[TabCard]);
    buildPackageTab(pages[TabPackage]);
    buildMemoTab(pages[TabBody], Memo1, BitBtn1, QStringLiteral("编辑身体状况"),
                 QStringLiteral("提示：可以手动输入身体状况，也可以点击[编辑身体状况]进行选择。"), "Memo1", "BitBtn1");
    buildMemoTab(pages[TabHabits], Memo2, BitBtn2, QStringLiteral("编辑个人习惯"),
                 QStringLiteral("提示：可以手动输入个人习惯，也可以点击[编辑个人习惯]进行选择。"), "Memo2", "BitBtn2");
    buildPlanTab(pages[TabPlan]);
    buildPhotoTab(pages[TabPhotos]);
    buildMeasureTab(pages[TabMeasures]);

    // Both tick boxes are set here only, so they keep their state from
    // one use of the dialog to the next.
    CheckBox2 = new QCheckBox(QStringLiteral("保存后继续添加"), this);
    CheckBox2->setObjectName("CheckBox2");
    CheckBox2->setGeometry(12, 492, 130, 24);
    CheckBox2->setChecked(true);
    CheckBox3 = new QCheckBox(QStringLiteral("打印会员办卡信息"), this);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox3->setGeometry(146, 492, 150, 24);
    CheckBox3->setChecked(false);
    BitBtn6 = button(this, "BitBtn6", QStringLiteral("保存"), 322, 488, 86);
    BitBtn7 = button(this, "BitBtn7", QStringLiteral("取消"), 420, 488, 86);
    BitBtn6->setMinimumHeight(32);

    ui::installEnterAsTab(this);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyxxsForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
}

ThyxxsForm::~ThyxxsForm()
{
    if (photoEditor_ && photoEditor_->Owner == this) photoEditor_->Owner = nullptr;
}

void ThyxxsForm::buildBasics()
{
    GroupBox1 = new QGroupBox(QStringLiteral("基本信息"), this);
    GroupBox1->setObjectName("GroupBox1");
    GroupBox1->setGeometry(6, 4, 506, 234);
    QWidget* g = GroupBox1;
    const int x1 = 10, e1 = 84, x2 = 256, e2 = 328;
    auto row = [](int i) { return 22 + i * 26; };

    label(g, QStringLiteral("会员卡号："), x1, row(0));
    Edit1 = edit(g, "Edit1", e1, row(0), 150);
    label(g, QStringLiteral("会员姓名："), x2, row(0));
    Edit2 = edit(g, "Edit2", e2, row(0), 166);

    label(g, QStringLiteral("会员性别："), x1, row(1));
    ComboBox1 = new QComboBox(g);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setGeometry(e1, row(1) - 1, 150, 26);
    ComboBox1->addItems({QStringLiteral("女"), QStringLiteral("男")});
    label(g, QStringLiteral("会员生日："), x2, row(1));
    Edit3 = edit(g, "Edit3", e2, row(1), 44);
    label(g, QStringLiteral("月"), e2 + 48, row(1), 18);
    Edit4 = edit(g, "Edit4", e2 + 68, row(1), 44);
    label(g, QStringLiteral("日"), e2 + 116, row(1), 18);
    ui::makeCountBox(Edit3, 2);
    ui::makeCountBox(Edit4, 2);

    label(g, QStringLiteral("联系电话："), x1, row(2));
    Edit5 = edit(g, "Edit5", e1, row(2), 150);
    CheckBox1 = new QCheckBox(QStringLiteral("到期日期："), g);
    CheckBox1->setObjectName("CheckBox1");
    CheckBox1->setGeometry(x2 - 4, row(2), 80, 24);
    DateEdit1 = new QDateEdit(g);
    DateEdit1->setObjectName("DateEdit1");
    DateEdit1->setGeometry(e2, row(2) - 1, 166, 26);
    DateEdit1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    DateEdit1->setCalendarPopup(true);
    connect(CheckBox1, &QCheckBox::toggled, DateEdit1, &QWidget::setEnabled);

    label(g, QStringLiteral("会员密码："), x1, row(3));
    Edit6 = edit(g, "Edit6", e1, row(3), 150);
    label(g, QStringLiteral("确认密码："), x2, row(3));
    Edit7 = edit(g, "Edit7", e2, row(3), 166);
    ui::maskWithStars(Edit6);
    ui::maskWithStars(Edit7);

    label(g, QStringLiteral("身高(cm)："), x1, row(4));
    Edit8 = edit(g, "Edit8", e1, row(4), 56);
    label(g, QStringLiteral("年龄："), e1 + 64, row(4), 44);
    Edit9 = edit(g, "Edit9", e1 + 106, row(4), 44);
    label(g, QStringLiteral("体重(kg)："), x2, row(4));
    Edit10 = edit(g, "Edit10", e2, row(4), 70);
    ui::makeCountBox(Edit8, 3);
    ui::makeCountBox(Edit9, 3);
    ui::makeMoneyBox(Edit10, 4, 4);

    label(g, QStringLiteral("会员顾问："), x1, row(5));
    ComboBox2 = new QComboBox(g);
    ComboBox2->setObjectName("ComboBox2");
    ComboBox2->setGeometry(e1, row(5) - 1, 150, 26);
    label(g, QStringLiteral("信息来源："), x2, row(5));
    Edit11 = edit(g, "Edit11", e2, row(5), 166);

    label(g, QStringLiteral("地    址："), x1, row(6));
    Edit12 = edit(g, "Edit12", e1, row(6), 410);
    label(g, QStringLiteral("备注信息："), x1, row(7));
    Edit13 = edit(g, "Edit13", e1, row(7), 410);
}

void ThyxxsForm::buildCardTab(QWidget* p)
{
    label(p, QStringLiteral("会员卡名称："), 12, 16, 84);
    ComboBox3 = new QComboBox(p);
    ComboBox3->setObjectName("ComboBox3");
    ComboBox3->setGeometry(96, 15, 170, 26);
    SpeedButton1 = new QPushButton(QStringLiteral("+"), p);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setGeometry(270, 15, 28, 26);
    SpeedButton1->setAutoDefault(false);
    SpeedButton1->setToolTip(QStringLiteral("添加会员卡"));

    label(p, QStringLiteral("卡内金额："), 12, 54);
    CurrencyEdit1 = edit(p, "CurrencyEdit1", 96, 54, 120);
    CurrencyEdit1->setEnabled(false);
    CurrencyEdit1->setAlignment(Qt::AlignRight);
    colour(CurrencyEdit1, QColor(255, 0, 0));
    bold(CurrencyEdit1);
    label(p, QStringLiteral("交费金额："), 256, 54);
    CurrencyEdit2 = edit(p, "CurrencyEdit2", 328, 54, 120);
    CurrencyEdit2->setAlignment(Qt::AlignRight);
    ui::makeMoneyBox(CurrencyEdit2, 9, 2);

    label(p, QStringLiteral("服务折扣："), 12, 92);
    Label31 = label(p, QString(), 96, 92, 120);
    Label31->setObjectName("Label31");
    label(p, QStringLiteral("产品折扣："), 256, 92);
    Label32 = label(p, QString(), 328, 92, 120);
    Label32->setObjectName("Label32");
    label(p, QStringLiteral("备注信息："), 12, 128);
    Label33 = label(p, QString(), 96, 128, 390);
    Label33->setObjectName("Label33");

    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ComboBox3Change();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &ThyxxsForm::SpeedButton1Click);
}

void ThyxxsForm::buildPackageTab(QWidget* p)
{
    label(p, QStringLiteral("选择套餐："), 8, 10);
    ComboBox4 = new QComboBox(p);
    ComboBox4->setObjectName("ComboBox4");
    ComboBox4->setGeometry(80, 9, 170, 26);
    label(p, QStringLiteral("套餐价格："), 270, 10);
    Label34 = label(p, QStringLiteral("0"), 342, 10, 140);
    Label34->setObjectName("Label34");
    colour(Label34, QColor(255, 0, 0));
    bold(Label34);
    DBGrid1 = new ui::DataGrid(p);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setGeometry(6, 42, 486, 160);
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSet(&dorvexDMForm->ADOQ_tcbhmx);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ComboBox4Change();
    });
}

void ThyxxsForm::buildMemoTab(QWidget* p, QPlainTextEdit*& memo, QPushButton*& btn, const QString& buttonText,
                              const QString& hint, const char* memoName, const char* buttonName)
{
    memo = new QPlainTextEdit(p);
    memo->setObjectName(memoName);
    memo->setGeometry(6, 6, 486, 150);
    btn = button(p, buttonName, buttonText, 6, 164, 110);
    auto* h = new QLabel(hint, p);
    h->setGeometry(124, 164, 370, 30);
    h->setWordWrap(true);
    colour(h, QColor(0, 0, 255));
    connect(btn, &QPushButton::clicked, this, btn == BitBtn1 ? &ThyxxsForm::BitBtn1Click : &ThyxxsForm::BitBtn2Click);
}

void ThyxxsForm::buildPlanTab(QWidget* p)
{
    DBGrid2 = new ui::DataGrid(p);
    DBGrid2->setObjectName("DBGrid2");
    DBGrid2->setGeometry(6, 6, 486, 152);
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataSet(&dorvexDMForm->ADODS_tmphljh);
    BitBtn3 = button(p, "BitBtn3", QStringLiteral("新增"), 6, 164, 80);
    BitBtn4 = button(p, "BitBtn4", QStringLiteral("修改"), 94, 164, 80);
    BitBtn5 = button(p, "BitBtn5", QStringLiteral("删除"), 182, 164, 80);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyxxsForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyxxsForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyxxsForm::BitBtn5Click);
    connect(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn4Click(); });
}

void ThyxxsForm::buildPhotoTab(QWidget* p)
{
    ScrollBox1 = new QScrollArea(p);
    ScrollBox1->setObjectName("ScrollBox1");
    ScrollBox1->setGeometry(6, 6, 486, 150);
    ScrollBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    ScrollBox1->setWidgetResizable(false);
    strip_ = new QWidget;
    strip_->setObjectName("GalleryStrip");
    strip_->resize(480, 124);
    strip_->installEventFilter(this);
    ScrollBox1->setWidget(strip_);
    BitBtn8 = button(p, "BitBtn8", QStringLiteral("添加照片"), 6, 164, 90);
    BitBtn9 = button(p, "BitBtn9", QStringLiteral("修改照片"), 104, 164, 90);
    BitBtn10 = button(p, "BitBtn10", QStringLiteral("删除照片"), 202, 164, 90);
    connect(BitBtn8, &QPushButton::clicked, this, &ThyxxsForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ThyxxsForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &ThyxxsForm::BitBtn10Click);
}

void ThyxxsForm::buildMeasureTab(QWidget* p)
{
    auto* t = new RuledTable(p);
    t->setObjectName("MeasureTable");
    t->setGeometry(6, 14, t->sizeHint().width(), t->sizeHint().height());
    t->addHead(QStringLiteral("原始资料"), 0, 0, 1, 2);
    t->addHead(QStringLiteral("腰围"), 1, 0, 1, 2);
    t->addHead(QStringLiteral("腹围"), 2, 0, 1, 2);
    t->addHead(QStringLiteral("臂围"), 3, 0, 2, 1);
    t->addHead(QStringLiteral("左"), 3, 1);
    t->addHead(QStringLiteral("右"), 4, 1);
    t->addHead(QStringLiteral("臀围"), 5, 0, 1, 2);
    t->addHead(QStringLiteral("大腿围"), 6, 0, 2, 1);
    t->addHead(QStringLiteral("左"), 6, 1);
    t->addHead(QStringLiteral("右"), 7, 1);
    t->addHead(QStringLiteral("数据"), 0, 2);
    t->addHead(QStringLiteral("结束数据"), 0, 3);
    // Boxes in table order of the columns: start and end of each measure.
    for (int m = 0; m < 7; ++m) {
        for (int end = 0; end < 2; ++end) {
            const int number = 3 + m + 7 * end;   // CurrencyEdit3-9 start, 10-16 end
            auto* e = new QLineEdit(t);
            e->setObjectName(QStringLiteral("CurrencyEdit%1").arg(number));
            e->setGeometry(t->cell(1 + m, 2 + end).adjusted(3, 4, -2, -3));
            e->setAlignment(Qt::AlignRight);
            ui::makeMoneyBox(e, 5, 4, QStringLiteral("0.0"));
            MeasureEdits[2 * m + end] = e;
        }
    }
}

// ---------------------------------------------------------------- lists

void ThyxxsForm::fillLists()
{
    db::DataSet& names = dorvexDMForm->ADODS_list;
    auto fill = [&names](QComboBox* box, const QString& sql, const QStringList& first = {}) {
        names.close();
        names.setSql(sql);
        names.open();
        box->clear();
        box->addItems(first);
        for (names.first(); !names.eof(); names.next()) box->addItem(names.value(0).toString());
        names.close();
    };
    fill(ComboBox2, QStringLiteral("select [员工姓名] from [员工信息] where [禁用]=0"));
    ComboBox3->clear();
    ComboBox3->addItems(CardTypeNamesForMember());
    fill(ComboBox4, QStringLiteral("select [套餐名称] from [套餐信息] where [禁用]=0"), {NoPackage});
}

void ThyxxsForm::setKeptNumber(QLineEdit* box, const QVariant& stored, const QString& shown)
{
    box->setText(shown);
    kept_.insert(box, Kept{shown, stored});
}

QVariant ThyxxsForm::keptNumber(QLineEdit* box, bool integer) const
{
    const auto it = kept_.constFind(box);
    if (it != kept_.constEnd() && box->text() == it->shown) return it->stored;
    if (integer) return text::toInt(box->text());
    return text::toDouble(box->text());
}

void ThyxxsForm::setMeasure(int i, const QVariant& stored)
{
    setKeptNumber(MeasureEdits[i], stored, oneDecimal(stored.toDouble()));
}

QVariant ThyxxsForm::measureValue(int i) const { return keptNumber(MeasureEdits[i], false); }

void ThyxxsForm::clearValues()
{
    kept_.clear();
    for (QLineEdit* e : {Edit2, Edit5, Edit6, Edit7, Edit11, Edit12, Edit13}) e->clear();
    Memo1->clear();
    Memo2->clear();
    for (QLineEdit* e : {Edit3, Edit4}) e->setText(QStringLiteral("0"));
    setKeptNumber(Edit8, 0, QStringLiteral("0"));
    setKeptNumber(Edit9, 0, QStringLiteral("0"));
    setKeptNumber(Edit10, 0.0, QStringLiteral("0"));
    CurrencyEdit1->setText(text::formatMoney(0));
    CurrencyEdit2->setText(text::formatMoney(0));
    for (int i = 0; i < MeasurementCount; ++i) setMeasure(i, 0.0);
    Label31->setText(QStringLiteral("1"));
    Label32->setText(QStringLiteral("1"));
    Label33->clear();
    Label34->setText(QStringLiteral("0"));
    DateEdit1->setDate(text::today());
    CheckBox1->setChecked(false);
    DateEdit1->setEnabled(false);
    setPasswordBoxes(false);
}

void ThyxxsForm::setPasswordBoxes(bool hasPassword)
{
    hadPassword_ = hasPassword;
    const QString shown = hasPassword ? PasswordPlaceholder : QString();
    Edit6->setText(shown);
    Edit7->setText(shown);
}

void ThyxxsForm::openPackageGrid(const QString& code)
{
    db::DataSet& lines = dorvexDMForm->ADOQ_tcbhmx;
    lines.close();
    lines.setParam("tcbh", code);
    lines.open();
    ui::LayoutGridColumns(DBGrid1, QList<int>{60, 70, ui::Hidden, 50, 60, 50, 50, 50, 150});
}

void ThyxxsForm::layoutPlanGrid() { ui::LayoutGridColumns(DBGrid2, QList<int>{ui::Hidden, 120, 330}); }

void ThyxxsForm::reopenPlan(const QString& fillFrom)
{
    db::DataSet& plan = dorvexDMForm->ADODS_tmphljh;
    plan.close();
    {
        db::Transaction t(dorvexDMForm->mainADOC);
        db::DataSet& q = dorvexDMForm->ADOQ_change;
        q.close();
        q.setSql("delete from [临时护理计划]");
        q.execSql();
        if (!fillFrom.isEmpty()) {
            db::DataSet& member = dorvexDMForm->ADOQ_hyhljh;
            member.close();
            member.setParam("hykh", fillFrom);
            member.open();
            int n = 0;
            for (member.first(); !member.eof(); member.next(), ++n) {
                q.close();
                q.setSql("insert into [临时护理计划] values(:xh,:hlxmmc,:hlnr)");
                q.setParam("xh", n);
                q.setParam("hlxmmc", member.asString("护理项目名称"));
                q.setParam("hlnr", member.asString("护理内容"));
                q.execSql();
            }
            member.close();
        }
        t.commit();
    }
    plan.open();
    plan.first();
    layoutPlanGrid();
}

// ---------------------------------------------------------------- openers

void ThyxxsForm::PrepareAdd(int callerMode)
{
    preparing_ = true;
    const QString proposal = NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::AddMode);
    fillLists();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    ComboBox4->setCurrentIndex(0);
    Edit1->setText(proposal);
    clearValues();
    CheckBox2->setVisible(callerMode == 1);
    CheckBox3->setVisible(true);
    preparing_ = false;
    if (ComboBox3->currentIndex() >= 0) ComboBox3Change();
    PackageCode = ui::NoMatchKey;
    openPackageGrid(ui::NoMatchKey);
    reopenPlan({});
    clearGallery();
    PageControl1->setTabVisible(TabCard, true);
    PageControl1->setTabVisible(TabPackage, true);
    PageControl1->setCurrentIndex(TabCard);
    AddMode = true;
    Edit1->setEnabled(true);
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("添加会员"));
    Edit1->setFocus();
}

bool ThyxxsForm::PrepareEdit(const QString& cardNo, int callerMode)
{
    db::DataSet& m = dorvexDMForm->ADOQ_hykhxx;
    m.close();
    m.setParam("hykh", cardNo);
    m.open();
    if (m.isEmpty()) {
        m.close();
        return false;
    }
    // The row, taken before the other look-ups.
    QHash<QString, QVariant> row;
    for (int i = 0; i < m.fieldCount(); ++i) row.insert(m.fieldName(i), m.value(i));
    m.close();
    auto s = [&row](const char* f) { return db::asText(row.value(QString::fromUtf8(f))); };

    preparing_ = true;
    fillLists();
    QString packageName = NoPackage;
    double packagePrice = 0;
    {
        db::DataSet& p = dorvexDMForm->ADOQ_tcbhxx;
        p.close();
        p.setParam("tcbh", s("套餐编号"));
        p.open();
        if (!p.isEmpty()) {
            packageName = p.asString("套餐名称");
            packagePrice = p.asFloat("售价");
        }
        p.close();
    }
    ComboBox1->setCurrentIndex(ComboBox1->findText(s("性别")));
    ComboBox2->setCurrentIndex(ComboBox2->findText(s("会员顾问")));
    ComboBox3->setCurrentIndex(ComboBox3->findText(s("会员类型")));
    ComboBox4->setCurrentIndex(ComboBox4->findText(packageName));
    clearValues();
    Label34->setText(text::formatNumber(packagePrice));

    Edit1->setText(s("会员卡号"));
    Edit2->setText(s("会员姓名"));
    const QString birthday = s("会员生日");
    Edit3->setText(birthday.mid(0, 2));
    Edit4->setText(birthday.mid(3, 2));
    Edit5->setText(s("联系电话"));
    setPasswordBoxes(!s("会员密码").isEmpty());
    const QVariant height = row.value(QStringLiteral("身高(cm)"));
    const QVariant age = row.value(QStringLiteral("年龄"));
    const QVariant weight = row.value(QStringLiteral("体重(kg)"));
    setKeptNumber(Edit8, height, QString::number(qint64(height.toDouble())));
    setKeptNumber(Edit9, age, QString::number(qint64(age.toDouble())));
    setKeptNumber(Edit10, weight, text::formatNumber(weight.toDouble()));
    Edit11->setText(s("信息来源"));
    Edit12->setText(s("地址"));
    Edit13->setText(s("备注"));
    Memo1->setPlainText(s("皮肤状况"));
    Memo2->setPlainText(s("减肥情况"));
    CurrencyEdit1->setText(text::formatMoney(row.value(QStringLiteral("卡内余额")).toDouble()));
    CurrencyEdit2->setText(text::formatMoney(row.value(QStringLiteral("售价")).toDouble()));
    for (int i = 0; i < MeasurementCount; ++i) setMeasure(i, row.value(measurementColumns()[i]));

    const bool permanent = row.value(QStringLiteral("永久会员")).toLongLong() != 0;
    CheckBox1->setChecked(!permanent);
    if (permanent) {
        DateEdit1->setDate(text::today());
    } else {
        const QDate expiry = text::parseDate(s("到期日期"));
        DateEdit1->setDate(expiry.isValid() ? expiry : text::today());
    }
    DateEdit1->setEnabled(!permanent);

    CheckBox2->setVisible(false);
    CheckBox3->setVisible(false);
    {
        db::DataSet& type = dorvexDMForm->ADOQ_hykmcxx;
        type.close();
        type.setParam("hykmc", s("会员类型"));
        type.open();
        if (!type.isEmpty()) {
            Label31->setText(text::formatNumber(type.asFloat("服务折扣")));
            Label32->setText(text::formatNumber(type.asFloat("产品折扣")));
            Label33->setText(type.asString("备注"));
        }
        type.close();
    }
    preparing_ = false;

    PackageCode = s("套餐编号");
    openPackageGrid(PackageCode);
    reopenPlan(s("会员卡号"));
    buildGallery(s("会员卡号"));

    PageControl1->setTabVisible(TabCard, false);
    PageControl1->setTabVisible(TabPackage, false);
    PageControl1->setCurrentIndex(TabBody);
    CurrentPhoto = 0;
    AddMode = false;
    Edit1->setEnabled(false);
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("修改会员"));
    Edit2->setFocus();
    return true;
}

// ---------------------------------------------------------------- handlers

void ThyxxsForm::ComboBox3Change()
{
    db::DataSet& type = dorvexDMForm->ADOQ_hykmcxx;
    type.close();
    type.setParam("hykmc", ComboBox3->currentText());
    type.open();
    if (!type.isEmpty()) {
        CurrencyEdit1->setText(text::formatMoney(type.asFloat("卡内金额")));
        CurrencyEdit2->setText(text::formatMoney(type.asFloat("售价")));
        Label31->setText(text::formatNumber(type.asFloat("服务折扣")));
        Label32->setText(text::formatNumber(type.asFloat("产品折扣")));
        Label33->setText(type.asString("备注"));
    }
    type.close();
}

void ThyxxsForm::ComboBox4Change()
{
    Label34->setText(QStringLiteral("0"));
    PackageCode = ui::NoMatchKey;
    db::DataSet& p = dorvexDMForm->ADOQ_tcmcxx;
    p.close();
    p.setParam("tcmc", ComboBox4->currentText());
    p.open();
    if (!p.isEmpty()) {
        PackageCode = p.asString("套餐编号");
        Label34->setText(text::formatNumber(p.asFloat("售价")));
    }
    p.close();
    openPackageGrid(PackageCode);
}

void ThyxxsForm::BitBtn1Click()
{
    QString composed = Memo1->toPlainText();
    if (editBodyCondition(this, &composed)) Memo1->setPlainText(composed);
}

void ThyxxsForm::BitBtn2Click()
{
    QString composed = Memo2->toPlainText();
    if (editHabits(this, &composed)) Memo2->setPlainText(composed);
}

void ThyxxsForm::openPlanEditor(bool add)
{
    if (!planEditor_) return;
    if (add) planEditor_->PrepareAdd();
    else if (!planEditor_->PrepareEdit()) return;
    ui::showModal(planEditor_);
}

void ThyxxsForm::BitBtn3Click() { openPlanEditor(true); }
void ThyxxsForm::BitBtn4Click() { openPlanEditor(false); }

void ThyxxsForm::BitBtn5Click()
{
    db::DataSet& plan = dorvexDMForm->ADODS_tmphljh;
    if (!plan.isOpen() || plan.isEmpty() || plan.recNo() < 0) return;
    if (ui::messageBox(QStringLiteral("是否要删除该计划？"), ui::MB_QUESTION) != ui::ID_OK) return;
    try {
        plan.remove();
    } catch (const db::Error& e) {
        ui::reportUnhandled(e);
    }
}

void ThyxxsForm::showEvent(QShowEvent* e)
{
    if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
    QDialog::showEvent(e);
}

void ThyxxsForm::hideEvent(QHideEvent* e)
{
    // However the dialog is left: the package grid and the plan are
    // closed and the gallery's panels freed. Minimising sends a
    // spontaneous hide too; the dialog is still open then, and a save
    // after restoring must find its plan and photos.
    if (!e->spontaneous()) {
        if (dorvexDMForm) {
            dorvexDMForm->ADOQ_tcbhmx.close();
            dorvexDMForm->ADODS_tmphljh.close();
        }
        clearGallery();
    }
    QDialog::hideEvent(e);
}
