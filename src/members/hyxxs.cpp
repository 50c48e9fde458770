// The member dialog: its controls and the openers' preparations. The
// save is in hyxxs_save.cpp, the gallery in hyxxs_gallery.cpp.
#include "members/hyxxs.h"
#include "members/healthprofile.h"
#include "members/hljh.h"
#include "members/hykxx.h"
#include "members/hyxxs_parts.h"
#include "members/xzzp.h"
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/app.h"
#include "platform/ui/form.h"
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

#include "ui_hyxxs.h"

using namespace members;

namespace {
QString oneDecimal(double v) { return QString::number(text::roundHalfUp(v, 1), 'f', 1); }

// The ruled table of the body measurements: the lines are drawn, the
// heads and boxes sit in its cells.
class RuledTable : public QWidget {
public:
    // The designed cell sizes, larger where the font needs more room.
    explicit RuledTable(QWidget* parent) : QWidget(parent)
    {
        const QFontMetrics fm(font());
        firstWidth_ = qMax(76, fm.horizontalAdvance(QStringLiteral("结束数据")) + 12);
        cellWidth_ = qMax(58, fm.horizontalAdvance(QStringLiteral("0000.0")) + 16);
        headHeight_ = qMax(24, fm.height() + 4);
        rowHeight_ = qMax(34, fm.height() + 14);
    }
    QRect cell(int column, int row, int columnSpan = 1, int rowSpan = 1) const
    {
        const int x = column == 0 ? 0 : firstWidth_ + (column - 1) * cellWidth_;
        const int w = column == 0 ? firstWidth_ + (columnSpan - 1) * cellWidth_ : columnSpan * cellWidth_;
        const int y = row < 2 ? row * headHeight_ : 2 * headHeight_ + (row - 2) * rowHeight_;
        int h = 0;
        for (int r = row; r < row + rowSpan; ++r) h += r < 2 ? headHeight_ : rowHeight_;
        return QRect(x, y, w, h);
    }
    void addHead(const QString& text, int column, int row, int columnSpan = 1, int rowSpan = 1)
    {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(cell(column, row, columnSpan, rowSpan).adjusted(1, 1, 0, 0));
        spans_.push_back(cell(column, row, columnSpan, rowSpan));
    }
    QSize sizeHint() const override { return QSize(firstWidth_ + 7 * cellWidth_ + 1, 2 * headHeight_ + 2 * rowHeight_ + 1); }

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
    int firstWidth_, cellWidth_, headHeight_, rowHeight_;
    QVector<QRect> spans_;
};
} // namespace

