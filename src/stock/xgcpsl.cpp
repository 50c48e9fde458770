/*
 * Changes the quantity of one kit part. Prepare looks the product up by code and shows its data
 * with the current quantity; on OK the new value goes to NewQty and Confirmed turns true, while
 * PartQty keeps the old one.
 */
#include "stock/xgcpsl.h"
#include "ui_xgcpsl.h"

#include "core/data/datamodule.h"
#include "platform/text/money.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"

TxgcpslForm::TxgcpslForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TxgcpslForm>())
{
    ui_->setupUi(this);
    ui::installDecimalFilter(ui_->Edit1);
    ui::installEmptyBecomesZero(ui_->Edit1);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxgcpslForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TxgcpslForm::~TxgcpslForm() = default;

void TxgcpslForm::Prepare(const QString& code, const QString& name, double quantity)
{
    Confirmed = false;
    // Stays 0, with category and unit blank, when the query below finds no product for the code.
    PartPrice = 0;
    ui_->Label7->clear();
    ui_->Label8->clear();
    db::DataSet& p = dorvexDMForm->ADOQ_cpbhxx;
    // Closed first so that open runs with the new parameter.
    p.close();
    p.setParam("cpbh", code);
    p.open();
    if (!p.isEmpty()) {
        ui_->Label7->setText(p.asString("类别"));
        ui_->Label8->setText(p.asString("单位"));
        PartPrice = p.asFloat("售价");
    }
    p.close();
    ui_->Label5->setText(code);
    ui_->Label6->setText(name);
    ui_->Edit1->setText(text::formatNumber(quantity));
    PartQty = quantity;
    ui_->Edit1->setFocus();
}

void TxgcpslForm::BitBtn1Click()
{
    // An empty box becomes 0 and is refused below like a zero or negative number.
    if (ui_->Edit1->text().isEmpty()) ui_->Edit1->setText("0");
    if (!ui::boxNumberOk(ui_->Edit1) || ui::boxNumber(ui_->Edit1) <= 0) {
        ui::showNotice(QStringLiteral("请输入正确的所需数量！"));
        ui_->Edit1->setFocus();
        return;
    }
    NewQty = ui::boxNumber(ui_->Edit1);
    Confirmed = true;
    accept();
}
