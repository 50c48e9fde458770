// Promotions of the catalogue: the price relations of a discount, the
// per-card-type rule list of one item, the editor's working copy, and the
// editor's save and cancel. Widget-free; every routine throws db::Error.
#pragma once
#include "catalogue/data/commissionrules.h"

#include <QString>
#include <QVector>
#include <optional>

namespace db { class DataSet; }

namespace catalogue {

// The methods as stored in 优惠方式.
inline const QString NoDiscount = QStringLiteral("无优惠");
inline const QString ByRate = QStringLiteral("按折扣优惠");
inline const QString ByAmount = QStringLiteral("按固定金额优惠");

// What a unit costs under a promotion.
struct PromotionPrice {
    QString method = NoDiscount;   // 优惠方式
    double rate = 1;               // 优惠折扣: share of the price paid
    double off = 0;                // 优惠金额
    double finalPrice = 0;         // 最终售价
};
// The three relations: no discount pays the price; a rate r takes the
// cents of p*(1-r) off and pays the cents of p*r; an amount a pays p-a
// (not rounded) at the rate p-a over p in cents. Halves go to the even
// cent. An amount needs a price other than 0.
PromotionPrice noDiscount(double price);
PromotionPrice byRate(double price, double rate);
PromotionPrice byAmount(double price, double amount);
// By the method's name: a rate for "按折扣优惠", an amount for any other
// method but "无优惠".
PromotionPrice repriced(const QString& method, double price, double rate, double amount);

// One card type's row of a rule list (临时促销设置1 and 2).
struct TypePromotion {
    QString cardType;   // 会员类型
    double price = 0;   // 单价
    PromotionPrice promotion;
};

// RebuildPromotionRows: refills 临时促销设置1 with one row per card type,
// every one in table order (disabled types and "意向会员" too): the
// item's stored rule for the type, or no discount at the default price.
// ADODS_tmpcxsz1 is left open on its first row.
void RebuildPromotionRows(const QString& kind, const QString& number, double defaultPrice);

// The rows of an open 临时促销设置1 or 临时促销设置2, in order; the
// cursor stays where it was.
QVector<TypePromotion> readTypePromotions(db::DataSet& list);

// Refills 临时促销设置2, the editor's working copy, with the rows in their
// order; ADODS_tmpcxsz2 is closed first and left closed.
void FillPromotionCopy(const QVector<TypePromotion>& rows);

// The editor's own settings of an item as saved last, from its first
// stored row; none when the item has no row.
struct StoredScheme {
    bool enabled = false;   // 启用促销
    QString from, to;       // 促销日期起, 促销日期止 as stored
    int form = 1;           // 促销形式: 1 all members alike, 2 per card type
    int valueKind = 0;      // 优惠形式: 0 a rate, 1 an amount
    double value = 1;       // 优惠值 as typed
};
std::optional<StoredScheme> ReadStoredScheme(const QString& kind, const QString& number);

// The lowest price among the enabled, priced items of a kind (those a
// scheme for every item of the kind is written for); none when there is
// no such item.
std::optional<double> LowestPromotablePrice(const QString& kind);

// What the editor saves.
struct PromotionScheme {
    QString from, to;          // the period, "yyyy-mm-dd"
    int form = 1;              // 1 all members alike, 2 per card type
    int valueKind = 0;         // the all-members method: 0 rate, 1 amount
    double value = 1;          // the all-members rate or amount
    QString valueText;         // the value as typed, trimmed
    QVector<TypePromotion> perType;   // the working copy, one row per card type
};

// Replaces the promotion of one item, or with allOfKind of every item of
// its kind (the rows of disabled and zero-priced items are deleted and not
// written again), by one switched-on row per working-copy row, all with
// one save time. Form 1 works every row out from the value on the item's
// price; form 2 keeps each row's own discount, worked out again on each
// item's price when applied to every item. One transaction: on failure
// nothing is changed.
void SavePromotion(const RuleItem& item, const PromotionScheme& scheme, bool allOfKind);

// Switches the promotion of one item off, or with allOfKind that of every
// enabled, priced item of its kind: its rows keep their save time, period
// and description, and price the item at its price without discount. One
// transaction.
void CancelPromotion(const RuleItem& item, bool allOfKind);

} // namespace catalogue
