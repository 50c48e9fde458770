/*
 * Turns catalogue items and the editor's settings into stored commission rows, and reads them
 * back. The item list and the per-type lists are built in working tables, each refilled inside a
 * transaction while its data set is closed. Saving deletes the old rows of an item or a whole kind
 * and inserts one per employee type, with the figures worked out beside the settings that
 * ReadEditorRule later restores. All of it runs on the data module's one connection and its shared
 * data sets, so a routine may close a list another window has open.
 */
#include "catalogue/data/commissionrules.h"
#include "core/data/datamodule.h"

#include <functional>

namespace catalogue {
namespace {

// Where a kind's items come from.
struct Catalogue {
    // Borrowed from the data module, never freed here.
    db::DataSet* list;
    const char* number;   // null: the integer key 编号, written as text
    const char* name;
    const char* price;
};

Catalogue catalogueOf(const QString& kind)
{
    TdorvexDMForm* dm = dorvexDMForm;
    if (kind == ServiceKind) return {&dm->ADODS_listfwxm, "项目编号", "项目名称", "单价"};
    if (kind == ProductKind) return {&dm->ADODS_listcpxx, "产品编号", "产品名称", "售价"};
    if (kind == CardKind) return {&dm->ADODS_listhyk, nullptr, "会员卡名称", "售价"};
    if (kind == PackageKind) return {&dm->ADODS_listtcxx, "套餐编号", "套餐名称", "售价"};
    // An unknown kind stops here, before a list has been closed or filtered.
    throw db::Error(QStringLiteral("未知的提成类别：") + kind);
}

QString numberOf(const Catalogue& c)
{
    return c.number ? c.list->asString(QString::fromUtf8(c.number)) : QString::number(c.list->asInt("编号"));
}

// Visits the enabled items of a kind (and, when pricedOnly, only those with
// a price) in list order. The lists are shared with other windows, so they
// are left closed and unfiltered.
void forEachItem(const QString& kind, bool pricedOnly, const std::function<void(const Catalogue&)>& visit)
{
    const Catalogue c = catalogueOf(kind);
    const QString priceField = QString::fromUtf8(c.price);
    db::DataSet& list = *c.list;
    list.close();
    // The price field name is captured by value because the filter is kept by the list. A list
    // without the 禁用 column counts its items as enabled, while one without the price column yields
    // nothing when pricedOnly is set.
    list.setFilter([priceField, pricedOnly](const db::DataSet& d, const db::Row& row) {
        const int off = d.fieldIndex(QStringLiteral("禁用"));
        if (off >= 0 && row.value(off).toLongLong() != 0) return false;
        if (!pricedOnly) return true;
        const int p = d.fieldIndex(priceField);
        return p >= 0 && row.value(p).toDouble() != 0;
    });
    list.setFiltered(true);
    // A visit may throw as well as the opening, for example on a failed insert. The shared list is
    // put back the same way on both paths, and the error travels on so that the caller's
    // transaction is not committed.
    try {
        list.open();
        for (list.first(); !list.eof(); list.next()) visit(c);
    } catch (...) {
        list.close();
        list.setFiltered(false);
        list.setFilter({});
        throw;
    }
    list.close();
    list.setFiltered(false);
    list.setFilter({});
}

// Writes two groups of values into one row: the percentages and amounts in effect, and the
// editor's own form, method position and typed numbers. Index 0 is 轮单, 1 is 点单 and 2 is 其它, in the
// rule's arrays as in typed.
void insertRule(db::Connection& conn, const QString& kind, const QString& number, const QString& type,
                const commission::Rule& r, int form, int position, const double typed[3])
{
    conn.exec(QStringLiteral(
                  "insert into [销售提成设置] ([类别],[编号],[员工类型],[提成方式],[轮单提成比例(%)],[轮单提成金额],"
                  "[点单提成比例(%)],[点单提成金额],[其它提成比例(%)],[其它提成金额],[提成形式],[提成结果],"
                  "[轮单提成],[点单提成],[其它提成])"
                  " values(:lb,:bh,:yglx,:tcfs,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje,:tcxs,:tcjg,:ldtc,:ddtc,:qttc)"),
              {{"lb", kind}, {"bh", number}, {"yglx", type}, {"tcfs", r.method},
               {"ldbl", r.percent[0]}, {"ldje", r.amount[0]},
               {"ddbl", r.percent[1]}, {"ddje", r.amount[1]},
               {"qtbl", r.percent[2]}, {"qtje", r.amount[2]},
               {"tcxs", form}, {"tcjg", position},
               {"ldtc", typed[0]}, {"ddtc", typed[1]}, {"qttc", typed[2]}});
}

// The rows of one item: form 1 works every type's figures out from the
// method and the given numbers; form 2 keeps each type's own rule, on
// another item's price with its given side worked out again.
void insertItemRules(db::Connection& conn, const QString& kind, const QString& number, double price,
                     const EditorRules& e, bool repriceRows)
{
    const bool uniform = e.form == 1;
    double given[3] = {e.given[0], e.given[1], e.given[2]};
    // A package given 10, 20 and 30 is treated as 10, 10 and 10, both in the figures and in the
    // typed numbers stored.
    if (isSingleValueKind(kind)) given[1] = given[2] = given[0];
    const QString method = commission::methodAt(e.methodPosition);
    const double zeros[3] = {0, 0, 0};
    // Typed numbers are kept for form 1 with a method other than position 0. In other cases zeros
    // are stored, whatever the editor passed.
    const double* typed = uniform && e.methodPosition != 0 ? given : zeros;
    const commission::Rule uniformRule = commission::ruleFor(method, given, price);
    // With no per-type rows nothing is inserted. As the callers have already deleted the old rows,
    // the item then has no rule, in form 1 too, since the employee types come from this list.
    for (const TypeRule& t : e.perType) {
        // Form 1 gives each type the same rule. Form 2 keeps the type's own rule untouched for the
        // item being edited, and recalculates it on the item's price when a whole kind is saved.
        const commission::Rule r = uniform ? uniformRule
                                   : repriceRows ? commission::repriced(t.rule, price)
                                                 : t.rule;
        insertRule(conn, kind, number, t.employeeType, r, uniform ? 1 : 2, uniform ? e.methodPosition : 0,
                   typed);
    }
}

} // namespace

bool isSingleValueKind(const QString& kind)
{
    // Anything but the two named kinds counts as single-valued, an unknown kind included.
    return kind != ServiceKind && kind != ProductKind;
}

void FillRuleItemList(bool withCardTypes)
{
    TdorvexDMForm* dm = dorvexDMForm;
    // Closed before its table is emptied, so no open list shows rows that are gone.
    dm->ADODS_tmptcxm.close();
    db::Connection& conn = dm->mainADOC;
    db::Transaction t(conn);
    conn.exec(QStringLiteral("delete from [临时提成项目]"));
    QStringList kinds = {ServiceKind, ProductKind};
    if (withCardTypes) kinds << CardKind;
    kinds << PackageKind;
    for (const QString& kind : kinds) {
        // Items priced 0 are listed too, as pricedOnly is false.
        forEachItem(kind, false, [&](const Catalogue& c) {
            conn.exec(QStringLiteral("insert into [临时提成项目] ([类别],[编号],[名称],[单价],[备注]) "
                                     "values(:lb,:bh,:mc,:dj,:bz)"),
                      {{"lb", kind}, {"bh", numberOf(c)}, {"mc", c.list->asString(QString::fromUtf8(c.name))},
                       {"dj", c.list->asFloat(QString::fromUtf8(c.price))}, {"bz", c.list->asString("备注")}});
        });
    }
    t.commit();
}

RuleItem readRuleItem(db::DataSet& items)
{
    RuleItem item;
    item.kind = items.asString("类别");
    item.number = items.asString("编号");
    item.name = items.asString("名称");
    item.price = items.asFloat("单价");
    item.remark = items.asString("备注");
    return item;
}

void RebuildItemRuleList(const QString& kind, const QString& number)
{
    TdorvexDMForm* dm = dorvexDMForm;
    db::DataSet& list = dm->ADODS_tmpxstc1;
    list.close();
    db::Connection& conn = dm->mainADOC;
    {
        db::Transaction t(conn);
        conn.exec(QStringLiteral("delete from [临时销售提成1]"));
        db::DataSet& types = dm->ADODS_yglx;
        types.close();
        types.open();
        int counter = 0;
        for (types.first(); !types.eof(); types.next(), ++counter) {
            const QString type = types.asString("类型名称");
            // A type without a stored rule still gets a row, from a default Rule.
            const commission::Rule r = commission::readRule(kind, number, type).value_or(commission::Rule{});
            // There is no column list, so the values must follow the table's column order. The
            // first one is a counter from 0 that keeps the employee types in their order.
            conn.exec(QStringLiteral("insert into [临时销售提成1] values(:xh,:yglx,:tcfs,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje)"),
                      {{"xh", counter}, {"yglx", type}, {"tcfs", r.method},
                       {"ldbl", r.percent[0]}, {"ldje", r.amount[0]},
                       {"ddbl", r.percent[1]}, {"ddje", r.amount[1]},
                       {"qtbl", r.percent[2]}, {"qtje", r.amount[2]}});
        }
        types.close();
        t.commit();
    }
    list.open();
    list.first();
}

QVector<TypeRule> readTypeRules(db::DataSet& list)
{
    // Same order as in insertRule: index 0 is 轮单, 1 is 点单 and 2 is 其它.
    static const char* const pct[3] = {"轮单提成比例(%)", "点单提成比例(%)", "其它提成比例(%)"};
    static const char* const amt[3] = {"轮单提成金额", "点单提成金额", "其它提成金额"};
    QVector<TypeRule> out;
    // A closed list gives an empty result instead of an error.
    if (!list.isOpen()) return out;
    // The walk moves the list's cursor, so the current row is remembered and restored afterwards.
    const int keep = list.recNo();
    for (list.first(); !list.eof(); list.next()) {
        TypeRule t;
        t.employeeType = list.asString("员工类型");
        t.rule.method = list.asString("提成方式");
        for (int i = 0; i < 3; ++i) {
            t.rule.percent[i] = list.asFloat(QString::fromUtf8(pct[i]));
            t.rule.amount[i] = list.asFloat(QString::fromUtf8(amt[i]));
        }
        out.push_back(t);
    }
    if (keep >= 0) list.setRecNo(keep);
    return out;
}

StoredEditorRule ReadEditorRule(const QString& kind, const QString& number)
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    q.setSql(QStringLiteral("select * from [销售提成设置] where [类别]=:lb and [编号]=:bh"));
    q.setParam("lb", kind);
    q.setParam("bh", number);
    q.open();
    StoredEditorRule s;
    // The first row is enough: insertItemRules writes the same form, position and typed numbers
    // into each row of an item. With no row the defaults of the struct stand.
    if (!q.isEmpty()) {
        s.form = int(q.asInt("提成形式"));
        s.position = int(q.asInt("提成结果"));
        s.typed[0] = q.asFloat("轮单提成");
        s.typed[1] = q.asFloat("点单提成");
        s.typed[2] = q.asFloat("其它提成");
    }
    q.close();
    return s;
}

