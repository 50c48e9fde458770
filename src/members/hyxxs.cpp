// The member dialog: its controls and the openers' preparations. The
// save is in hyxxs_save.cpp, the gallery in hyxxs_gallery.cpp.
#include "members/hyxxs.h"
#include "members/healthprofile.h"
#include "members/hljh.h"
#include "members/data/cardtypes.h"
#include "members/hyxxs_parts.h"
#include "members/xzzp.h"
#include "members/data/nursingplan.h"
#include "core/data/autonumber.h"
#include "core/data/commission.h"
#include "core/registry.h"
#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/guard.h"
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
// Formats a measurement with one decimal, so 72 shows as 72.0. The text can be less exact than the
// stored value, which is why setMeasure keeps both.
QString oneDecimal(double v) { return QString::number(text::roundHalfUp(v, 1), 'f', 1); }

// The ruled table of the body measurements: the lines are drawn, the
// heads and boxes sit in its cells.
class RuledTable : public QWidget {
public:
    // The designed cell sizes, larger where the font needs more room.
    explicit RuledTable(QWidget* parent) : QWidget(parent)
    {
        const QFontMetrics fm(font());
        // The designed width is a minimum. If the longest head measures 70 pixels in the current
        // font, the column becomes 82 wide instead of 76.
        firstWidth_ = qMax(76, fm.horizontalAdvance(QStringLiteral("结束数据")) + 12);
        cellWidth_ = qMax(58, fm.horizontalAdvance(QStringLiteral("0000.0")) + 16);
        headHeight_ = qMax(24, fm.height() + 4);
        rowHeight_ = qMax(34, fm.height() + 14);
    }
    // Turns a grid position into pixels. Column 0 has its own width, and rows 0 and 1 are head
    // rows with their own height. With the minimum sizes, cell(3, 2) starts at x = 76 + 2 * 58 =
    // 192 and y = 2 * 24 = 48, and measures 58 by 34.
    QRect cell(int column, int row, int columnSpan = 1, int rowSpan = 1) const
    {
        const int x = column == 0 ? 0 : firstWidth_ + (column - 1) * cellWidth_;
        const int w = column == 0 ? firstWidth_ + (columnSpan - 1) * cellWidth_ : columnSpan * cellWidth_;
        const int y = row < 2 ? row * headHeight_ : 2 * headHeight_ + (row - 2) * rowHeight_;
        int h = 0;
        // Summed row by row because a span may cross from the head rows into the taller box rows.
        for (int r = row; r < row + rowSpan; ++r) h += r < 2 ? headHeight_ : rowHeight_;
        return QRect(x, y, w, h);
    }
    void addHead(const QString& text, int column, int row, int columnSpan = 1, int rowSpan = 1)
    {
        auto* l = new QLabel(text, this);
        l->setAlignment(Qt::AlignCenter);
        // The label starts one pixel in, clear of the left and top lines. The right and bottom
        // lines need no inset, as drawRect puts them just outside the rectangle.
        l->setGeometry(cell(column, row, columnSpan, rowSpan).adjusted(1, 1, 0, 0));
        spans_.push_back(cell(column, row, columnSpan, rowSpan));
    }
    // One extra pixel each way leaves room for the last right and bottom lines. At the minimum
    // sizes this gives 76 + 7 * 58 + 1 = 483 by 2 * 24 + 2 * 34 + 1 = 117.
    QSize sizeHint() const override { return QSize(firstWidth_ + 7 * cellWidth_ + 1, 2 * headHeight_ + 2 * rowHeight_ + 1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(QColor(128, 128, 128));
        // The heads are drawn as whole spans, so a merged head has no inner lines; the two box
        // rows below are drawn cell by cell.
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
    : QDialog(parent), ui_(new Ui::ThyxxsForm), planEditor_(planEditor), photoEditor_(photoEditor)
{
    ui_->setupUi(this);
    // The hints of the two memo tabs wrap into at most two lines. Their
    // room is fixed so that showing such a tab cannot squeeze the rest of
    // the fixed-size dialog.
    for (QLabel* hint : {ui_->Label25, ui_->Label26}) {
        hint->setMinimumHeight(2 * hint->fontMetrics().lineSpacing());
        QSizePolicy fixedRoom = hint->sizePolicy();
        fixedRoom.setHeightForWidth(false);
        hint->setSizePolicy(fixedRoom);
    }
    ui::fixDesignedSize(this);
    for (int i = 0; i < 3 * MaxPhotos; ++i) PhotoSlots << QString();

    ui::fitSmallButton(ui_->SpeedButton1, {28, 26});
    strip_ = ui_->GalleryStrip;
    // Hidden when the front desk opens the dialog; its neighbour keeps its place.
    QSizePolicy keep = ui_->CheckBox2->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    ui_->CheckBox2->setSizePolicy(keep);

    setupBasics();
    setupGrids();
    buildMeasureTab(ui_->TabSheet7);
    strip_->installEventFilter(this);

    ui::installEnterAsTab(this);
    // currentIndexChanged also fires when code fills or sets the box. Without the preparing_ test,
    // opening a member for editing would run the type look-up and write that type's amounts into
    // the boxes.
    connect(ui_->ComboBox3, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ui::guarded([this] { ComboBox3Change(); });
    });
    connect(ui_->SpeedButton1, &QPushButton::clicked, this, &ThyxxsForm::SpeedButton1Click);
    connect(ui_->ComboBox4, &QComboBox::currentIndexChanged, this, [this] {
        if (!preparing_) ui::guarded([this] { ComboBox4Change(); });
    });
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &ThyxxsForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &ThyxxsForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &ThyxxsForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &ThyxxsForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &ThyxxsForm::BitBtn5Click);
    connect(ui_->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { BitBtn4Click(); });
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &ThyxxsForm::BitBtn8Click);
    connect(ui_->BitBtn9, &QPushButton::clicked, this, &ThyxxsForm::BitBtn9Click);
    connect(ui_->BitBtn10, &QPushButton::clicked, this, &ThyxxsForm::BitBtn10Click);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &ThyxxsForm::BitBtn6Click);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &QDialog::reject);
}

