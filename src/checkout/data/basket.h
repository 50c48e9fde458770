// The sale basket: pricing of an item, the amount due with the rounding
// switches, the lines of the three basket tables and the staff of a line.
// The sale window, its line dialogs and the barcode entry share these.
#pragma once
#include <QDate>
#include <QString>
#include <QStringList>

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

// A basket line as its dialog shows it: a record of the row, so the
// dialog never reads the basket's cursor. Services and products are priced
// alike; each adds what only its table carries.
struct PricedLine {
    qint64 rowId = 0;          // 编号
    qint64 key = 0;            // lineKey
    QString itemNo, itemName;
    QString promotion;         // 促销方案
    double listPrice = 0, rate = 1, price = 0, total = 0, floorPrice = 0;
    qint64 count = 0;          // 次数 of a service, 数量 of a product
};

struct ServiceLine : PricedLine {
    QString serviceTime;       // 服务时间, the text shown
    QString bed;
};
ServiceLine serviceLineOf(const db::DataSet& basketRow);

struct ProductLine : PricedLine {
    double stockQty = 0;       // 库存数量 when the line was added
};
ProductLine productLineOf(const db::DataSet& basketRow);

struct PackageUseLine {
    qint64 rowId = 0;
    qint64 key = 0;
    QString itemNo, itemName;
    double unitPrice = 0;      // 单价
    int remaining = 0;         // 卡内剩余次数
    int uses = 0;              // 本次消费次数
    qint64 minutes = 0;        // 服务时间
    QString bed;
};
PackageUseLine packageUseLineOf(const db::DataSet& basketRow);

// What a line dialog settles on "确定".
struct LineSettlement {
    qint64 rowId = 0;
    qint64 key = 0;            // of the line's staff rows
    double rate = 1, price = 0, total = 0;
    qint64 count = 0;
    QString promotion;         // empty reads "无"
    QString bed;               // services only
    QString serviceTime;       // services only
};
// The working staff list becomes the line's staff rows and the line takes
// the settled figures (its points from its unit points), in one
// transaction.
void saveServiceLine(const LineSettlement& s);
void saveProductLine(const LineSettlement& s);
void savePackageUse(qint64 rowId, qint64 key, int uses, const QString& bed);
// A provisional line left without "确定".
void discardServiceLine(qint64 rowId);
void discardProductLine(qint64 rowId);
// Deletes a service or product line with its staff rows, in one
// transaction.
void deleteLine(const QString& kind, qint64 rowId, qint64 key);

// The quantity of a product on the basket's lines, but the one of rowId.
double productQtyInBasket(const QString& productNo, qint64 exceptRowId = 0);

// The seat numbers of 床位信息, in order.
QStringList bedNumbers();
// The name of the member's package, empty when the member has none.
QString packageNameOf(const QString& cardNo);
// The highest sign-off the operator may grant; 0 without a row.
double signOffLimit(const QString& operatorName);

// The staff dialog's rules grid (临时销售提成3): one row per employee
// type with its rule for the item at the unit price.
void rebuildStaffRules(const QString& kind, const QString& itemNo, double unitPrice);

// Whether an item has a commission plan: a rule row with an amount of
// some order kind not 0 ("服务项目" for services and package uses).
bool hasCommissionPlan(const QString& kind, const QString& number);

} // namespace checkout
