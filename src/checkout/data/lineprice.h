// The arithmetic of a line's rate, price, count and total, shared by the
// service and product line dialogs.
#pragma once
#include <QString>

namespace checkout {

// The price of a rate on the list price, rounded to cents.
double priceForRate(double listPrice, double rate);
// The share of the list price a price is (the rate kept with the line),
// rounded to hundredths; the rate as it was when the list price is 0.
double rateForPrice(double price, double listPrice, double rate);
// The line total of a count at a price, rounded to cents.
double lineTotal(double price, qint64 count);

// The refusal of a line priced below its item's floor price, compared in
// cents; empty when the price may stand.
QString floorPriceRefusal(double price, double floorPrice);

} // namespace checkout
