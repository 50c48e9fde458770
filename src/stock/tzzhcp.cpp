/*
 * Lets the user pick one product and a quantity for a kit. Prepare loads the candidates for a kit
 * code, typing narrows them by code or name, and a valid choice is copied into Picked. The list is
 * a shared data set, so it is unfiltered and closed on the way out.
 */
#include "stock/tzzhcp.h"
#include "ui_tzzhcp.h"

#include "core/data/datamodule.h"
#include "platform/text/text.h"
#include "platform/ui/formkit.h"
#include "platform/ui/grid.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

namespace {
db::DataSet& products() { return dorvexDMForm->ADOQ_tzzhcp; }
}

TtzzhcpForm::TtzzhcpForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TtzzhcpForm>())
{
    ui_->setupUi(this);
    ui_->DBGrid1->setRowSelect(true);
    ui::installDecimalFilter(ui_->Edit2);
    ui::installEmptyBecomesZero(ui_->Edit2);
    connect(ui_->Edit1, &QLineEdit::textChanged, this, &TtzzhcpForm::Edit1Change);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TtzzhcpForm::BitBtn1Click);
    connect(ui_->DBGrid1, &ui::DataGrid::cellDoubleClicked, this, &TtzzhcpForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &TtzzhcpForm::reject);
}

TtzzhcpForm::~TtzzhcpForm() = default;

bool TtzzhcpForm::Prepare(const QString& kitCode)
{
    Confirmed = false;
    Picked = {};
    products().setFiltered(false);
    // Closed first so that the reopening below runs the query with the new parameter.
    products().close();
    products().setParam("cpbh", kitCode);
    ui::reopenInGrid(ui_->DBGrid1, products());
    ui::LayoutGridColumns(ui_->DBGrid1, QList<int>{70, 100, 60, 90, 40, 60, 50, 50, 120});
    {
        // Keeps the clearing from firing Edit1Change on the fresh list.
        const QSignalBlocker quiet(ui_->Edit1);
        ui_->Edit1->clear();
    }
    ui_->Edit2->setText("1");
    return true;
}

void TtzzhcpForm::Edit1Change()
{
    ui::ApplyTextFilter(products(), {QStringLiteral("产品编号"), QStringLiteral("产品名称")}, ui_->Edit1);
}

void TtzzhcpForm::BitBtn1Click()
{
    if (!ui::hasRows(products())) return;
    if (ui_->Edit2->text().isEmpty()) ui_->Edit2->setText("0");
    if (!ui::boxNumberOk(ui_->Edit2) || ui::boxNumber(ui_->Edit2) <= 0) {
        ui::showNotice(QStringLiteral("请输入正确的所需数量！"));
        ui_->Edit2->setFocus();
        return;
    }
    // Copied before reject closes the set that holds the current row.
    Picked = {products().asString("产品编号"), products().asString("产品名称"), products().asFloat("售价"),
              ui::boxNumber(ui_->Edit2)};
    Confirmed = true;
    // A successful pick also ends through reject, which does the clean-up; callers must therefore
    // test Confirmed, not the dialog result.
    reject();
}

void TtzzhcpForm::reject()
{
    products().setFiltered(false);
    products().close();
    QDialog::reject();
}