ThyxxsForm::~ThyxxsForm() = default;

void ThyxxsForm::setupBasics()
{
    ui::makeCountBox(ui_->Edit3, 2);
    ui::makeCountBox(ui_->Edit4, 2);
    // The date can be edited only while the box is ticked, meaning that the membership expires.
    // toggled is silent when the state does not change, so the preparations also set the enabled
    // state themselves.
    connect(ui_->CheckBox1, &QCheckBox::toggled, ui_->DateEdit1, &QWidget::setEnabled);
    ui::maskWithStars(ui_->Edit6);
    ui::maskWithStars(ui_->Edit7);
    ui::makeCountBox(ui_->Edit8, 3);
    ui::makeCountBox(ui_->Edit9, 3);
    ui::makeMoneyBox(ui_->Edit10, 4, 4);
    ui::makeMoneyBox(ui_->CurrencyEdit2, 9, 2);
}

void ThyxxsForm::setupGrids()
{
    ui_->DBGrid1->setRowSelect(true);
    // Both grids show data sets of the shared data module. They are opened by the preparations and
    // closed in hideEvent, not here.
    ui_->DBGrid1->setDataSet(&dorvexDMForm->ADOQ_tcbhmx);
    ui_->DBGrid2->setRowSelect(true);
    ui_->DBGrid2->setDataSet(&dorvexDMForm->ADODS_tmphljh);
}

