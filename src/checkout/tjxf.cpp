/*
 * Runs the checkout window for one member's sale, from picking lines to payment and posting.
 * PrepareNewSale or PrepareResumedBill presets it; pickers, barcode entry and line dialogs then
 * change the three basket tables, and each change in a line's total goes through lineChanged to
 * the totals and the amount to collect. BitBtn7Click takes payment and posts the sale,
 * BitBtn6Click holds it unpaid, and posted_ keeps a finished basket from being held or posted
 * again. Both end in closeAll, as does reject, because the baskets and picker lists are data sets
 * shared through the data module.
 */
#include "checkout/tjxf.h"
#include "ui_tjxf.h"
#include "checkout/data/basket.h"
#include "checkout/data/lineprice.h"
#include "checkout/data/receipt.h"
#include "checkout/czkjz.h"
#include "checkout/jdyh.h"
#include "checkout/lhjz.h"
#include "checkout/qk.h"
#include "checkout/singlemeans.h"
#include "checkout/tjcpxf.h"
#include "checkout/tjfwxf.h"
#include "checkout/tjtcxf.h"
#include "checkout/xfdjreport.h"
#include "checkout/xjjz.h"
#include "core/services.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/data/session.h"
#include "core/data/settings.h"
#include "core/data/smsstate.h"
#include "platform/report/preview.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/guard.h"

#include <QKeyEvent>

namespace {
TdorvexDMForm& dm() { return *dorvexDMForm; }
template <class T> T* form(const char* name) { return registry::form<T>(QString::fromLatin1(name)); }
// Amounts are compared as whole cents so that binary fractions do not count. llround is needed
// after the multiplication: 19.99 * 100 gives 1998.9999999999998 as a double, which a plain cast
// would cut to 1998 instead of 1999.
qint64 cents(double x) { return qint64(std::llround(text::roundCents(x) * 100)); }
// An amount as the window shows it: two decimals, halves away from zero.
double asShown(double x) { return text::toDouble(text::formatMoney(x)); }

// Pads the listed column widths with hidden columns: six widths with hiddenAfter 4 give ten
// entries, the last four hidden. The order is by column position, so a change in a data set's
// field order needs the same change here.
QList<int> widths(std::initializer_list<int> shown, int hiddenAfter)
{
    QList<int> w(shown);
    for (int i = 0; i < hiddenAfter; ++i) w << ui::Hidden;
    return w;
}
const QList<int> ServiceWidths = widths({ui::Hidden, 80, 100, 60, ui::Hidden, 60, 60, 72, 60}, 10);
const QList<int> ProductWidths = widths({ui::Hidden, 80, 100, 60, ui::Hidden, 60, 60, 72, 60}, 8);
const QList<int> PackageWidths = widths({ui::Hidden, 100, 195, 100, 100}, 5);
const QList<int> ServicePickerWidths = widths({70, 96, ui::Hidden, 76, 90, 70}, 4);
const QList<int> ProductPickerWidths = widths({70, 91, 50, 70, 60, 60}, 4);

// A database failure in a handler is shown, never thrown out of it.
using ui::guarded;
}

TtjxfForm::TtjxfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtjxfForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setDataSet(&dm().ADODS_tmpxffw);
    ui_->DBGrid2->setDataSet(&dm().ADODS_tmpxfcp);
    ui_->DBGrid3->setDataSet(&dm().ADODS_tmpxftc);
    ui_->DBGrid4->setDataSet(&dm().ADODS_fwxmxz);
    ui_->DBGrid5->setDataSet(&dm().ADODS_xscpxz);
    for (ui::DataGrid* g : {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3, ui_->DBGrid4, ui_->DBGrid5}) g->setRowSelect(true);
    // The pickers drop down over the basket as a list does: out of the
    // tab's layout, so showing them never makes the window grow.
    ui_->layout3->removeWidget(ui_->Panel4);
    ui_->layout9->removeWidget(ui_->Panel5);
    for (QFrame* panel : {ui_->Panel4, ui_->Panel5}) {
        panel->setParent(this);
        panel->setAutoFillBackground(true);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->hide();
        // Styled and laid out now, so the first key typed does not pay for it.
        panel->ensurePolished();
        panel->layout()->activate();
    }
    // "签单优惠：" reads as a link: underlined, with the hand cursor.
    QFont link = ui_->Label27->font();
    link.setUnderline(true);
    ui_->Label27->setFont(link);
    ui_->Label27->setCursor(Qt::PointingHandCursor);
    ui_->Label27->installEventFilter(this);
    ui::installEnterAsTab(this);
    // Installed after the Enter-as-Tab filter, so it sees the barcode's
    // Enter first.
    qApp->installEventFilter(this);

    connect(ui_->SpeedButton1, &QToolButton::clicked, this, &TtjxfForm::SpeedButton1Click);
    connect(ui_->Edit1, &QLineEdit::textEdited, this, &TtjxfForm::Edit1Change);
    connect(ui_->SpeedButton3, &QPushButton::clicked, this, &TtjxfForm::SpeedButton3Click);
    connect(ui_->DBGrid4, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::SpeedButton3Click);
    connect(ui_->SpeedButton4, &QPushButton::clicked, this, &TtjxfForm::SpeedButton4Click);
    connect(ui_->SpeedButton2, &QToolButton::clicked, this, &TtjxfForm::SpeedButton2Click);
    connect(ui_->Edit2, &QLineEdit::textEdited, this, &TtjxfForm::Edit2Change);
    connect(ui_->SpeedButton5, &QPushButton::clicked, this, &TtjxfForm::SpeedButton5Click);
    connect(ui_->DBGrid5, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::SpeedButton5Click);
    connect(ui_->SpeedButton6, &QPushButton::clicked, this, &TtjxfForm::SpeedButton6Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtjxfForm::BitBtn1Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtjxfForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtjxfForm::BitBtn3Click);
    connect(ui_->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtjxfForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TtjxfForm::BitBtn5Click);
    connect(ui_->DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn5Click);
    connect(ui_->PageControl1, &QTabWidget::currentChanged, this, &TtjxfForm::PageControl1Change);
    connect(ui_->BitBtn7, &QPushButton::clicked, this, &TtjxfForm::BitBtn7Click);
    connect(ui_->BitBtn8, &QPushButton::clicked, this, &TtjxfForm::reject);
    connect(ui_->BitBtn6, &QPushButton::clicked, this, &TtjxfForm::BitBtn6Click);
}

