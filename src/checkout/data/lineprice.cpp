/*
 * Derives a line's rate, price and total in rounded figures and tests the floor price.
 */
#include "checkout/data/lineprice.h"
#include "platform/text/text.h"

namespace checkout {

double priceForRate(double listPrice, double rate) { return text::roundCents(listPrice * rate); }

double rateForPrice(double price, double listPrice, double rate)
{
    // A price of 20 on a list price of 30 gives 0.67, which would lead back to 20.10, not 20.
    return listPrice != 0 ? text::roundCents(price / listPrice) : rate;
}

double lineTotal(double price, qint64 count) { return text::roundCents(price * double(count)); }

QString floorPriceRefusal(double price, double floorPrice)
{
    if (text::roundCents(price) >= text::roundCents(floorPrice)) return {};
    return QStringLiteral("本品底价为") + text::formatNumber(floorPrice) + QStringLiteral("元，不能低于底价销售！");
}

} // namespace checkout
