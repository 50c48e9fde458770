// The sale basket without its window: pricing of an item, the amount due
// with the rounding switches, the lines of the three basket tables and
// the staff of a line. The sale window, its line dialogs and the barcode
// entry share these.
#pragma once
#include <QDate>
#include <QString>

namespace db { class DataSet; }

namespace checkout {

inline const QString ServiceKind = QStringLiteral("服务项目");
inline const QString ProductKind = QStringLiteral("产品");
inline const QString PackageKind = QStringLiteral("套餐");

// The price of one unit in the basket: the card type's discount, or the
// promotion in force for the item and card type.
struct ItemPrice {
    double rate = 1;                      // share of the list price paid
    double price = 0;
    QString promotion = QStringLiteral("无");
};
// kind is "服务项目" or "产品". No price comes out below 0: an amount off
// larger than the list price makes the item free.
ItemPrice priceItem(const QString& kind, const QString& number, double listPrice, const QString& cardType,
                    const QDate& today);

// The amount due of a grand total: cut to whole yuan when truncate is
// set (tested first), rounded half up when round is set, else the total;
// as the two-decimal value the window shows.
double amountDue(double grandTotal, bool truncate, bool round);

// A line's key in 临时员工提成2: its held key when it came from a held
// bill, else its id.
qint64 lineKey(const db::DataSet& basketRow);

// Empties the three baskets and lists the member's package items with
// their uses left; returns the number of package lines.
int startBasket(const QString& cardNo);

// Appends the provisional line of a picked service (a row of the service
// picker) or product (a row of the product picker, or a product row
// found by barcode) and returns its id. The line dialog settles it.
qint64 appendServiceLine(const db::DataSet& picked);
qint64 appendProductLine(const db::DataSet& product);
// A complete product line of quantity 1 at the price given (barcode entry
// of a product without commission plan).
qint64 appendPricedProductLine(const db::DataSet& product, const ItemPrice& price);

// The working staff list of a line dialog: emptied, or filled with the
// line's rows of 临时员工提成2.
void loadWorkingStaff(const QString& kind, qint64 key);
// The working list copied into 临时员工提成2 under the line's kind and
// key, replacing what was there; returns the staff text (every employee
// number followed by a blank). Runs in the caller's transaction.
QString saveWorkingStaff(const QString& kind, qint64 key);
void deleteLineStaff(const QString& kind, qint64 key);

// Whether an item has a commission plan: a rule row with an amount of
// some order kind not 0 ("服务项目" for services and package uses).
bool hasCommissionPlan(const QString& kind, const QString& number);

} // namespace checkout