TtjxfForm::~TtjxfForm()
{
    qApp->removeEventFilter(this);
}

// Installed on the application, this sees the events of all its widgets, so each branch first
// tests the object. Returning true ends the event's delivery: Enter in the barcode box then looks
// up the product and does not move the focus on as Tab would.
bool TtjxfForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui_->Label27 && e->type() == QEvent::MouseButtonPress) {
        Label27Click();
        return true;
    }
    if (o == ui_->Edit5 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit5KeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Returns false, changing nothing, when no card is selected. The member's figures are copied from
// the console's labels as text, while payment and posting read the member anew from the database.
bool TtjxfForm::PrepareNewSale()
{
    const QString card = services::currentCard();
    if (card.isEmpty()) {
        ui::showNotice(QStringLiteral("请先选择会员，再添加消费！"));
        return false;
    }
    const settings::SystemParams sys = settings::readSystemParams();
    TruncateDue = sys.truncateDue;
    RoundDue = sys.roundDue;
    ui_->Label7->setText(card);
    ui_->Label8->setText(services::consoleLabel("Label12"));
    ui_->Label9->setText(services::consoleLabel("Label13"));
    ui_->Label10->setText(console::consumptionTotalAmount(services::consoleLabel("Label20")));
    ui_->Label11->setText(services::consoleLabel("Label18"));
    const QString balance = services::consoleLabel("Label16");
    ui_->Label12->setText(balance);

    ui_->Label16->setText(QStringLiteral("无"));
    for (QLabel* l : {ui_->Label21, ui_->Label22, ui_->Label24}) l->setText(QStringLiteral("0.00元"));
    ui_->Label23->setText(QStringLiteral("0次"));
    ui_->Label30->setText("0.00");
    ui_->Label31->setText("0.00");
    ui_->Edit3->setText("0.00");
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit4, ui_->Edit5}) {
        const QSignalBlocker b(e);
        e->clear();
    }
    // Enabled again first, since an earlier sale in this window may have switched it off. The
    // stored-value card is the preset means; with a zero balance cash is checked before the
    // stored-value button is disabled, so the disabled button is not the chosen one.
    ui_->RadioButton2->setEnabled(true);
    ui_->RadioButton2->setChecked(true);
    if (console::isZeroBalance(balance)) {
        ui_->RadioButton1->setChecked(true);
        ui_->RadioButton2->setEnabled(false);
    }

    // The basket has to be started for this card before the grids are opened, since reopen reads
    // the tables as they stand. The package tab shows only when startBasket returns more than 0.
    const int packages = checkout::startBasket(card);
    for (int i = 0; i < 3; ++i) reopen(i);
    ui_->PageControl1->setTabVisible(2, packages > 0);

    if (const QString package = checkout::packageNameOf(card); !package.isEmpty()) ui_->Label16->setText(package);

    // Reset here because lineChanged only adds differences: a total left from the previous sale
    // would be carried into this one.
    ServiceTotal = ProductTotal = GrandTotal = SignOffAmount = AmountDue = AmountToCollect = 0;
    PaidCash = PaidStoredValue = PaidAlipay = PaidWeChat = PaidCreditCard = PaidVoucher = DebtAmount = 0;
    PackageUseCount = 0;
    HeldBillNo.clear();
    IsNewBill = true;
    posted_ = false;
    ui_->BitBtn6->setEnabled(true);
    // Called even though PageControl1Change does the same, because setCurrentIndex(0) gives no
    // change signal when the first tab is already the current one.
    closePickers();
    ui_->PageControl1->setCurrentIndex(0);
    return true;
}