// The ruled table of the body measurements is drawn, its heads and boxes
// placed in its cells, so it is built here rather than in the form file.
void ThyxxsForm::buildMeasureTab(QWidget* p)
{
    auto* t = new RuledTable(p);
    t->setObjectName("MeasureTable");
    // The size is fixed after the font has been measured, and the heads and boxes placed below
    // rely on the same cell sizes.
    t->setFixedSize(t->sizeHint());
    p->layout()->addWidget(t);
    // The tab page must already have a box layout, because the cast is not checked. The stretch
    // keeps the table at the start of the page.
    static_cast<QBoxLayout*>(p->layout())->addStretch(1);
    t->addHead(QStringLiteral("原始资料"), 0, 0, 1, 2);
    t->addHead(QStringLiteral("腰围"), 1, 0, 1, 2);
    t->addHead(QStringLiteral("腹围"), 2, 0, 1, 2);
    // Measures taken on both sides get a head over two columns with the sides below it; the others
    // get one head over both head rows.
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
            // The box number runs along the start row first, then the end row. For m = 2 and end =
            // 1 it is 3 + 2 + 7 = 12, placed in cell(3, 3).
            const int number = 3 + m + 7 * end;   // CurrencyEdit3-9 start, 10-16 end
            auto* e = new QLineEdit(t);
            e->setObjectName(QStringLiteral("CurrencyEdit%1").arg(number));
            e->setGeometry(t->cell(1 + m, 2 + end).adjusted(3, 4, -2, -3));
            e->setAlignment(Qt::AlignRight);
            ui::makeMoneyBox(e, 5, 4, QStringLiteral("0.0"));
            // Stored in pairs, start then end, unlike the box numbers: m = 2 and end = 1 goes to
            // index 5. PrepareEdit fills index i from measurementColumns()[i], so that list must
            // use the same paired order.
            MeasureEdits[2 * m + end] = e;
        }
    }
}

// ---------------------------------------------------------------- lists

void ThyxxsForm::fillLists()
{
    const QStringList advisers = commission::activeEmployeeNames();
    ui_->ComboBox2->clear();
    ui_->ComboBox2->addItems(advisers);
    ui_->ComboBox3->clear();
    ui_->ComboBox3->addItems(CardTypeNamesForMember());
    const QStringList packages = activePackageNames();
    ui_->ComboBox4->clear();
    // Always the first entry, so PrepareAdd can choose no package through index 0.
    ui_->ComboBox4->addItem(NoPackage);
    ui_->ComboBox4->addItems(packages);
}

// Remembers the exact stored value next to the text shown for it. keptNumber uses the pair to tell
// an untouched box from an edited one.
void ThyxxsForm::setKeptNumber(QLineEdit* box, const QVariant& stored, const QString& shown)
{
    box->setText(shown);
    kept_.insert(box, Kept{shown, stored});
}

QVariant ThyxxsForm::keptNumber(QLineEdit* box, bool integer) const
{
    const auto it = kept_.constFind(box);
    // Unchanged text returns the stored value, not the rounded display: a stored 72.25 shown as
    // 72.3 comes back as 72.25, and a null shown as 0.0 comes back as null. Only different text is
    // converted to a number.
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
    // Drops the pairs of the previous member; the boxes that need one are given a new pair below.
    kept_.clear();
    for (QLineEdit* e : {ui_->Edit2, ui_->Edit5, ui_->Edit6, ui_->Edit7, ui_->Edit11, ui_->Edit12, ui_->Edit13}) e->clear();
    ui_->Memo1->clear();
    ui_->Memo2->clear();
    for (QLineEdit* e : {ui_->Edit3, ui_->Edit4}) e->setText(QStringLiteral("0"));
    setKeptNumber(ui_->Edit8, 0, QStringLiteral("0"));
    setKeptNumber(ui_->Edit9, 0, QStringLiteral("0"));
    setKeptNumber(ui_->Edit10, 0.0, QStringLiteral("0"));
    ui_->CurrencyEdit1->setText(text::formatMoney(0));
    ui_->CurrencyEdit2->setText(text::formatMoney(0));
    for (int i = 0; i < MeasurementCount; ++i) setMeasure(i, 0.0);
    ui_->Label31->setText(QStringLiteral("1"));
    ui_->Label32->setText(QStringLiteral("1"));
    ui_->Label33->clear();
    ui_->Label34->setText(QStringLiteral("0"));
    ui_->DateEdit1->setDate(text::today());
    ui_->CheckBox1->setChecked(false);
    // Set directly because unticking a box that is already unticked emits no signal.
    ui_->DateEdit1->setEnabled(false);
    setPasswordBoxes(false);
}

