#include "checkout/tjxf.h"
#include "checkout/lineprice.h"
#include "ui_tjxf.h"
#include "checkout/basket.h"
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
qint64 cents(double x) { return qint64(std::llround(text::roundCents(x) * 100)); }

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

TtjxfForm::TtjxfForm(QWidget* parent) : QDialog(parent), ui(new Ui::TtjxfForm)
{
    ui->setupUi(this);
    ui->DBGrid1->setDataSet(&dm().ADODS_tmpxffw);
    ui->DBGrid2->setDataSet(&dm().ADODS_tmpxfcp);
    ui->DBGrid3->setDataSet(&dm().ADODS_tmpxftc);
    ui->DBGrid4->setDataSet(&dm().ADODS_fwxmxz);
    ui->DBGrid5->setDataSet(&dm().ADODS_xscpxz);
    for (ui::DataGrid* g : {ui->DBGrid1, ui->DBGrid2, ui->DBGrid3, ui->DBGrid4, ui->DBGrid5}) g->setRowSelect(true);
    ui->Panel4->hide();
    ui->Panel5->hide();
    // "签单优惠：" reads as a link: underlined, with the hand cursor.
    QFont link = ui->Label27->font();
    link.setUnderline(true);
    ui->Label27->setFont(link);
    ui->Label27->setCursor(Qt::PointingHandCursor);
    ui->Label27->installEventFilter(this);
    ui::installEnterAsTab(this);
    // Installed after the Enter-as-Tab filter, so it sees the barcode's
    // Enter first.
    qApp->installEventFilter(this);

    connect(ui->SpeedButton1, &QToolButton::clicked, this, &TtjxfForm::SpeedButton1Click);
    connect(ui->Edit1, &QLineEdit::textEdited, this, &TtjxfForm::Edit1Change);
    connect(ui->SpeedButton3, &QPushButton::clicked, this, &TtjxfForm::SpeedButton3Click);
    connect(ui->DBGrid4, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::SpeedButton3Click);
    connect(ui->SpeedButton4, &QPushButton::clicked, this, &TtjxfForm::SpeedButton4Click);
    connect(ui->SpeedButton2, &QToolButton::clicked, this, &TtjxfForm::SpeedButton2Click);
    connect(ui->Edit2, &QLineEdit::textEdited, this, &TtjxfForm::Edit2Change);
    connect(ui->SpeedButton5, &QPushButton::clicked, this, &TtjxfForm::SpeedButton5Click);
    connect(ui->DBGrid5, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::SpeedButton5Click);
    connect(ui->SpeedButton6, &QPushButton::clicked, this, &TtjxfForm::SpeedButton6Click);
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TtjxfForm::BitBtn1Click);
    connect(ui->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn1Click);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TtjxfForm::BitBtn2Click);
    connect(ui->BitBtn3, &QPushButton::clicked, this, &TtjxfForm::BitBtn3Click);
    connect(ui->DBGrid2, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn3Click);
    connect(ui->BitBtn4, &QPushButton::clicked, this, &TtjxfForm::BitBtn4Click);
    connect(ui->BitBtn5, &QPushButton::clicked, this, &TtjxfForm::BitBtn5Click);
    connect(ui->DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &TtjxfForm::BitBtn5Click);
    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TtjxfForm::PageControl1Change);
    connect(ui->BitBtn7, &QPushButton::clicked, this, &TtjxfForm::BitBtn7Click);
    connect(ui->BitBtn8, &QPushButton::clicked, this, &TtjxfForm::reject);
    // Holding a bill comes with the held-bills window.
    ui->BitBtn6->setEnabled(false);
}

TtjxfForm::~TtjxfForm()
{
    qApp->removeEventFilter(this);
}