// Fills the window from a held bill. startBasket is not called, so the bill's lines must be in the
// basket tables before this runs. IsNewBill false and HeldBillNo tell PostSale which bill is being
// finished, and holding is switched off.
bool TtjxfForm::PrepareResumedBill(const checkout::ResumedBill& b)
{
    const settings::SystemParams sys = settings::readSystemParams();
    TruncateDue = sys.truncateDue;
    RoundDue = sys.roundDue;
    ui_->Label7->setText(b.cardNo);
    ui_->Label8->setText(b.memberName);
    ui_->Label9->setText(b.memberType);
    ui_->Label10->setText(text::moneyYuan(b.consumed));
    ui_->Label11->setText(console::pointsLabelText(b.points));
    ui_->Label12->setText(text::moneyYuan(b.balance));
    ui_->Label16->setText(b.packageName);

    ServiceTotal = b.serviceTotal;
    ProductTotal = b.productTotal;
    // Built from the two kind totals, 120.50 and 30.25 giving 150.75. AmountDue below starts from
    // the bill's stored figure instead, until the next RecomputeTotals derives it from this sum.
    GrandTotal = text::roundCents(b.serviceTotal + b.productTotal);
    PackageUseCount = b.packageUses;
    SignOffAmount = b.signOff;
    ui_->Label21->setText(text::moneyYuan(ServiceTotal));
    ui_->Label22->setText(text::moneyYuan(ProductTotal));
    ui_->Label23->setText(QString::number(PackageUseCount) + QStringLiteral("次"));
    ui_->Label24->setText(text::moneyYuan(GrandTotal));
    ui_->Label30->setText(text::formatMoney(SignOffAmount));
    // The stored amount due under the rounding in force today.
    AmountDue = checkout::amountDue(b.amountDue, TruncateDue, RoundDue);
    ui_->Edit3->setText(text::formatMoney(AmountDue));
    showAmountToCollect(AmountDue - asShown(SignOffAmount));
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2, ui_->Edit5}) {
        const QSignalBlocker block(e);
        e->clear();
    }
    ui_->Edit4->setText(b.remark);
    ui_->RadioButton2->setEnabled(true);
    ui_->RadioButton2->setChecked(true);
    if (b.balance <= 0) {
        ui_->RadioButton1->setChecked(true);
        ui_->RadioButton2->setEnabled(false);
    }
    for (int i = 0; i < 3; ++i) reopen(i);
    ui_->PageControl1->setTabVisible(2, b.packageLines > 0);

    PaidCash = PaidStoredValue = PaidAlipay = PaidWeChat = PaidCreditCard = PaidVoucher = DebtAmount = 0;
    HeldBillNo = b.billNo;
    IsNewBill = false;
    posted_ = false;
    ui_->BitBtn6->setEnabled(false);
    closePickers();
    ui_->PageControl1->setCurrentIndex(0);
    return true;
}

// Reads one basket again after its table was changed and puts the cursor back: basket is 0 for
// services, 1 for products and 2 for packages, an index into all three arrays. A locateId of 0
// keeps the current row, another value is looked up as 编号.
void TtjxfForm::reopen(int basket, qint64 locateId)
{
    db::DataSet* sets[] = {&dm().ADODS_tmpxffw, &dm().ADODS_tmpxfcp, &dm().ADODS_tmpxftc};
    ui::DataGrid* grids[] = {ui_->DBGrid1, ui_->DBGrid2, ui_->DBGrid3};
    const QList<int>* layouts[] = {&ServiceWidths, &ProductWidths, &PackageWidths};
    db::DataSet& ds = *sets[basket];
    // Taken before close, as the data set has no current row afterwards. After a delete the
    // callers pass -1, so the removed row's number is not read; 0 in keep means there is nothing
    // to go back to.
    const qint64 keep = locateId != 0 ? locateId : (ui::hasRows(ds) ? ds.asInt("编号") : 0);
    ds.close();
    ds.open();
    if (keep != 0) ds.locate("编号", keep);
    ui::LayoutGridColumns(grids[basket], *layouts[basket]);
}

// Shows the totals and derives what is to be paid: the grand total, rounded as the two system
// parameters say, is AmountDue, and AmountDue less the sign-off is the amount to collect. With 150
// due and 20 signed off, 130 is collected. The sign-off survives line changes, so the result can
// go below 0, which BitBtn7Click refuses.
void TtjxfForm::RecomputeTotals()
{
    ui_->Label21->setText(text::moneyYuan(ServiceTotal));
    ui_->Label22->setText(text::moneyYuan(ProductTotal));
    ui_->Label24->setText(text::moneyYuan(GrandTotal));
    ui_->Label23->setText(QString::number(PackageUseCount) + QStringLiteral("次"));
    AmountDue = checkout::amountDue(GrandTotal, TruncateDue, RoundDue);
    ui_->Edit3->setText(text::formatMoney(AmountDue));
    showAmountToCollect(AmountDue - asShown(SignOffAmount));
}

// The member keeps the amount as the label shows it, so the sum handed to the payment dialogs and
// the bill is the one the user read.
void TtjxfForm::showAmountToCollect(double amount)
{
    AmountToCollect = asShown(amount);
    ui_->Label31->setText(text::formatMoney(AmountToCollect));
}

// ---------------------------------------------------------------- pickers