void ThyxxsForm::setPasswordBoxes(bool hasPassword)
{
    // Remembers whether a password exists, as the boxes themselves show only a placeholder and not
    // the stored value.
    hadPassword_ = hasPassword;
    const QString shown = hasPassword ? PasswordPlaceholder : QString();
    ui_->Edit6->setText(shown);
    ui_->Edit7->setText(shown);
}

// Shows the lines of one package. Callers pass ui::NoMatchKey when none is chosen, so the grid is
// still opened and laid out, but without lines.
void ThyxxsForm::openPackageGrid(const QString& code)
{
    db::DataSet& lines = dorvexDMForm->ADOQ_tcbhmx;
    lines.close();
    lines.setParam("tcbh", code);
    lines.open();
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{60, 70, ui::Hidden, 50, 60, 50, 50, 50, 150});
}

void ThyxxsForm::layoutPlanGrid() { ui::LayoutGridColumns(ui_->DBGrid2, QList<int>{ui::Hidden, 120, 330}); }

// Loads the working copy of the nursing plan shown in the second grid. A new member passes an
// empty string, an existing one the card number to fill it from.
void ThyxxsForm::reopenPlan(const QString& fillFrom)
{
    loadScratchPlan(fillFrom);
    layoutPlanGrid();
}

// ---------------------------------------------------------------- openers

void ThyxxsForm::PrepareAdd(int callerMode)
{
    // Silences the two combo box handlers while the lists are refilled and selected; the look-up
    // needed is then made once, explicitly.
    preparing_ = true;
    const QString proposal = NextAutoNumber(AutoNumberKind::Member, AutoNumberOccasion::AddMode);
    fillLists();
    ui_->ComboBox1->setCurrentIndex(0);
    ui_->ComboBox2->setCurrentIndex(-1);
    // With no card types the box stays without a choice, and the type look-up further down is
    // skipped.
    ui_->ComboBox3->setCurrentIndex(ui_->ComboBox3->count() > 0 ? 0 : -1);
    ui_->ComboBox4->setCurrentIndex(0);
    ui_->Edit1->setText(proposal);
    // Has to run before ComboBox3Change, whose balance, price and discounts it would otherwise set
    // back to their defaults.
    clearValues();
    ui_->CheckBox2->setVisible(callerMode == 1);
    ui_->CheckBox3->setVisible(true);
    preparing_ = false;
    // The handler was silenced during the fill, so the defaults of the preselected type are
    // fetched here.
    if (ui_->ComboBox3->currentIndex() >= 0) ComboBox3Change();
    PackageCode = ui::NoMatchKey;
    openPackageGrid(ui::NoMatchKey);
    reopenPlan({});
    clearGallery();
    // The dialog object is reused, and PrepareEdit hides these two tabs.
    ui_->PageControl1->setTabVisible(TabCard, true);
    ui_->PageControl1->setTabVisible(TabPackage, true);
    ui_->PageControl1->setCurrentIndex(TabCard);
    AddMode = true;
    ui_->Edit1->setEnabled(true);
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("添加会员"));
    ui_->Edit1->setFocus();
}