bool TtjxfForm::eventFilter(QObject* o, QEvent* e)
{
    if (o == ui->Label27 && e->type() == QEvent::MouseButtonPress) {
        Label27Click();
        return true;
    }
    if (o == ui->Edit5 && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Edit5KeyPress();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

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
    ui->Label7->setText(card);
    ui->Label8->setText(services::consoleLabel("Label12"));
    ui->Label9->setText(services::consoleLabel("Label13"));
    ui->Label10->setText(console::consumptionTotalAmount(services::consoleLabel("Label20")));
    ui->Label11->setText(services::consoleLabel("Label18"));
    const QString balance = services::consoleLabel("Label16");
    ui->Label12->setText(balance);

    ui->Label16->setText(QStringLiteral("无"));
    for (QLabel* l : {ui->Label21, ui->Label22, ui->Label24}) l->setText(QStringLiteral("0.00元"));
    ui->Label23->setText(QStringLiteral("0次"));
    ui->Label30->setText("0.00");
    ui->Label31->setText("0.00");
    ui->Edit3->setText("0.00");
    for (QLineEdit* e : {ui->Edit1, ui->Edit2, ui->Edit4, ui->Edit5}) {
        const QSignalBlocker b(e);
        e->clear();
    }
    ui->RadioButton2->setEnabled(true);
    ui->RadioButton2->setChecked(true);
    if (console::isZeroBalance(balance)) {
        ui->RadioButton1->setChecked(true);
        ui->RadioButton2->setEnabled(false);
    }

    const int packages = checkout::startBasket(card);
    for (int i = 0; i < 3; ++i) reopen(i);
    ui->PageControl1->setTabVisible(2, packages > 0);

    auto& member = dm().ADOQ_hykhxx;
    member.close();
    member.setParam("hykh", card);
    member.open();
    const QString package = member.isEmpty() ? QString() : member.asString("套餐编号");
    member.close();
    if (!package.isEmpty() && package != QStringLiteral("无")) {
        auto& p = dm().ADOQ_tcbhxx;
        p.close();
        p.setParam("tcbh", package);
        p.open();
        if (!p.isEmpty()) ui->Label16->setText(p.asString("套餐名称"));
        p.close();
    }

    ServiceTotal = ProductTotal = GrandTotal = SignOffAmount = 0;
    PaidCash = PaidStoredValue = PaidAlipay = PaidWeChat = PaidCreditCard = PaidVoucher = DebtAmount = 0;
    PackageUseCount = 0;
    HeldBillNo.clear();
    IsNewBill = true;
    posted_ = false;
    closePickers();
    ui->PageControl1->setCurrentIndex(0);
    return true;
}

void TtjxfForm::reopen(int basket, qint64 locateId)
{
    db::DataSet* sets[] = {&dm().ADODS_tmpxffw, &dm().ADODS_tmpxfcp, &dm().ADODS_tmpxftc};
    ui::DataGrid* grids[] = {ui->DBGrid1, ui->DBGrid2, ui->DBGrid3};
    const QList<int>* layouts[] = {&ServiceWidths, &ProductWidths, &PackageWidths};
    db::DataSet& ds = *sets[basket];
    const qint64 keep = locateId != 0 ? locateId : (ui::hasRows(ds) ? ds.asInt("编号") : 0);
    ds.close();
    ds.open();
    if (keep != 0) ds.locate("编号", keep);
    ui::LayoutGridColumns(grids[basket], *layouts[basket]);
}

void TtjxfForm::RecomputeTotals()
{
    ui->Label21->setText(text::moneyYuan(ServiceTotal));
    ui->Label22->setText(text::moneyYuan(ProductTotal));
    ui->Label24->setText(text::moneyYuan(GrandTotal));
    ui->Label23->setText(QString::number(PackageUseCount) + QStringLiteral("次"));
    ui->Edit3->setText(text::formatMoney(checkout::amountDue(GrandTotal, TruncateDue, RoundDue)));
    ui->Label31->setText(text::formatMoney(ui::boxNumber(ui->Edit3) - text::toDouble(ui->Label30->text())));
}

// ---------------------------------------------------------------- pickers

void TtjxfForm::closePickers()
{
    for (db::DataSet* ds : {&dm().ADODS_fwxmxz, &dm().ADODS_xscpxz}) {
        ds->setFiltered(false);
        ds->close();
    }
    ui->Panel4->hide();
    ui->Panel5->hide();
}

void TtjxfForm::lineChanged(double& kindTotal, double change)
{
    kindTotal += change;
    GrandTotal += change;
    RecomputeTotals();
}

void TtjxfForm::showPicker(db::DataSet& list, ui::DataGrid* grid, const QList<int>& widths, QWidget* panel)
{
    list.close();
    list.setFiltered(false);
    list.open();
    ui::LayoutGridColumns(grid, widths);
    panel->show();
}

void TtjxfForm::SpeedButton1Click()
{
    guarded([&] { showPicker(dm().ADODS_fwxmxz, ui->DBGrid4, ServicePickerWidths, ui->Panel4); });
}

void TtjxfForm::Edit1Change()
{
    guarded([&] {
        auto& list = dm().ADODS_fwxmxz;
        if (!list.isOpen()) list.open();
        ui::ApplyTextFilter(list, {QStringLiteral("项目编号"), QStringLiteral("项目名称")}, ui->Edit1);
        ui::LayoutGridColumns(ui->DBGrid4, ServicePickerWidths);
        ui->Panel4->show();
    });
}

void TtjxfForm::SpeedButton4Click() { closePickers(); }

void TtjxfForm::SpeedButton3Click()
{
    guarded([&] {
        auto& picker = dm().ADODS_fwxmxz;
        if (!ui::hasRows(picker)) return;
        const checkout::ItemPrice price = checkout::priceItem(checkout::ServiceKind, picker.asString("项目编号"),
                                                              picker.asFloat("单价"), ui->Label9->text(), text::today());
        const qint64 id = checkout::appendServiceLine(picker);
        auto* d = form<TtjfwxfForm>("TtjfwxfForm");
        d->PrepareAdd(id, picker, price);
        closePickers();
        reopen(0, id);
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ServiceTotal, d->LineTotal - d->OldLineTotal);
        reopen(0, d->LineSaved ? id : 0);
    });
}