void TtjxfForm::closePickers()
{
    // The filter goes first, so that the next opening lists everything. Callers must be done with
    // the picker's current row by now, as both lists are closed here.
    for (db::DataSet* ds : {&dm().ADODS_fwxmxz, &dm().ADODS_xscpxz}) {
        ds->setFiltered(false);
        ds->close();
    }
    ui_->Panel4->hide();
    ui_->Panel5->hide();
}

void TtjxfForm::lineChanged(double& kindTotal, double change)
{
    // Kept to the cent at every change, so a basket emptied again is
    // exactly 0 and not what binary fractions leave of it.
    kindTotal = text::roundCents(kindTotal + change);
    // change is a difference, not a new total: a service line going from 80 to 100 passes 20, so
    // totals of 100 and 150 become 120 and 170. Deletes pass the negative line total.
    GrandTotal = text::roundCents(GrandTotal + change);
    RecomputeTotals();
}

void TtjxfForm::showPicker(db::DataSet& list, ui::DataGrid* grid, const QList<int>& widths, QWidget* panel)
{
    list.close();
    list.setFiltered(false);
    list.open();
    ui::LayoutGridColumns(grid, widths);
    dropDown(panel);
}

void TtjxfForm::dropDown(QWidget* panel)
{
    // Under the search box, across the tab, down to the window's foot at
    // most.
    QWidget* box = panel == ui_->Panel4 ? static_cast<QWidget*>(ui_->Edit1) : ui_->Edit2;
    const QPoint under = box->mapTo(this, QPoint(0, box->height() + 2));
    const QRect tabs = ui_->PageControl1->geometry();
    // With under.y() at 90 in a window 600 high, 504 is free: a panel wanting 300 gets 300, one
    // wanting 700 gets 504. Less than 120 is not given, even when the window has less room below
    // the box.
    const int height = qMax(120, qMin(panel->sizeHint().height(), this->height() - under.y() - 6));
    panel->setGeometry(tabs.x() + 6, under.y(), tabs.width() - 12, height);
    panel->raise();
    panel->show();
}

void TtjxfForm::SpeedButton1Click()
{
    guarded([&] { showPicker(dm().ADODS_fwxmxz, ui_->DBGrid4, ServicePickerWidths, ui_->Panel4); });
}

void TtjxfForm::Edit1Change()
{
    guarded([&] {
        auto& list = dm().ADODS_fwxmxz;
        // The columns are laid out when the list opens, not again per key.
        const bool opening = !list.isOpen();
        if (opening) list.open();
        ui::ApplyTextFilter(list, {QStringLiteral("项目编号"), QStringLiteral("项目名称")}, ui_->Edit1);
        if (opening) ui::LayoutGridColumns(ui_->DBGrid4, ServicePickerWidths);
        if (!ui_->Panel4->isVisible()) dropDown(ui_->Panel4);
    });
}

void TtjxfForm::SpeedButton4Click() { closePickers(); }

// Adds the picked service. The line is priced first, so a failure there leaves no row behind; then
// the row is appended, because the dialog needs its id for saving and for the staff rows. If the
// dialog is left without OK, its done removes the row again.
void TtjxfForm::SpeedButton3Click()
{
    guarded([&] {
        auto& picker = dm().ADODS_fwxmxz;
        if (!ui::hasRows(picker)) return;
        const checkout::ItemPrice price = checkout::priceItem(checkout::ServiceKind, picker.asString("项目编号"),
                                                              picker.asFloat("单价"), ui_->Label9->text(), text::today());
        const qint64 id = checkout::appendServiceLine(picker);
        auto* d = form<TtjfwxfForm>("TtjfwxfForm");
        d->PrepareAdd(id, picker, price);
        // Only now, since the steps above read the picker's current row and this closes its list.
        closePickers();
        reopen(0, id);
        ui::showModal(d);
        // OldLineTotal is 0 for a new line, so a service settled at 198 adds 198. The second
        // reopen shows the figures the dialog saved, or the basket without the discarded row.
        if (d->LineSaved) lineChanged(ServiceTotal, d->LineTotal - d->OldLineTotal);
        reopen(0, d->LineSaved ? id : 0);
    });
}

void TtjxfForm::SpeedButton2Click()
{
    guarded([&] { showPicker(dm().ADODS_xscpxz, ui_->DBGrid5, ProductPickerWidths, ui_->Panel5); });
}

void TtjxfForm::Edit2Change()
{
    guarded([&] {
        auto& list = dm().ADODS_xscpxz;
        const bool opening = !list.isOpen();
        if (opening) list.open();
        ui::ApplyTextFilter(list, {QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("规格")},
                            ui_->Edit2);
        if (opening) ui::LayoutGridColumns(ui_->DBGrid5, ProductPickerWidths);
        if (!ui_->Panel5->isVisible()) dropDown(ui_->Panel5);
    });
}

void TtjxfForm::SpeedButton6Click() { closePickers(); }

