/*
 * Keeps the boxes of a sale line in step. The price is the pivot: leaving the rate box works out a
 * new price, and any change of the price text works the rate back and renews the total, while the
 * count touches the total only. The list price is an input that no handler here changes.
 */
#include "checkout/linepriceboxes.h"
#include "checkout/data/lineprice.h"
#include "platform/text/text.h"
#include "platform/ui/keys.h"
#include "platform/ui/numberbox.h"

#include <QLineEdit>

namespace checkout {

LinePriceBoxes::LinePriceBoxes(QLineEdit* listPrice, QLineEdit* rate, QLineEdit* price, QLineEdit* count,
                               QLineEdit* total, QObject* parent)
    : QObject(parent), list_(listPrice), rate_(rate), price_(price), count_(count), total_(total)
{
    // Typed or pasted, each box takes only its kind of number, and no more
    // than its column holds; an emptied rate or count reads 1.
    ui::makeRateBox(rate_, 9, QStringLiteral("1"));
    ui::makeMoneyBox(price_);
    ui::makeCountBox(count_);
    ui::installEmptyReads(count_, QStringLiteral("1"));
    connect(rate_, &QLineEdit::editingFinished, this, &LinePriceBoxes::rateLeft);
    connect(price_, &QLineEdit::textChanged, this, &LinePriceBoxes::priceChanged);
    connect(count_, &QLineEdit::editingFinished, this, &LinePriceBoxes::countLeft);
}

double LinePriceBoxes::listPrice() const { return ui::boxNumber(list_); }
double LinePriceBoxes::rate() const { return ui::boxNumber(rate_); }
double LinePriceBoxes::price() const { return ui::boxNumber(price_); }
qint64 LinePriceBoxes::count() const { return ui::boxInt(count_); }
double LinePriceBoxes::total() const { return ui::boxNumber(total_); }

void LinePriceBoxes::set(double listPrice, const QString& rateText, double price, qint64 count)
{
    // List price, count and rate go in before the price, whose change signal already uses all
    // three.
    list_->setText(text::formatMoney(listPrice));
    count_->setText(QString::number(count));
    rate_->setText(rateText);
    price_->setText(text::formatMoney(price));
    // Called by hand as well, since setting an identical price text emits no signal and the total
    // would stay that of the previous line.
    priceChanged();
}

void LinePriceBoxes::settleEmpty()
{
    if (rate_->text().trimmed().isEmpty()) rate_->setText("1");
    if (count_->text().trimmed().isEmpty()) count_->setText("1");
}

void LinePriceBoxes::rateLeft()
{
    // A rate left empty or above 1, such as 1.2, becomes 1 before the price is worked out. If the
    // price text then changes, priceChanged runs inside setText.
    if (rate_->text().trimmed().isEmpty() || rate() > 1) rate_->setText("1");
    price_->setText(text::formatMoney(priceForRate(listPrice(), rate())));
}

void LinePriceBoxes::priceChanged()
{
    // The rate kept with the line is the share paid, derived from the price.
    if (listPrice() != 0) {
        const QSignalBlocker block(rate_);
        rate_->setText(text::formatMoney(rateForPrice(price(), listPrice(), rate())));
    }
    if (count_->text().trimmed().isEmpty()) count_->setText("1");
    updateTotal();
}

void LinePriceBoxes::countLeft()
{
    if (count_->text().trimmed().isEmpty()) count_->setText("1");
    updateTotal();
}

void LinePriceBoxes::updateTotal()
{
    total_->setText(text::formatMoney(lineTotal(price(), count())));
}

} // namespace checkout