void TtjxfForm::SpeedButton2Click()
{
    guarded([&] { showPicker(dm().ADODS_xscpxz, ui->DBGrid5, ProductPickerWidths, ui->Panel5); });
}

void TtjxfForm::Edit2Change()
{
    guarded([&] {
        auto& list = dm().ADODS_xscpxz;
        if (!list.isOpen()) list.open();
        ui::ApplyTextFilter(list, {QStringLiteral("产品编号"), QStringLiteral("产品名称"), QStringLiteral("规格")},
                            ui->Edit2);
        ui::LayoutGridColumns(ui->DBGrid5, ProductPickerWidths);
        ui->Panel5->show();
    });
}

void TtjxfForm::SpeedButton6Click() { closePickers(); }

void TtjxfForm::SpeedButton5Click()
{
    guarded([&] {
        auto& picker = dm().ADODS_xscpxz;
        if (!ui::hasRows(picker)) return;
        const checkout::ItemPrice price = checkout::priceItem(checkout::ProductKind, picker.asString("产品编号"),
                                                              picker.asFloat("售价"), ui->Label9->text(), text::today());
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
        auto* d = form<TtjfwxfForm>("TtjfwxfForm");
        if (!d->PrepareEdit()) return;
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ServiceTotal, d->LineTotal - d->OldLineTotal);
        reopen(0, d->RowId);
    });
}

void TtjxfForm::BitBtn3Click()
{
    guarded([&] {
        auto* d = form<TtjcpxfForm>("TtjcpxfForm");
        if (!d->PrepareEdit()) return;
        ui::showModal(d);
        if (d->LineSaved) lineChanged(ProductTotal, d->LineTotal - d->OldLineTotal);
        reopen(1, d->RowId);
    });
}

void TtjxfForm::BitBtn5Click()
{
    guarded([&] {
        auto* d = form<TtjtcxfForm>("TtjtcxfForm");
        if (!d->Prepare()) return;
        ui::showModal(d);
        if (d->LineSaved) {
            PackageUseCount += d->NewUseCount - d->UseCount;
            ui->Label23->setText(QString::number(PackageUseCount) + QStringLiteral("次"));
        }
        reopen(2, d->RowId);
    });
}

namespace {
// Deletes the current line of a basket with its staff; returns its total.
double deleteLine(db::DataSet& basket, const QString& kind, const QString& table)
{
    const double total = basket.asFloat("合计");
    const qint64 id = basket.asInt("编号");
    const qint64 key = checkout::lineKey(basket);
    db::Connection& c = dm().mainADOC;
    db::Transaction t(c);
    checkout::deleteLineStaff(kind, key);
    c.exec("delete from [" + table + "] where [编号]=:bh", {{"bh", id}});
    t.commit();
    return total;
}
}