void FillWorkingCopy(const QVector<TypeRule>& rules)
{
    TdorvexDMForm* dm = dorvexDMForm;
    dm->ADODS_tmpxstc2.close();
    db::Transaction t(dm->mainADOC);
    dm->mainADOC.exec(QStringLiteral("delete from [临时销售提成2]"));
    int counter = 0;
    for (const TypeRule& r : rules) {
        // Values are positional here as well, numbered from 0 in the order of the vector.
        dm->mainADOC.exec(QStringLiteral("insert into [临时销售提成2] values(:xh,:yglx,:tcfs,:ldbl,:ldje,:ddbl,:ddje,:qtbl,:qtje)"),
                          {{"xh", counter++}, {"yglx", r.employeeType}, {"tcfs", r.rule.method},
                           {"ldbl", r.rule.percent[0]}, {"ldje", r.rule.amount[0]},
                           {"ddbl", r.rule.percent[1]}, {"ddje", r.rule.amount[1]},
                           {"qtbl", r.rule.percent[2]}, {"qtje", r.rule.amount[2]}});
    }
    t.commit();
}

void SaveItemRules(const QString& kind, const QString& number, double price, const EditorRules& rules,
                   bool allOfKind)
{
    db::Connection& conn = dorvexDMForm->mainADOC;
    db::Transaction t(conn);
    // The delete and the inserts share one transaction, so a failure between them does not leave
    // the item without its rules.
    if (!allOfKind) {
        conn.exec(QStringLiteral("delete from [销售提成设置] where [类别]=:lb and [编号]=:bh"),
                  {{"lb", kind}, {"bh", number}});
        insertItemRules(conn, kind, number, price, rules, false);
    } else {
        conn.exec(QStringLiteral("delete from [销售提成设置] where [类别]=:lb"), {{"lb", kind}});
        // Here number and price are ignored: each visited item brings its own. With a method that
        // takes a share of the price, items at 100 and 200 thus get different amounts. Items that
        // are disabled or priced 0 have lost their rows in the delete above and get none back.
        forEachItem(kind, true, [&](const Catalogue& c) {
            insertItemRules(conn, kind, numberOf(c), c.list->asFloat(QString::fromUtf8(c.price)), rules, true);
        });
    }
    t.commit();
}