ThyxxsForm::ThyxxsForm(ThljhForm* planEditor, TxzzpForm* photoEditor, QWidget* parent)
    : QDialog(parent), planEditor_(planEditor), photoEditor_(photoEditor)
{
    Ui::ThyxxsForm form;
    form.setupUi(this);
    // The hints of the two memo tabs wrap into at most two lines. Their
    // room is fixed so that showing such a tab cannot squeeze the rest of
    // the fixed-size dialog.
    for (QLabel* hint : {form.Label25, form.Label26}) {
        hint->setMinimumHeight(2 * hint->fontMetrics().lineSpacing());
        QSizePolicy fixedRoom = hint->sizePolicy();
        fixedRoom.setHeightForWidth(false);
        hint->setSizePolicy(fixedRoom);
    }
    ui::fixDesignedSize(this);
    for (int i = 0; i < 3 * MaxPhotos; ++i) PhotoSlots << QString();
    if (photoEditor_) photoEditor_->Owner = this;

    GroupBox1 = form.GroupBox1;
    Edit1 = form.Edit1;
    Edit2 = form.Edit2;
    ComboBox1 = form.ComboBox1;
    Edit3 = form.Edit3;
    Edit4 = form.Edit4;
    Edit5 = form.Edit5;
    CheckBox1 = form.CheckBox1;
    DateEdit1 = form.DateEdit1;
    Edit6 = form.Edit6;
    Edit7 = form.Edit7;
    Edit8 = form.Edit8;
    Edit9 = form.Edit9;
    Edit10 = form.Edit10;
    ComboBox2 = form.ComboBox2;
    Edit11 = form.Edit11;
    Edit12 = form.Edit12;
    Edit13 = form.Edit13;
    PageControl1 = form.PageControl1;
    ComboBox3 = form.ComboBox3;
    SpeedButton1 = form.SpeedButton1;
    ui::fitSmallButton(SpeedButton1, {28, 26});
    CurrencyEdit1 = form.CurrencyEdit1;
    CurrencyEdit2 = form.CurrencyEdit2;
    Label31 = form.Label31;
    Label32 = form.Label32;
    Label33 = form.Label33;
    ComboBox4 = form.ComboBox4;
    Label34 = form.Label34;
    DBGrid1 = form.DBGrid1;
    Memo1 = form.Memo1;
    BitBtn1 = form.BitBtn1;
    Memo2 = form.Memo2;
    BitBtn2 = form.BitBtn2;
    DBGrid2 = form.DBGrid2;
    BitBtn3 = form.BitBtn3;
    BitBtn4 = form.BitBtn4;
    BitBtn5 = form.BitBtn5;
    ScrollBox1 = form.ScrollBox1;
    strip_ = form.GalleryStrip;
    BitBtn8 = form.BitBtn8;
    BitBtn9 = form.BitBtn9;
    BitBtn10 = form.BitBtn10;
    CheckBox2 = form.CheckBox2;
    CheckBox3 = form.CheckBox3;
    BitBtn6 = form.BitBtn6;
    BitBtn7 = form.BitBtn7;
    // Hidden when the front desk opens the dialog; its neighbour keeps its place.
    QSizePolicy keep = CheckBox2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    CheckBox2->setSizePolicy(keep);

    setupBasics();
    setupGrids();
    buildMeasureTab(form.TabSheet7);
    strip_->installEventFilter(this);

    ui::installEnterAsTab(this);
    connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ComboBox3Change();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &ThyxxsForm::SpeedButton1Click);
    connect(ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ComboBox4Change();
    });
    connect(BitBtn1, &QPushButton::clicked, this, &ThyxxsForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &ThyxxsForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &ThyxxsForm::BitBtn3Click);
    connect(BitBtn4, &QPushButton::clicked, this, &ThyxxsForm::BitBtn4Click);
    connect(BitBtn5, &QPushButton::clicked, this, &ThyxxsForm::BitBtn5Click);
    connect(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, &ThyxxsForm::BitBtn8Click);
    connect(BitBtn9, &QPushButton::clicked, this, &ThyxxsForm::BitBtn9Click);
    connect(BitBtn10, &QPushButton::clicked, this, &ThyxxsForm::BitBtn10Click);
    connect(BitBtn6, &QPushButton::clicked, this, &ThyxxsForm::BitBtn6Click);
    connect(BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
}

ThyxxsForm::~ThyxxsForm()
{
    if (photoEditor_ && photoEditor_->Owner == this) photoEditor_->Owner = nullptr;
}

void ThyxxsForm::setupBasics()
{
    ui::makeCountBox(Edit3, 2);
    ui::makeCountBox(Edit4, 2);
    connect(CheckBox1, &QCheckBox::toggled, DateEdit1, &QWidget::setEnabled);
    ui::maskWithStars(Edit6);
    ui::maskWithStars(Edit7);
    ui::makeCountBox(Edit8, 3);
    ui::makeCountBox(Edit9, 3);
    ui::makeMoneyBox(Edit10, 4, 4);
    ui::makeMoneyBox(CurrencyEdit2, 9, 2);
}

void ThyxxsForm::setupGrids()
{
    DBGrid1->setRowSelect(true);
    DBGrid1->setDataSet(&dorvexDMForm->ADOQ_tcbhmx);
    DBGrid2->setRowSelect(true);
    DBGrid2->setDataSet(&dorvexDMForm->ADODS_tmphljh);
}

// The ruled table of the body measurements is drawn, its heads and boxes
// placed in its cells, so it is built here rather than in the form file.
void ThyxxsForm::buildMeasureTab(QWidget* p)
{
    auto* t = new RuledTable(p);
    t->setObjectName("MeasureTable");
    t->setFixedSize(t->sizeHint());
    p->layout()->addWidget(t);
    static_cast<QBoxLayout*>(p->layout())->addStretch(1);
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