void TtjxfForm::BitBtn2Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxffw;
        if (!ui::hasRows(basket) || !ui::confirm(QStringLiteral("是否要删除该消费？"))) return;
        const double total = deleteLine(basket, checkout::ServiceKind, QStringLiteral("临时消费服务"));
        lineChanged(ServiceTotal, -total);
        reopen(0, -1);
    });
}

void TtjxfForm::BitBtn4Click()
{
    guarded([&] {
        auto& basket = dm().ADODS_tmpxfcp;
        if (!ui::hasRows(basket) || !ui::confirm(QStringLiteral("是否要删除该消费？"))) return;
        const double total = deleteLine(basket, checkout::ProductKind, QStringLiteral("临时消费产品"));
        lineChanged(ProductTotal, -total);
        reopen(1, -1);
    });
}

void TtjxfForm::Edit5KeyPress()
{
    guarded([&] {
        const QString code = text::trimmed(ui->Edit5->text());
        if (code.isEmpty()) return;
        auto& q = dm().ADOQ_cptmxx;
        q.close();
        q.setParam("tm", code);
        q.open();
        if (q.isEmpty()) {
            q.close();
            ui::showNotice(QStringLiteral("没有找到与该条码相匹配的产品，请检查！"));
            ui->Edit5->clear();
            ui->Edit5->setFocus();
            return;
        }
        const QString no = q.asString("产品编号");
        // The product's other lines count against the stock, or scanning
        // twice could sell what is there once.
        const double inBasket = dm().mainADOC.scalar("select sum([数量]) from [临时消费产品] where [产品编号]=:cpbh",
                                                     {{"cpbh", no}}).toDouble();
        if (!settings::readSystemParams().allowNegativeStock &&
            (q.asFloat("库存数量") <= 0 || inBasket + 1 > q.asFloat("库存数量"))) {
            q.close();
            ui::showNotice(QStringLiteral("产品库存不足！"));
            return;
        }
        const checkout::ItemPrice price =
            checkout::priceItem(checkout::ProductKind, no, q.asFloat("售价"), ui->Label9->text(), text::today());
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
            if (const QString refused = checkout::floorPriceRefusal(price.price, q.asFloat("底价"));
                !refused.isEmpty()) {
                q.close();
                ui::showNotice(refused);
                ui->Edit5->clear();
                ui->Edit5->setFocus();
                return;
            }
            const qint64 id = checkout::appendPricedProductLine(q, price);
            q.close();
            lineChanged(ProductTotal, price.price);
            reopen(1, id);
        }
        ui->Edit5->clear();
        ui->Edit5->setFocus();
    });
}

void TtjxfForm::Label27Click()
{
    if (GrandTotal <= 0) return;
    guarded([&] {
        const double limit = dm().mainADOC.scalar("select [签单额度] from [操作人员] where [操作人员]=:czry",
                                                  {{"czry", session::CurrentOperator()}}).toDouble();
        auto* d = form<TjdyhForm>("TjdyhForm");
        d->Prepare(GrandTotal, limit, session::CurrentOperator());
        ui::showModal(d);
        if (!d->Confirmed) return;
        SignOffAmount = d->SignOffAmount;
        ui->Label30->setText(text::formatMoney(SignOffAmount));
        // Net of the amount due, as every line change computes it, so the
        // rounding of the amount due is not undone by the sign-off.
        ui->Label31->setText(text::formatMoney(ui::boxNumber(ui->Edit3) - SignOffAmount));
    });
}

// ---------------------------------------------------------------- posting