void TtjxfForm::SpeedButton5Click()
{
    guarded([&] {
        auto& picker = dm().ADODS_xscpxz;
        if (!ui::hasRows(picker)) return;
        const checkout::ItemPrice price = checkout::priceItem(checkout::ProductKind, picker.asString("产品编号"),
                                                              picker.asFloat("售价"), ui_->Label9->text(), text::today());
        const qint64 id = checkout::appendProductLine(picker);
        auto* d = form<TtjcpxfForm>("TtjcpxfForm");
        d->PrepareAdd(id, picker, price);
        closePickers();
        reopen(1, id);
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ProductTotal, d->LineTotal - d->OldLineTotal);
        reopen(1, d->LineSaved ? id : 0);
    });
}

void TtjxfForm::PageControl1Change() { closePickers(); }

// ---------------------------------------------------------------- lines

void TtjxfForm::BitBtn1Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxffw;
        if (!ui::hasRows(basket)) return;
        auto* d = form<TtjfwxfForm>("TtjfwxfForm");
        d->PrepareEdit(checkout::serviceLineOf(basket));
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ServiceTotal, d->LineTotal - d->OldLineTotal);
        reopen(0, d->RowId);
    });
}

void TtjxfForm::BitBtn3Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxfcp;
        if (!ui::hasRows(basket)) return;
        auto* d = form<TtjcpxfForm>("TtjcpxfForm");
        d->PrepareEdit(checkout::productLineOf(basket));
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ProductTotal, d->LineTotal - d->OldLineTotal);
        reopen(1, d->RowId);
    });
}

void TtjxfForm::BitBtn5Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxftc;
        if (!ui::hasRows(basket)) return;
        auto* d = form<TtjtcxfForm>("TtjtcxfForm");
        d->Prepare(checkout::packageUseLineOf(basket));
        ui::showModal(d);
        if (d->LineSaved) {
            // Uses are counted, not priced, so neither GrandTotal nor the amount due moves. With 5
            // uses in the sale and this line going from 2 to 3, the count becomes 6.
            PackageUseCount += d->NewUseCount - d->UseCount;
            ui_->Label23->setText(QString::number(PackageUseCount) + QStringLiteral("次"));
        }
        reopen(2, d->RowId);
    });
}

namespace {
// Deletes the current line of a basket with its staff; returns its total.
double deleteLine(db::DataSet& basket, const QString& kind)
{
    const double total = basket.asFloat("合计");
    checkout::deleteLine(kind, basket.asInt("编号"), checkout::lineKey(basket));
    return total;
}
}

void TtjxfForm::BitBtn2Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxffw;
        if (!ui::hasRows(basket) || !ui::confirm(QStringLiteral("是否要删除该消费？"))) return;
        const double total = deleteLine(basket, checkout::ServiceKind);
        lineChanged(ServiceTotal, -total);
        reopen(0, -1);
    });
}

void TtjxfForm::BitBtn4Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxfcp;
        if (!ui::hasRows(basket) || !ui::confirm(QStringLiteral("是否要删除该消费？"))) return;
        const double total = deleteLine(basket, checkout::ProductKind);
        lineChanged(ProductTotal, -total);
        reopen(1, -1);
    });
}

// Adds a product by barcode in one of two ways: a product with a commission plan opens the line
// dialog, where staff can be named, and one without is put in the basket at once. After either,
// the box is emptied and focused for the next scan.
void TtjxfForm::Edit5KeyPress()
{
    guarded([&] {
        const QString code = text::trimmed(ui_->Edit5->text());
        if (code.isEmpty()) return;
        auto& q = dm().ADOQ_cptmxx;
        q.close();
        q.setParam("tm", code);
        q.open();
        if (q.isEmpty()) {
            q.close();
            ui::showNotice(QStringLiteral("没有找到与该条码相匹配的产品，请检查！"));
            ui_->Edit5->clear();
            ui_->Edit5->setFocus();
            return;
        }
        const QString no = q.asString("产品编号");
        // The product's other lines count against the stock, or scanning
        // twice could sell what is there once.
        const double inBasket = checkout::productQtyInBasket(no);
        // One more piece must fit: with 3 in stock and 2 in the basket, 3 is not more than 3 and
        // the scan goes on; with 3 in the basket, 4 is more than 3 and it is refused.
        if (!settings::readSystemParams().allowNegativeStock &&
            (q.asFloat("库存数量") <= 0 || inBasket + 1 > q.asFloat("库存数量"))) {
            q.close();
            ui::showNotice(QStringLiteral("产品库存不足！"));
            return;
        }
        const checkout::ItemPrice price =
            checkout::priceItem(checkout::ProductKind, no, q.asFloat("售价"), ui_->Label9->text(), text::today());
        if (checkout::hasCommissionPlan(checkout::ProductKind, no)) {
            const qint64 id = checkout::appendProductLine(q);
            auto* d = form<TtjcpxfForm>("TtjcpxfForm");
            d->PrepareAdd(id, q, price);
            q.close();
            reopen(1, id);
            ui::showModal(d);
            if (d->LineSaved) lineChanged(ProductTotal, d->LineTotal - d->OldLineTotal);
            reopen(1, d->LineSaved ? id : 0);
        } else {
            // This way skips the dialog and so its check at OK, which is why the floor price is
            // tested here, before the row is written.
            if (const QString refused = checkout::floorPriceRefusal(price.price, q.asFloat("底价"));
                !refused.isEmpty()) {
                q.close();
                ui::showNotice(refused);
                ui_->Edit5->clear();
                ui_->Edit5->setFocus();
                return;
            }
            const qint64 id = checkout::appendPricedProductLine(q, price);
            q.close();
            lineChanged(ProductTotal, price.price);
            reopen(1, id);
        }
        ui_->Edit5->clear();
        ui_->Edit5->setFocus();
    });
}

