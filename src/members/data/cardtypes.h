// The card types of the members (会员卡信息): their look-ups and the
// writes of the card-type dialog. Widget-free; every routine throws
// db::Error.
#pragma once
#include <QString>
#include <QStringList>

namespace db { class DataSet; }

namespace members {
// The card type "意向会员", delivered with the database.
// It cannot be deleted, and lists that choose a card type for a member
// leave it out.
inline const QString ProspectCardType = QStringLiteral("意向会员");

// The names a member's card type is chosen from, in table order: every
// type but "意向会员", disabled ones included.
QStringList CardTypeNamesForMember();

// One card type as the dialog writes it (texts trimmed).
struct CardTypeRecord {
    QString name;            // 会员卡名称
    double storedValue = 0;  // 卡内金额
    double price = 0;        // 售价
    double serviceDiscount = 1;  // 服务折扣
    double productDiscount = 1;  // 产品折扣
    QString remark;          // 备注
};
// The current row of a card-type list.
CardTypeRecord CurrentCardType(const db::DataSet& list);
bool CardTypeExists(const QString& name);
// Whether some member has this card type.
bool CardTypeInUse(const QString& name);
// A new type, not disabled.
void InsertCardType(const CardTypeRecord& r);
// Every column but the name and 禁用, by name.
void UpdateCardType(const CardTypeRecord& r);
}