bool TtjxfForm::collectPayment(double amount, const checkout::MemberBefore& m)
{
    const QString card = ui->Label7->text();
    auto single = [&](TsingleMeansForm* d, double& field) {
        d->Prepare(amount);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        field = amount;
        return true;
    };
    if (ui->RadioButton1->isChecked()) {
        auto* d = form<TxjjzForm>("TxjjzForm");
        d->Prepare(amount);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        PaidCash = amount;
        return true;
    }
    if (ui->RadioButton2->isChecked()) {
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
    if (ui->RadioButton7->isChecked()) return single(form<TsingleMeansForm>("TzfbjzForm"), PaidAlipay);
    if (ui->RadioButton8->isChecked()) return single(form<TsingleMeansForm>("TwxjzForm"), PaidWeChat);
    if (ui->RadioButton3->isChecked()) return single(form<TsingleMeansForm>("TxykjzForm"), PaidCreditCard);
    if (ui->RadioButton4->isChecked()) return single(form<TsingleMeansForm>("TdjqjzForm"), PaidVoucher);
    if (ui->RadioButton5->isChecked()) {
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
    if (ui->RadioButton6->isChecked()) {
        auto* d = form<TqkForm>("TqkForm");
        d->Prepare(amount, m.balance, card, m.password);
        ui::showModal(d);
        if (!d->Confirmed) return false;
        double* fields[] = {&PaidCash, &PaidStoredValue, &PaidCreditCard, &PaidVoucher, &PaidAlipay, &PaidWeChat};
        *fields[d->PaidBy] = d->PaidPart;
        ui->Label31->setText(text::formatMoney(d->PaidPart));
        DebtAmount = d->DebtAmount;
        return true;
    }
    return false;
}

void TtjxfForm::BitBtn7Click()
{
    // A posted basket stays in its tables until the next opening; it is
    // never posted a second time.
    if (posted_) return;
    if (GrandTotal == 0 && PackageUseCount == 0) return;
    checkout::SaleBill bill;
    checkout::PostedSale posted;
    try {
        db::Connection& c = dm().mainADOC;
        const checkout::MemberBefore member = checkout::readMember(c, ui->Label7->text());
        PaidCash = PaidStoredValue = PaidAlipay = PaidWeChat = PaidCreditCard = PaidVoucher = DebtAmount = 0;
        if (GrandTotal != 0 && !collectPayment(text::toDouble(ui->Label31->text()), member)) return;
        bill.cardNo = ui->Label7->text();
        bill.memberName = ui->Label8->text();
        bill.grandTotal = GrandTotal;
        bill.packageUseCount = PackageUseCount;
        bill.amountDue = ui::boxNumber(ui->Edit3);
        bill.signOff = text::toDouble(ui->Label30->text());
        bill.toCollect = text::toDouble(ui->Label31->text());
        bill.remark = ui->Edit4->text();
        bill.isNewBill = IsNewBill;
        bill.heldBillNo = HeldBillNo;
        bill.paid = {PaidCash, PaidStoredValue, PaidAlipay, PaidWeChat, PaidCreditCard, PaidVoucher, DebtAmount};
        posted = checkout::PostSale(c, bill);
    } catch (const checkout::PostingRefused& e) {
        if (!e.text().isEmpty()) ui::showNotice(e.text());
        RecomputeTotals();
        return;
    } catch (const db::Error& e) {
        ui::showError(e.text());
        RecomputeTotals();
        return;
    }
    posted_ = true;
    HeldBillNo = posted.billNo;
    afterPosting(bill, posted);
}

void TtjxfForm::afterPosting(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    // The bill is committed: whatever happens to the front desk, the
    // receipt or the notice, the window ends as after a posted sale.
    auto afterCommit = [](auto&& step) {
        try {
            step();
        } catch (const db::Error& e) {
            ui::showError(e.text());
        } catch (const std::exception& e) {
            ui::showError(QString::fromUtf8(e.what()));
        }
    };
    afterCommit([&] { checkout::refreshConsole(dm().mainADOC, bill, posted); });
    if (ui->CheckBox1->isChecked()) afterCommit([&] { printReceipt(bill, posted); });
    afterCommit([&] { sendNotice(bill, posted); });
    closeAll();
    accept();
}

void TtjxfForm::printReceipt(const checkout::SaleBill& bill, const checkout::PostedSale& posted)
{
    db::Connection& c = dm().mainADOC;
    TxfdjreportForm::fillFromBasket(c);
    const auto& m = posted.before;
    auto money = [](double x) { return text::moneyYuan(x); };
    static TxfdjreportForm receipt;
    report::Report& r = receipt.Prepare({
        {"QRLabel2", QStringLiteral("消费单号：") + posted.billNo},
        {"QRLabel3", QStringLiteral("会员卡号：") + bill.cardNo},
        {"QRLabel4", QStringLiteral("会员姓名：") + bill.memberName},
        {"QRLabel5", QStringLiteral("会员类型：") + ui->Label9->text()},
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