// Opens the sign-off dialog, as long as there is something to sign off. AmountDue is left as it
// is; only the sign-off and the amount to collect change, and on cancel neither does.
void TtjxfForm::Label27Click()
{
    if (GrandTotal <= 0) return;
    guarded([&] {
        const QString op = session::CurrentOperator();
        // The super user's sign-off is bounded by the bill alone.
        const double limit = op == session::SuperUser ? AmountDue : checkout::signOffLimit(op);
        auto* d = form<TjdyhForm>("TjdyhForm");
        d->Prepare(GrandTotal, AmountDue, limit, op);
        ui::showModal(d);
        if (!d->Confirmed) return;
        SignOffAmount = d->SignOffAmount;
        ui_->Label30->setText(text::formatMoney(SignOffAmount));
        // The consumption less the sign-off: with a final amount typed, the
        // amount to collect is that amount. A later line change nets the
        // sign-off off the rounded amount due again.
        showAmountToCollect(GrandTotal - SignOffAmount);
    });
}

// ---------------------------------------------------------------- posting

bool TtjxfForm::collectPayment(double amount, const checkout::MemberBefore& m)
{
    // Runs the dialog for the checked means of payment and returns true only when it was
    // confirmed. The payment members are written only after that, and the caller has set them to 0
    // before, so means not used stay 0. With no button checked the result is false and nothing is
    // posted.
    const QString card = ui_->Label7->text();
    // Alipay, WeChat, credit card and voucher share one dialog type and take the whole amount; the
    // field to fill comes in by reference.
    auto single = [&](TsingleMeansForm* d, double& field) {
        d->Prepare(amount);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        field = amount;
        return true;
    };
    if (ui_->RadioButton1->isChecked()) {
        auto* d = form<TxjjzForm>("TxjjzForm");
        d->Prepare(amount);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        PaidCash = amount;
        return true;
    }
    if (ui_->RadioButton2->isChecked()) {
        // Compared in cents: 0.1 + 0.2 is 0.30000000000000004 and would exceed a balance of 0.3 as
        // a double, while both are 30 here. The balance was read from the database just before,
        // not taken from Label12.
        if (cents(amount) > cents(m.balance)) {
            ui::showNotice(QStringLiteral("储值卡余额不足，请及时充值或选择其它付款方式！"));
            return false;
        }
        auto* d = form<TczkjzForm>("TczkjzForm");
        d->Prepare(amount, m.balance, card, m.password);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        PaidStoredValue = amount;
        return true;
    }
    if (ui_->RadioButton7->isChecked()) return single(form<TsingleMeansForm>("TzfbjzForm"), PaidAlipay);
    if (ui_->RadioButton8->isChecked()) return single(form<TsingleMeansForm>("TwxjzForm"), PaidWeChat);
    if (ui_->RadioButton3->isChecked()) return single(form<TsingleMeansForm>("TxykjzForm"), PaidCreditCard);
    if (ui_->RadioButton4->isChecked()) return single(form<TsingleMeansForm>("TdjqjzForm"), PaidVoucher);
    if (ui_->RadioButton5->isChecked()) {
        auto* d = form<TlhjzForm>("TlhjzForm");
        d->Prepare(amount, m.balance, card, m.password);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        PaidCash = d->PaidCash;
        PaidStoredValue = d->PaidStoredValue;
        PaidCreditCard = d->PaidCreditCard;
        PaidVoucher = d->PaidVoucher;
        return true;
    }
    if (ui_->RadioButton6->isChecked()) {
        auto* d = form<TqkForm>("TqkForm");
        d->Prepare(amount, m.balance, card, m.password);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        // PaidBy is used as an index, so this order has to match its values: 0 cash, 1 stored
        // value, 2 credit card, 3 voucher, 4 Alipay, 5 WeChat. It differs from the order in which
        // BitBtn7Click fills bill.paid.
        double* fields[] = {&PaidCash, &PaidStoredValue, &PaidCreditCard, &PaidVoucher, &PaidAlipay, &PaidWeChat};
        *fields[d->PaidBy] = d->PaidPart;
        // From here the amount to collect is the part paid now. BitBtn7Click copies it into the
        // bill after this returns; if posting then fails, RecomputeTotals derives the amount
        // again.
        showAmountToCollect(d->PaidPart);
        DebtAmount = d->DebtAmount;
        return true;
    }
    return false;
}