// Loads a member into the dialog. False means that no member has the card; the controls are then
// untouched and the caller should not show the dialog. Otherwise the order matters: lists and
// selections first, then clearValues, then the member's own values, which clearing would wipe.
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
    // Copied by field name so that the data set can be closed before the other queries run and
    // before the boxes are filled.
    for (int i = 0; i < m.fieldCount(); ++i) row.insert(m.fieldName(i), m.value(i));
    m.close();
    auto s = [&row](const char* f) { return db::asText(row.value(QString::fromUtf8(f))); };

    preparing_ = true;
    fillLists();
    // Defaults for a member without a package, or with a code that the look-up does not find.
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
    // findText returns -1 for a text that is not in the list, and the box then shows no choice.
    ui_->ComboBox1->setCurrentIndex(ui_->ComboBox1->findText(s("性别")));
    ui_->ComboBox2->setCurrentIndex(ui_->ComboBox2->findText(s("会员顾问")));
    ui_->ComboBox3->setCurrentIndex(ui_->ComboBox3->findText(s("会员类型")));
    ui_->ComboBox4->setCurrentIndex(ui_->ComboBox4->findText(packageName));
    clearValues();
    // Set after clearValues, which resets this label to 0.
    ui_->Label34->setText(text::formatNumber(packagePrice));

    ui_->Edit1->setText(s("会员卡号"));
    ui_->Edit2->setText(s("会员姓名"));
    const QString birthday = s("会员生日");
    // The birthday is text with two two-digit parts around one separator: 08-15 gives 08 and 15.
    // An empty value leaves both boxes empty.
    ui_->Edit3->setText(birthday.mid(0, 2));
    ui_->Edit4->setText(birthday.mid(3, 2));
    ui_->Edit5->setText(s("联系电话"));
    // Only the fact that a password exists reaches the dialog, not its stored text.
    setPasswordBoxes(!s("会员密码").isEmpty());
    const QVariant height = row.value(QStringLiteral("身高(cm)"));
    const QVariant age = row.value(QStringLiteral("年龄"));
    const QVariant weight = row.value(QStringLiteral("体重(kg)"));
    // The cast drops the fraction for display only: 170.6 shows as 170, and keptNumber still
    // returns 170.6 while the box is untouched.
    setKeptNumber(ui_->Edit8, height, QString::number(qint64(height.toDouble())));
    setKeptNumber(ui_->Edit9, age, QString::number(qint64(age.toDouble())));
    setKeptNumber(ui_->Edit10, weight, text::formatNumber(weight.toDouble()));
    ui_->Edit11->setText(s("信息来源"));
    ui_->Edit12->setText(s("地址"));
    ui_->Edit13->setText(s("备注"));
    ui_->Memo1->setPlainText(s("皮肤状况"));
    ui_->Memo2->setPlainText(s("减肥情况"));
    ui_->CurrencyEdit1->setText(text::formatMoney(row.value(QStringLiteral("卡内余额")).toDouble()));
    ui_->CurrencyEdit2->setText(text::formatMoney(row.value(QStringLiteral("售价")).toDouble()));
    for (int i = 0; i < MeasurementCount; ++i) setMeasure(i, row.value(measurementColumns()[i]));

    // A missing flag converts to 0, so such a member is treated as one with an expiry date.
    const bool permanent = row.value(QStringLiteral("永久会员")).toLongLong() != 0;
    ui_->CheckBox1->setChecked(!permanent);
    if (permanent) {
        ui_->DateEdit1->setDate(text::today());
    } else {
        const QDate expiry = text::parseDate(s("到期日期"));
        // A missing or unreadable date shows today, because a date box cannot be empty.
        ui_->DateEdit1->setDate(expiry.isValid() ? expiry : text::today());
    }
    ui_->DateEdit1->setEnabled(!permanent);

    ui_->CheckBox2->setVisible(false);
    ui_->CheckBox3->setVisible(false);
    {
        db::DataSet& type = dorvexDMForm->ADOQ_hykmcxx;
        type.close();
        type.setParam("hykmc", s("会员类型"));
        type.open();
        if (!type.isEmpty()) {
            // Only the discounts and the remark come from the card type. Balance and price were
            // filled from the member's own row and must not be replaced by the type's defaults,
            // which ComboBox3Change would do.
            ui_->Label31->setText(text::formatNumber(type.asFloat("服务折扣")));
            ui_->Label32->setText(text::formatNumber(type.asFloat("产品折扣")));
            ui_->Label33->setText(type.asString("备注"));
        }
        type.close();
    }
    preparing_ = false;

    // Taken from the stored row rather than from the combo box, so the code survives even when the
    // package is not among the active ones listed.
    PackageCode = s("套餐编号");
    openPackageGrid(PackageCode);
    reopenPlan(s("会员卡号"));
    buildGallery(s("会员卡号"));

    ui_->PageControl1->setTabVisible(TabCard, false);
    ui_->PageControl1->setTabVisible(TabPackage, false);
    ui_->PageControl1->setCurrentIndex(TabBody);
    CurrentPhoto = 0;
    AddMode = false;
    ui_->Edit1->setEnabled(false);
    CallerMode = callerMode;
    setWindowTitle(QStringLiteral("修改会员"));
    ui_->Edit2->setFocus();
    return true;
}

