/*
 * Runs one member's renewal basket. Both openers gather the member's details and end in prepare,
 * which has the basket rebuilt for the card and zeroes the totals. The line dialog gets
 * RenewalTotal and RenewalTotalSaved, changes the basket rows and hands both totals back; a
 * package adds its rows through addPackageToRenewal. BitBtn1Click passes RenewalTotal to the
 * payment dialog. The basket dataset belongs to the data module and is shared with the line
 * dialog, so it is closed again when this window ends.
 */
#include "checkout/tcxf.h"
#include "ui_tcxf.h"
#include "checkout/data/renewal.h"
#include "checkout/data/repayment.h"
#include "checkout/fk.h"
#include "checkout/tcxftjxm.h"
#include "checkout/tcxfxztc.h"
#include "core/data/commission.h"
#include "core/data/consoletext.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/text/text.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

#include <QComboBox>

namespace {
db::DataSet& basket() { return dorvexDMForm->ADODS_tmptcxf; }
// One width per basket column, in column order; the two hidden columns still need their place in
// the list.
const QList<int> Widths{60, 80, ui::Hidden, 60, 50, 60, 50, ui::Hidden, 60, 60, 150};
const QString Prospect = QStringLiteral("意向会员");
}

TtcxfForm::TtcxfForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TtcxfForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setDataSet(&basket());
    ui_->DBGrid1->setRowSelect(true);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TtcxfForm::BitBtn3Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtcxfForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TtcxfForm::BitBtn4Click);
    connect(ui_->BitBtn5, &QPushButton::clicked, this, &TtcxfForm::BitBtn5Click);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtcxfForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtcxfForm::reject);
}

TtcxfForm::~TtcxfForm() = default;

bool TtcxfForm::PrepareFromFrontDesk()
{
    const QString card = services::currentCard();
    if (card.isEmpty()) {
        ui::showNotice(QStringLiteral("请先选择会员，再进行续费！"));
        return false;
    }
    if (services::consoleLabel("Label13") == Prospect) {
        ui::showNotice(QStringLiteral("意向会员不能进行续费，请先将意向会员转为正式会员！"));
        return false;
    }
    prepare(card, services::consoleLabel("Label12"), services::consoleLabel("Label17"),
            services::consoleLabel("Label16"), services::consoleLabel("Label14"), 2);
    return true;
}

bool TtcxfForm::PrepareFromList(const QString& cardNo)
{
    db::DataSet& m = dorvexDMForm->ADOQ_hykhxx;
    m.close();
    m.setParam("hykh", cardNo);
    m.open();
    if (m.isEmpty()) {
        m.close();
        return false;
    }
    // Copied out before the dataset is closed, because prepare runs after that.
    const QString card = m.asString("会员卡号"), name = m.asString("会员姓名"), phone = m.asString("联系电话");
    const QString balance = console::balanceText(m.asFloat("卡内余额")), birthday = m.asString("会员生日");
    m.close();
    prepare(card, name, phone, balance, birthday, 1);
    return true;
}

void TtcxfForm::prepare(const QString& card, const QString& name, const QString& phone, const QString& balance,
                        const QString& birthday, int callerMode)
{
    db::Connection& c = dorvexDMForm->mainADOC;
    ui_->GroupBox2->setTitle(checkout::memberPackageName(c, card));
    ui_->ComboBox1->clear();
    ui_->ComboBox1->addItems(commission::activeEmployeeNames());
    ui_->ComboBox1->setCurrentIndex(-1);
    ui_->Label5->setText(card);
    ui_->Label6->setText(name);
    ui_->Label7->setText(phone);
    ui_->Label8->setText(balance);
    // The open dataset could still hold rows of the previous basket, so it is closed before the
    // rows are rebuilt and opened again after.
    basket().close();
    checkout::startRenewalBasket(c, card);
    reopenBasket();
    basket().first();
    RenewalTotal = RenewalTotalSaved = 0;
    MemberBirthday = birthday;
    CallerMode = callerMode;
    Posted = false;
}

// Reads the rows anew and keeps the cursor where it can: at row 4 of 6 it returns to 4, while with
// only 4 rows left 4 < 4 fails and the cursor stays where open put it.
void TtcxfForm::reopenBasket()
{
    db::DataSet& ds = basket();
    const int at = ds.isOpen() ? ds.recNo() : 0;
    ds.close();
    ds.open();
    if (at > 0 && at < ds.recordCount()) ds.setRecNo(at);
    ui::LayoutGridColumns(ui_->DBGrid1, Widths);
}

void TtcxfForm::BitBtn3Click()
{
    ui::guarded([&] {
        auto* d = registry::form<TtcxftjxmForm>(QStringLiteral("TtcxftjxmForm"));
        // False when the basket is closed or has no rows, so there is no current line to change.
        if (!d || !d->PrepareRenewalChange(RenewalTotal, RenewalTotalSaved)) return;
        ui::showModal(d);
        if (d->Confirmed) {
            RenewalTotal = d->RenewalTotal;
            RenewalTotalSaved = d->RenewalTotalSaved;
        }
        // Also done after a cancel, when the totals stay as they were.
        reopenBasket();
    });
}

void TtcxfForm::BitBtn4Click()
{
    ui::guarded([&] {
        auto* d = registry::form<TtcxftjxmForm>(QStringLiteral("TtcxftjxmForm"));
        if (!d) return;
        d->PrepareRenewalAdd(RenewalTotal, RenewalTotalSaved);
        ui::showModal(d);
        if (d->Confirmed) {
            RenewalTotal = d->RenewalTotal;
            RenewalTotalSaved = d->RenewalTotalSaved;
        }
        reopenBasket();
    });
}

void TtcxfForm::BitBtn5Click()
{
    ui::guarded([&] {
        auto* picker = registry::form<TtcxfxztcForm>(QStringLiteral("TtcxfxztcForm"));
        if (!picker) return;
        picker->Prepare();
        ui::showModal(picker);
        if (!picker->Confirmed) return;
        // Closed while the package rows are written behind it; reopened even if the package was
        // not found.
        basket().close();
        const checkout::AddedPackage a = checkout::addPackageToRenewal(dorvexDMForm->mainADOC, picker->PickedPackage);
        reopenBasket();
        if (!a.found) return;
        // The saved total grows by the line totals, the payable one by the package price. With
        // both at 100, lines of 300 and a price of 250 give 400 saved and 350 to pay.
        RenewalTotalSaved = text::roundCents(RenewalTotalSaved + a.linesTotal);
        // A second package adds its price: replacing the amount would give
        // the uses already in the basket away.
        RenewalTotal = text::roundCents(RenewalTotal + a.price);
        ui_->GroupBox2->setTitle(a.packageName + "(" + a.packageNo + ")");
    });
}

void TtcxfForm::BitBtn1Click()
{
    auto* pay = registry::form<TfkForm>(QStringLiteral("TfkForm"));
    if (!pay) return;
    pay->Prepare(RenewalTotal, ui_->Label5->text(), ui_->Label6->text(), MemberBirthday, ui_->ComboBox1->currentText(),
                 CallerMode);
    pay->PrintReceipt = ui_->CheckBox1->isChecked();
    ui::showModal(pay);
    if (!pay->Confirmed) return;
    Posted = true;
    // accept does not pass through reject, so the basket is closed here too.
    basket().close();
    accept();
}

// Also reached by Escape and the window's close button, which Qt routes to reject.
void TtcxfForm::reject()
{
    basket().close();
    QDialog::reject();
}