void TtjxfForm::BitBtn6Click()
{
    // A resumed bill is not held a second time; a held basket is gone.
    if (!IsNewBill || posted_) return;
    if (GrandTotal == 0 && PackageUseCount == 0) return;
    const QString remark = text::trimmed(ui_->Edit4->text());
    if (remark.isEmpty()) {
        ui::showNotice(QStringLiteral("挂单请填写备注信息！"));
        ui_->Edit4->setFocus();
        return;
    }
    db::Connection& c = dm().mainADOC;
    const QString card = ui_->Label7->text();
    checkout::MemberBefore member;
    QString billNo;
    checkout::HoldFault fault = checkout::HoldFault::None;
    // Either a thrown error or a fault reported by holdBill leaves here with posted_ still false,
    // so the window stays open and holding can be tried again.
    if (!guarded([&] {
            member = checkout::readMember(c, card);
            fault = checkout::holdBill(c, {card, AmountDue, asShown(SignOffAmount), AmountToCollect, remark}, &billNo);
        }) ||
        fault != checkout::HoldFault::None)
        return;
    // Set before the receipt is printed, so an error while printing, shown by its own guarded,
    // cannot lead to the bill being held twice.
    posted_ = true;
    if (ui_->CheckBox1->isChecked()) guarded([&] { printHeldReceipt(billNo, member, remark); });
    closeAll();
    accept();
}

void TtjxfForm::printHeldReceipt(const QString& billNo, const checkout::MemberBefore& m, const QString& remark)
{
    checkout::fillReceiptFromBasket(dm().mainADOC);
    auto money = [](double x) { return text::moneyYuan(x); };
    static TxfdjreportForm receipt;
    // Nothing is paid on a held bill: its payment and points lines stay empty.
    report::ShowReportPreview(receipt.Prepare({
        {"QRLabel2", QStringLiteral("消费单号：") + billNo},
        {"QRLabel3", QStringLiteral("会员卡号：") + ui_->Label7->text()},
        {"QRLabel4", QStringLiteral("会员姓名：") + ui_->Label8->text()},
        {"QRLabel5", QStringLiteral("会员类型：") + ui_->Label9->text()},
        {"QRLabel6", QStringLiteral("累计消费：") + money(m.consumed + GrandTotal)},
        {"QRLabel7", QStringLiteral("卡内余额：") + money(m.balance - PaidStoredValue)},
        {"QRLabel8", QStringLiteral("本次消费：") + money(GrandTotal)},
        {"QRLabel9", QString()},
        {"QRLabel10", QString()},
        {"QRLabel11", QString()},
        {"QRLabel12", QString()},
        {"QRLabel23", QString()},
        {"QRLabel24", QString()},
        {"QRLabel13", QString()},
        {"QRLabel14", QStringLiteral("备注：") + remark},
        {"QRLabel15", QStringLiteral("操作员：") + session::CurrentOperator()},
        {"QRLabel16", QStringLiteral("打印时间：") + text::dateTimeText(text::now())},
    }));
}

// Takes the payment and posts the sale. The member is read first, then the payment is collected,
// then the bill is filled from the window's figures and posted. Cancelling the payment, a refusal
// by PostSale or a database error leaves done false: the window stays open and the user can try
// again.
void TtjxfForm::BitBtn7Click()
{
    // A posted basket stays in its tables until the next opening; it is
    // never posted a second time.
    if (posted_) return;
    if (GrandTotal == 0 && PackageUseCount == 0) return;
    // Lines taken away after a sign-off can leave less due than was signed
    // off; no payment dialog opens for an amount below 0.
    if (cents(AmountToCollect) < 0) {
        // If rounding changes nothing, 100 due with 60 signed off, then a line of 50 deleted,
        // gives 50 - 60 = -10 to collect, or -1000 in cents.
        ui::showNotice(QStringLiteral("签单金额不能超过应收金额，请重新签单！"));
        return;
    }
    checkout::SaleBill bill;
    checkout::PostedSale posted;
    bool paid = false, done = false;
    guarded([&] {
        db::Connection& c = dm().mainADOC;
        const checkout::MemberBefore member = checkout::readMember(c, ui_->Label7->text());
        PaidCash = PaidStoredValue = PaidAlipay = PaidWeChat = PaidCreditCard = PaidVoucher = DebtAmount = 0;
        // A sale of package uses alone has a GrandTotal of 0: no dialog opens and it is posted
        // with all payments at 0.
        if (GrandTotal != 0 && !collectPayment(AmountToCollect, member)) return;
        paid = true;
        bill.cardNo = ui_->Label7->text();
        bill.memberName = ui_->Label8->text();
        bill.grandTotal = GrandTotal;
        bill.packageUseCount = PackageUseCount;
        bill.amountDue = AmountDue;
        bill.signOff = asShown(SignOffAmount);
        bill.toCollect = AmountToCollect;
        bill.remark = ui_->Edit4->text();
        bill.isNewBill = IsNewBill;
        bill.heldBillNo = HeldBillNo;
        bill.paid = {PaidCash, PaidStoredValue, PaidAlipay, PaidWeChat, PaidCreditCard, PaidVoucher, DebtAmount};
        try {
            posted = checkout::PostSale(c, bill);
            done = true;
        } catch (const checkout::PostingRefused& e) {
            if (!e.text().isEmpty()) ui::showNotice(e.text());
        }
    });
    if (!done) {
        // What the debt dialog made of the amount to collect goes with the
        // payment that was not posted.
        if (paid) RecomputeTotals();
        return;
    }
    // Set before afterPosting, so that no later click can post the basket again while the receipt
    // and the notice are dealt with.
    posted_ = true;
    HeldBillNo = posted.billNo;
    afterPosting(bill, posted);
}