// ---------------------------------------------------------------- handlers

void ThyxxsForm::ComboBox3Change()
{
    db::DataSet& type = dorvexDMForm->ADOQ_hykmcxx;
    type.close();
    type.setParam("hykmc", ui_->ComboBox3->currentText());
    type.open();
    if (!type.isEmpty()) {
        ui_->CurrencyEdit1->setText(text::formatMoney(type.asFloat("卡内金额")));
        ui_->CurrencyEdit2->setText(text::formatMoney(type.asFloat("售价")));
        ui_->Label31->setText(text::formatNumber(type.asFloat("服务折扣")));
        ui_->Label32->setText(text::formatNumber(type.asFloat("产品折扣")));
        ui_->Label33->setText(type.asString("备注"));
    }
    type.close();
}

void ThyxxsForm::ComboBox4Change()
{
    // Price and code are reset before the look-up, so choosing no package, or one that is not
    // found, ends with price 0 and an empty grid.
    ui_->Label34->setText(QStringLiteral("0"));
    PackageCode = ui::NoMatchKey;
    db::DataSet& p = dorvexDMForm->ADOQ_tcmcxx;
    p.close();
    p.setParam("tcmc", ui_->ComboBox4->currentText());
    p.open();
    if (!p.isEmpty()) {
        PackageCode = p.asString("套餐编号");
        ui_->Label34->setText(text::formatNumber(p.asFloat("售价")));
    }
    p.close();
    openPackageGrid(PackageCode);
}

void ThyxxsForm::BitBtn1Click()
{
    // The editor works on a copy of the memo text, which is written back only when it returns
    // true; a cancelled edit leaves the memo as it was.
    QString composed = ui_->Memo1->toPlainText();
    if (editBodyCondition(this, &composed)) ui_->Memo1->setPlainText(composed);
}

void ThyxxsForm::BitBtn2Click()
{
    QString composed = ui_->Memo2->toPlainText();
    if (editHabits(this, &composed)) ui_->Memo2->setPlainText(composed);
}

void ThyxxsForm::openPlanEditor(bool add)
{
    // Without an editor window both plan commands do nothing; changing a plan line also needs a
    // current line.
    if (!planEditor_) return;
    if (!add && !hasCurrentPlanLine()) return;
    // Copied before the editor opens, so it is prepared with the line that was current at the
    // click. When adding, the copy is not used.
    const PlanLine line = currentPlanLine();
    registry::showPrepared(planEditor_, [&] {
        if (add) planEditor_->PrepareAdd();
        else planEditor_->PrepareEdit(line);
        return true;
    });
}

void ThyxxsForm::BitBtn3Click() { openPlanEditor(true); }
void ThyxxsForm::BitBtn4Click() { openPlanEditor(false); }

void ThyxxsForm::BitBtn5Click()
{
    // Checked before the question, so an empty plan does not ask for a confirmation.
    if (!hasCurrentPlanLine()) return;
    if (ui::messageBox(QStringLiteral("是否要删除该计划？"), ui::MB_QUESTION) != ui::ID_OK) return;
    ui::guarded([] { deleteCurrentPlanLine(); });
}

void ThyxxsForm::showEvent(QShowEvent* e)
{
    // Centres the dialog on its screen: with an area of 1920 by 1040 at the origin and a dialog of
    // 800 by 600, (959, 519) minus (399, 299) puts it at (560, 220).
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
        // The data module is tested because its data sets can be closed only while it exists; the
        // gallery is cleared either way.
        if (dorvexDMForm) {
            dorvexDMForm->ADOQ_tcbhmx.close();
            closeScratchPlan();
        }
        clearGallery();
    }
    QDialog::hideEvent(e);
}