void SaveBracket(commission::BracketKind kind, qint64 id, double from, double to, double rate)
{
    const bool topUp = kind == commission::BracketKind::TopUp;
    db::Connection& conn = dorvexDMForm->mainADOC;
    // A new bracket is inserted without 编号, which is left to the database. An id that matches no
    // row makes the update below change nothing.
    if (id == 0) {
        conn.exec(topUp ? QStringLiteral("insert into [储值卡充值提成设置] ([起始金额],[结束金额],[提成比率]) values(:qsje,:jsje,:tcbl)")
                        : QStringLiteral("insert into [套餐续费提成设置] ([起始金额],[结束金额],[提成比率]) values(:qsje,:jsje,:tcbl)"),
                  {{"qsje", from}, {"jsje", to}, {"tcbl", rate}});
    } else {
        conn.exec(topUp ? QStringLiteral("update [储值卡充值提成设置] set [起始金额]=:qsje,[结束金额]=:jsje,[提成比率]=:tcbl where [编号]=:bh")
                        : QStringLiteral("update [套餐续费提成设置] set [起始金额]=:qsje,[结束金额]=:jsje,[提成比率]=:tcbl where [编号]=:bh"),
                  {{"qsje", from}, {"jsje", to}, {"tcbl", rate}, {"bh", id}});
    }
}

void DeleteBracket(commission::BracketKind kind, qint64 id)
{
    // The two kinds live in separate tables with their own 编号, so a wrong kind would delete
    // another bracket with the same number.
    dorvexDMForm->mainADOC.exec(kind == commission::BracketKind::TopUp
                                    ? QStringLiteral("delete from [储值卡充值提成设置] where [编号]=:bh")
                                    : QStringLiteral("delete from [套餐续费提成设置] where [编号]=:bh"),
                                {{"bh", id}});
}

} // namespace catalogue
