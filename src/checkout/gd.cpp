/*
 * Lists the held bills of the front desk's current member together with the lines of the selected
 * bill, and resumes or deletes that bill. Prepare must return true before the window is shown,
 * since it opens the data and fixes the card. Both grids read data sets of the data module, so a
 * change of the current bill is followed by reopenLines to keep the lines in step, and reject
 * closes both sets.
 */
#include "checkout/gd.h"
#include "ui_gd.h"
#include "checkout/data/heldbills.h"
#include "checkout/tjxf.h"
#include "core/data/datamodule.h"
#include "core/registry.h"
#include "core/rights.h"
#include "core/services.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include "platform/ui/msgbox.h"

namespace {
db::DataSet& bills() { return dorvexDMForm->ADOQ_gd; }
db::DataSet& lines() { return dorvexDMForm->ADOQ_gdmx; }
const QList<int> BillWidths{100, 120, 65, 65, 65, 65, 200, ui::Hidden};
const QList<int> LineWidths{144, 130, 110, 110, 110};
}

TgdForm::TgdForm(QWidget* parent) : QDialog(parent), ui_(new Ui::TgdForm)
{
    ui_->setupUi(this);
    ui_->DBGrid1->setDataSet(&bills());
    ui_->DBGrid2->setDataSet(&lines());
    ui_->DBGrid1->setRowSelect(true);
    ui_->DBGrid2->setRowSelect(true);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TgdForm::BitBtn1Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellClicked, this, &TgdForm::DBGrid1CellClick);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TgdForm::BitBtn2Click);
    connect(ui_->BitBtn3, &QPushButton::clicked, this, &TgdForm::BitBtn3Click);
    connect(ui_->BitBtn4, &QPushButton::clicked, this, &TgdForm::reject);
}

TgdForm::~TgdForm() = default;

bool TgdForm::Prepare()
{
    const QString card = services::currentCard();
    if (card.isEmpty()) return false;
    db::DataSet& b = bills();
    b.close();
    // A text filter still on would hide bills and could make the member look as if nothing were
    // held.
    b.setFiltered(false);
    b.setParam("hykh", card);
    b.open();
    if (b.isEmpty()) {
        b.close();
        ui::showNotice(QStringLiteral("该会员没有挂单记录！"));
        return false;
    }
    ui::LayoutGridColumns(ui_->DBGrid1, BillWidths);
    reopenLines();
    // Kept for reopenBills, so later reads stay with this card even if the front desk moves to
    // another.
    MemberCardNo = card;
    ui_->Edit1->clear();
    return true;
}

void TgdForm::reopenBills()
{
    db::DataSet& b = bills();
    b.close();
    b.setParam("hykh", MemberCardNo);
    b.open();
    ui::LayoutGridColumns(ui_->DBGrid1, BillWidths);
    reopenLines();
}

void TgdForm::reopenLines()
{
    ui::OpenDetailOrEmpty(lines(), QStringLiteral("xfdh"), bills(), QStringLiteral("账单号"),
                          [this] { ui::LayoutGridColumns(ui_->DBGrid2, LineWidths); });
}

void TgdForm::BitBtn1Click()
{
    ui::guarded([&] {
        ui::ApplyTextFilter(bills(), {QStringLiteral("账单号"), QStringLiteral("备注")}, ui_->Edit1);
        ui::LayoutGridColumns(ui_->DBGrid1, BillWidths);
        // The filter can leave a different bill current, or none, so the lines are read again.
        reopenLines();
    });
}

void TgdForm::DBGrid1CellClick()
{
    ui::guarded([&] { reopenLines(); });
}

void TgdForm::BitBtn2Click()
{
    // The bill number is taken from the current row, so an empty list stops here.
    if (!ui::hasRows(bills())) return;
    // The resumed bill is posted as a sale.
    if (!CheckOperatorRight(QStringLiteral("添加消费"))) return;
    auto* sale = registry::form<TtjxfForm>(QStringLiteral("TtjxfForm"));
    if (!sale) return;
    ui::guarded([&] {
        const auto resumed = checkout::resumeHeldBill(dorvexDMForm->mainADOC, bills().asString("账单号"));
        // A bill posted or deleted since the list was read is left alone.
        if (resumed && sale->PrepareResumedBill(*resumed)) ui::showModal(sale);
        // Runs whether or not the sale was shown or posted, so a bill no longer held drops out of
        // the list.
        reopenBills();
    });
}

void TgdForm::BitBtn3Click()
{
    if (!ui::hasRows(bills())) return;
    if (!ui::confirm(QStringLiteral("是否要删除该单据？"))) return;
    ui::guarded([&] {
        checkout::deleteHeldBill(dorvexDMForm->mainADOC, bills().asString("账单号"));
        reopenBills();
    });
}

// The close button, Esc and the window's own close all come through here and share this cleanup.
void TgdForm::reject()
{
    bills().setFiltered(false);
    bills().close();
    lines().close();
    QDialog::reject();
}
