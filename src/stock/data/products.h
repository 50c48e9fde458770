// The product master and kits: the editor's save, the delete, and the
// part list of the kit being edited (scratch table 临时套装产品).
#pragma once
#include <QString>

namespace db { class Connection; }

namespace stock {

struct ProductRecord {
    QString code, name, category, barcode, unit, packSize, note;   // texts trimmed by the caller
    double purchasePrice = 0, salePrice = 0, floorPrice = 0;
    bool kit = false;
};

struct KitTotals {
    double quantity = 0;
    double value = 0;
};

// A part's value: sale price x quantity to the cent, halves to even.
double partValue(double salePrice, double quantity);
// "  由 3 件产品组成套装，总价值 25.5 元"
QString kitSummary(const KitTotals& t);

// Empties the part list, or fills it with the stored parts of a kit and
// returns their totals.
void ClearKitParts(db::Connection& c);
KitTotals LoadKitParts(db::Connection& c, const QString& kitCode);
// Appends a part to the list; false (nothing added) when the list
// already holds that product.
bool AddKitPart(db::Connection& c, const QString& code, const QString& name, double quantity, double salePrice);
bool ProductExists(db::Connection& c, const QString& code);

// Adds (a new code: "重复的产品编号！" when it exists) or updates a product,
// and replaces its kit parts by the part list when it is a kit (removes
// them when it is not), in one transaction. A new product starts with no
// stock, its cost at the purchase price, enabled and without points of
// its own; an update leaves stock, cost, 禁用 and the points alone.
// Throws Refused, db::Error.
void SaveProduct(db::Connection& c, const ProductRecord& r, bool adding);

// Why the product cannot go (a part of a kit, goods still deposited under
// its name, stock notes naming it), or "" when nothing holds it.
QString ProductInUse(db::Connection& c, const QString& code);
// Deletes the product with its own kit parts; throws Refused with the
// reason when it is in use.
void DeleteProduct(db::Connection& c, const QString& code);

} // namespace stock