void TtjxfForm::afterPosting(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    // The bill is committed: whatever happens to the front desk, the
    // receipt or the notice, the window ends as after a posted sale.
    auto afterCommit = [](auto&& step) {
        // Each step has its own try, so a failed receipt does not keep the notice from being sent,
        // and closeAll and accept are still reached.
        try {
            step();
        } catch (const db::Error& e) {
            ui::showError(e.text());
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()));
        }
    };
    afterCommit([&] { updateConsole(bill, posted); });
    if (ui_->CheckBox1->isChecked()) afterCommit([&] { printReceipt(bill, posted); });
    afterCommit([&] { sendNotice(bill, posted); });
    closeAll();
    accept();
}

// Puts the figures PostSale handed back into the console's labels. For the walk-in card only the
// consumption total is set; the balance, points and debt labels are left as they are.
void TtjxfForm::updateConsole(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    services::setConsoleLabel("Label20", console::consumptionTotalText(posted.newConsumed));
    if (bill.cardNo != checkout::WalkInCard) {
        services::setConsoleLabel("Label16", console::balanceText(posted.newBalance));
        services::setConsoleLabel("Label18", console::pointsLabelText(posted.newPoints));
        services::setConsoleLabel("Label22", console::debtNoticeText(posted.newDebt));
    }
    services::reopenMemberGrids(bill.cardNo);
}

// The member's figures date from before the sale, so the sale is worked in here: a balance of 300
// with 80 paid from the card prints as 220. The consumption grows by the grand total, before
// rounding and sign-off, not by the amount collected.
void TtjxfForm::printReceipt(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    checkout::fillReceiptFromBasket(dm().mainADOC);
    const auto& m = posted.before;
    auto money = [](double x) { return text::moneyYuan(x); };
    static TxfdjreportForm receipt;
    report::Report& r = receipt.Prepare({
        {"QRLabel2", QStringLiteral("消费单号：") + posted.billNo},
        {"QRLabel3", QStringLiteral("会员卡号：") + bill.cardNo},
        {"QRLabel4", QStringLiteral("会员姓名：") + bill.memberName},
        {"QRLabel5", QStringLiteral("会员类型：") + ui_->Label9->text()},
        {"QRLabel6", QStringLiteral("累计消费：") + money(m.consumed + bill.grandTotal)},
        {"QRLabel7", QStringLiteral("卡内余额：") + money(m.balance - bill.paid.storedValue)},
        {"QRLabel8", QStringLiteral("本次消费：") + money(bill.grandTotal)},
        {"QRLabel9", QStringLiteral("现金付款：") + money(bill.paid.cash)},
        {"QRLabel10", QStringLiteral("储值卡付款：") + money(bill.paid.storedValue)},
        {"QRLabel11", QStringLiteral("支付宝付款：") + money(bill.paid.alipay)},
        {"QRLabel12", QStringLiteral("微信付款：") + money(bill.paid.wechat)},
        {"QRLabel23", QStringLiteral("信用卡付款：") + money(bill.paid.creditCard)},
        {"QRLabel24", QStringLiteral("代金券付款：") + money(bill.paid.voucher)},
        {"QRLabel13", QStringLiteral("本次积分：") + QString::number(posted.points.points) + QStringLiteral("分")},
        {"QRLabel14", QStringLiteral("备注：") + text::trimmed(bill.remark)},
        {"QRLabel15", QStringLiteral("操作员：") + session::CurrentOperator()},
        {"QRLabel16", QStringLiteral("打印时间：") + text::dateTimeText(text::now())},
    });
    report::ShowReportPreview(r);
}

// Goes on only when notices on consumption are switched on, the card is not the walk-in card and
// the console shows a phone number. The sending entry may be unset, so it is tested before the
// call.
void TtjxfForm::sendNotice(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    const SmsState& sms = smsState();
    const QString phone = services::consoleLabel("Label17");
    if (!sms.SmsOnConsumption || bill.cardNo == checkout::WalkInCard || phone.isEmpty()) return;
    // The sender checks the login itself ("短信账户没有登录！") and reports;
    // the sale is posted whatever it answers.
    const auto& send = services::entries().sendSms;
    if (send) send(phone, checkout::saleNoticeText(bill, posted, session::CurrentOperator()), false);
    else if (sms.SmsStatus != QStringLiteral("已登录")) ui::showNotice(QStringLiteral("短信账户没有登录！"));
}

// A held bill, a posted sale and reject all come through here. Only the data sets are closed; the
// rows stay in the basket tables.
void TtjxfForm::closeAll()
{
    for (db::DataSet* ds : {&dm().ADODS_tmpxffw, &dm().ADODS_tmpxfcp, &dm().ADODS_tmpxftc}) ds->close();
    closePickers();
}

void TtjxfForm::reject()
{
    closeAll();
    QDialog::reject();
}
