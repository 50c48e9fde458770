// The sale commission rules of the catalogue: the item list the commission
// and promotion consoles choose from, the per-type rule list of one item,
// and the editor's save. Widget-free; every routine throws db::Error.
#pragma once
#include "core/data/commission.h"

#include <QString>
#include <QVector>

namespace db { class DataSet; }

namespace catalogue {

// The item kinds as stored in 类别.
inline const QString ServiceKind = QStringLiteral("服务项目");
inline const QString ProductKind = QStringLiteral("产品");
inline const QString CardKind = QStringLiteral("会员卡");
inline const QString PackageKind = QStringLiteral("套餐");

// Card types and packages carry one figure for every order kind.
bool isSingleValueKind(const QString& kind);

// Rebuilds 临时提成项目 from the catalogues: services, products, card types
// (only when asked for; their integer key as text) and packages, each in
// its list's order. Disabled items are left out; items priced 0 stay (the
// editor refuses them). ADODS_tmptcxm is left closed.
void FillRuleItemList(bool withCardTypes);

// One row of 临时提成项目: the item a commission rule or a promotion is for.
struct RuleItem {
    QString kind;      // 类别
    QString number;    // 编号
    QString name;      // 名称
    double price = 0;  // 单价
    QString remark;    // 备注
};

// The current row of an open 临时提成项目 list.
RuleItem readRuleItem(db::DataSet& items);

// Rebuilds 临时销售提成1 with one row per employee type, in table order:
// the stored rule of the item for the type, or "不参与提成" and zeros.
// ADODS_tmpxstc1 is left open on its first row.
void RebuildItemRuleList(const QString& kind, const QString& number);

// One row of a per-type rule list.
struct TypeRule {
    QString employeeType;
    commission::Rule rule;
};
// The rows of an open 临时销售提成1 or 临时销售提成2, in order.
QVector<TypeRule> readTypeRules(db::DataSet& list);

// The editor's own settings of an item as saved last: the form (1 every
// type alike, 2 per type), the method's position and the three numbers
// typed; form 1, position 0 and zeros when the item has no rule.
struct StoredEditorRule {
    int form = 1;
    int position = 0;
    double typed[3] = {0, 0, 0};
};
StoredEditorRule ReadEditorRule(const QString& kind, const QString& number);

// Refills 临时销售提成2, the editor's working copy, with the rows in their
// order, all or nothing; ADODS_tmpxstc2 is closed first and left closed.
void FillWorkingCopy(const QVector<TypeRule>& rules);

// What the rule editor saves.
struct EditorRules {
    // 1: every employee type alike, from method and given; 2: per type.
    int form = 1;
    int methodPosition = 0;
    // The numbers given per order kind; for card types and packages the
    // first for all three.
    double given[3] = {0, 0, 0};
    QVector<TypeRule> perType;   // the working copy, one row per type
};

// Replaces the rules of one item (priced price), or with allOfKind those
// of every item of the kind, disabled and zero-priced included, by one row
// per working-copy type; in the all-of-kind case only the items that are
// enabled and priced get rows, each worked out on its own price. One
// transaction: on failure nothing is changed.
void SaveItemRules(const QString& kind, const QString& number, double price, const EditorRules& rules,
                   bool allOfKind);

// Writes one bracket of a kind: a new one when id is 0, else the bracket
// with that 编号. The caller has checked the range.
void SaveBracket(commission::BracketKind kind, qint64 id, double from, double to, double rate);
void DeleteBracket(commission::BracketKind kind, qint64 id);

} // namespace catalogue
