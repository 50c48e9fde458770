/*
 * Edits one line of a stock note and hands it back without touching the database. Prepare loads
 * the line and must run before each showing; BitBtn1Click checks the boxes, completes Result and
 * closes the dialog. The caller reads Result after the dialog closes, and then only if Confirmed
 * is true.
 */
#include "stock/cprkxx.h"
#include "ui_cprkxx.h"

#include "platform/text/money.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/numberbox.h"
#include "stock/data/notes.h"

TcprkxxForm::TcprkxxForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TcprkxxForm>())
{
    ui_->setupUi(this);
    ui::makeMoneyBox(ui_->CurrencyEdit1);
    ui::installDecimalFilter(ui_->Edit1);
    ui::installEmptyBecomesZero(ui_->Edit1);
    ui::installEnterAsTab(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TcprkxxForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TcprkxxForm::~TcprkxxForm() = default;

void TcprkxxForm::Prepare(const Line& line, int mode, double oldAmount, const QString& caption)
{
    // Cancelling does not touch this flag, so it has to start false or an earlier confirmation
    // would still count.
    Confirmed = false;
    // Code, name, unit and pack size are shown as labels and pass through this copy unchanged.
    Result = line;
    LineMode = mode;
    OldLineAmount = oldAmount;
    ui_->Label5->setText(line.code);
    ui_->Label6->setText(line.name);
    ui_->Label7->setText(line.unit);
    ui_->Label8->setText(line.packSize);
    ui_->CurrencyEdit1->setText(text::formatNumber(line.price));
    ui_->Edit1->setText(text::formatNumber(line.quantity));
    ui_->Edit2->setText(line.note);
    setWindowTitle(caption);
    ui_->CurrencyEdit1->setFocus();
}

void TcprkxxForm::BitBtn1Click()
{
    if (ui_->Edit1->text().isEmpty()) ui_->Edit1->setText("0");
    if (!ui::moneyOk(ui_->CurrencyEdit1)) {
        ui::showNotice(QStringLiteral("请输入正确的单价！"));
        ui_->CurrencyEdit1->setFocus();
        return;
    }
    const double quantity = ui::boxNumber(ui_->Edit1);
    // Unreadable text, a quantity within 1e-9 of 0 and a negative one are all refused.
    if (!ui::boxNumberOk(ui_->Edit1) || stock::isZeroQuantity(quantity) || quantity < 0) {
        ui::showNotice(QStringLiteral("请输入正确的产品数量！"));
        ui_->Edit1->setFocus();
        return;
    }
    Result.price = ui::boxNumber(ui_->CurrencyEdit1);
    Result.quantity = quantity;
    // Price 2.5 and quantity 3 give 7.5.
    Result.amount = stock::lineAmount(Result.price, quantity);
    Result.note = text::trimmed(ui_->Edit2->text());
    Confirmed = true;
    accept();
}
