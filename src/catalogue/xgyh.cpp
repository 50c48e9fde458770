/*
 * Edits the discount of one card type on a private copy of its row. PrepareEdit takes in the row
 * and the item price, the combo box index then decides how the number in Edit1 is read, and
 * BitBtn1Click builds a new promotion from that price and number. Callers run PrepareEdit before
 * showing the dialog and read result() after it was accepted.
 */
#include "catalogue/xgyh.h"
#include "catalogue/promotionboxes.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"
#include "ui_xgyh.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TxgyhForm::TxgyhForm(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::TxgyhForm>())
{
    ui_->setupUi(this);
    // The order of these entries matters: 0, 1 and 2 are the positions the other methods compare
    // with.
    ui_->ComboBox1->addItems({catalogue::NoDiscount, catalogue::ByRate, catalogue::ByAmount});
    // Rates keep their decimals as typed ("0.875").
    ui::makeRateBox(ui_->Edit1);
    ui::installEnterAsTab(this);
    connect(ui_->ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(ui_->Edit1, &QLineEdit::editingFinished, this, &TxgyhForm::Edit1Exit);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, &TxgyhForm::BitBtn1Click);
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

TxgyhForm::~TxgyhForm() = default;

void TxgyhForm::PrepareEdit(const catalogue::TypePromotion& row, double price)
{
    result_ = row;
    price_ = price;
    ui_->Label2->setText(row.cardType);
    ui_->Label4->setText(text::formatNumber(price));
    const QString& method = row.promotion.method;
    // A method text that is neither of the first two is shown as an amount off.
    const int position = method == catalogue::NoDiscount ? 0 : method == catalogue::ByRate ? 1 : 2;
    {
        // Blocked because setCurrentIndex signals only when the index changes; the explicit call
        // below sets the box's state in both cases.
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(position);
    }
    const double value = position == 0 ? 0 : position == 1 ? row.promotion.rate : row.promotion.off;
    ui_->Edit1->setText(text::formatNumber(value));
    ComboBox1Change();
    ui_->ComboBox1->setFocus();
}

void TxgyhForm::ComboBox1Change()
{
    ui_->Edit1->setEnabled(ui_->ComboBox1->currentIndex() != 0);
}

void TxgyhForm::Edit1Exit()
{
    if (text::trimmed(ui_->Edit1->text()).isEmpty()) ui_->Edit1->setText(QStringLiteral("0"));
    // A rate is a share of the price, so 1.2 is cut back to 1 while 0.875 stays; amounts are not
    // capped here.
    if (ui_->ComboBox1->currentIndex() == 1 && ui::rateOk(ui_->Edit1) && ui::boxNumber(ui_->Edit1) > 1)
        ui_->Edit1->setText(QStringLiteral("1"));
}

void TxgyhForm::BitBtn1Click()
{
    if (text::trimmed(ui_->Edit1->text()).isEmpty()) ui_->Edit1->setText(QStringLiteral("0"));
    const int position = ui_->ComboBox1->currentIndex();
    catalogue::PromotionPrice p = catalogue::noDiscount(price_);
    if (position == 1) {
        // A refused number leaves the dialog open and result_ unchanged.
        if (!catalogue::checkRateBox(ui_->Edit1)) return;
        p = catalogue::byRate(price_, ui::boxNumber(ui_->Edit1));
    } else if (position == 2) {
        if (!catalogue::checkAmountBox(ui_->Edit1, price_)) return;
        p = catalogue::byAmount(price_, ui::boxNumber(ui_->Edit1));
    }
    result_.promotion = p;
    accept();
}
