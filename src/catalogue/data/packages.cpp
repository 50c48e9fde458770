/*
 * Moves packages between the stored tables and the dialog's working list. LoadWorkingLines copies
 * a package's lines into 临时套餐明细, WorkingLines reads such a list into memory, and SavePackage turns
 * the result into one package row and its line rows. The routines share one connection and the
 * data module's query objects, so each query is closed before its parameter is set and again once
 * it is read. Writes of several rows share one transaction, committed after the last of them.
 */
#include "catalogue/data/packages.h"
#include "core/data/datamodule.h"

#include <QStringList>

namespace catalogue {
namespace {
db::Connection& conn() { return dorvexDMForm->mainADOC; }
}

PackageRecord CurrentPackage(const db::DataSet& list)
{
    return {list.asString("套餐编号"), list.asString("套餐名称"), list.asFloat("售价"),
            int(list.asInt("有效期(天)")), list.asString("备注")};
}

bool PackageCodeExists(const QString& code)
{
    db::DataSet& q = dorvexDMForm->ADOQ_tcbhxx;
    q.close();
    q.setParam("tcbh", code);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

QVector<PackageLine> WorkingLines(const db::DataSet& lines)
{
    QVector<PackageLine> out;
    // A list that is not open gives the same empty result as one without rows, so a caller that
    // must tell them apart has to check first.
    if (!lines.isOpen()) return out;
    // Column positions are looked up once, before the loop, and the rows are then read by index,
    // so the list's cursor takes no part.
    const auto field = [&](const char* name) { return lines.fieldIndex(QString::fromUtf8(name)); };
    const int no = field("项目编号"), nm = field("项目名称"), lp = field("原价"), n = field("服务次数"),
              pr = field("优惠价"), tt = field("合计"), cy = field("周期"), bz = field("备注");
    for (int i = 0; i < lines.recordCount(); ++i) {
        const db::Row& r = lines.row(i);
        out.append({db::asText(r[no]), db::asText(r[nm]), r[lp].toDouble(), r[n].toInt(), r[pr].toDouble(),
                    r[tt].toDouble(), r[cy].toInt(), db::asText(r[bz])});
    }
    return out;
}

void SavePackage(const PackageRecord& r, bool add, const QVector<PackageLine>& lines)
{
    db::Transaction t(conn());
    // A change drops all old lines first, so lines removed in the dialog vanish and kept ones are
    // not doubled. With add nothing is deleted, so the caller must have made sure the code is
    // free.
    if (!add) conn().exec("delete from [套餐明细] where [套餐编号]=:tcbh", {{"tcbh", r.code}});
    QStringList names;
    for (const PackageLine& l : lines) {
        conn().exec("insert into [套餐明细] ([套餐编号],[项目编号],[原价],[服务次数],[优惠价],[合计],[周期],[备注]) "
                    "values(:tcbh,:xmbh,:yj,:fwcs,:yhj,:hj,:zq,:bz)",
                    {{"tcbh", r.code}, {"xmbh", l.itemNo}, {"yj", l.listPrice}, {"fwcs", l.count},
                     {"yhj", l.price}, {"hj", l.total}, {"zq", l.cycle}, {"bz", l.remark}});
        names << l.itemName;
    }
    // Lines A and B give "A,B"; no lines give an empty text, and a service on two lines is named
    // twice.
    const QString services = names.join(QLatin1Char(','));
    if (add) {
        conn().exec("insert into [套餐信息] ([套餐编号],[套餐名称],[售价],[有效期(天)],[禁用],[所包含的服务项目],[备注]) "
                    "values(:tcbh,:tcmc,:sj,:yxq,:jy,:fwxm,:bz)",
                    {{"tcbh", r.code}, {"tcmc", r.name}, {"sj", r.price}, {"yxq", r.days}, {"jy", false},
                     {"fwxm", services}, {"bz", r.remark}});
    } else {
        // [禁用] is left out here and set only on insert, so editing a disabled package does not
        // enable it.
        conn().exec("update [套餐信息] set [套餐名称]=:tcmc,[售价]=:sj,[有效期(天)]=:yxq,[所包含的服务项目]=:fwxm,"
                    "[备注]=:bz where [套餐编号]=:tcbh",
                    {{"tcbh", r.code}, {"tcmc", r.name}, {"sj", r.price}, {"yxq", r.days}, {"fwxm", services},
                     {"bz", r.remark}});
    }
    t.commit();
}

void EmptyWorkingLines()
{
    dorvexDMForm->ADODS_tmptcmx.close();
    conn().exec("delete from [临时套餐明细]");
}

QPair<int, double> LoadWorkingLines(const QString& code)
{
    dorvexDMForm->ADODS_tmptcmx.close();
    db::DataSet& q = dorvexDMForm->ADOQ_tcbhmx;
    q.close();
    q.setParam("tcbh", code);
    q.open();
    int n = 0;
    double total = 0;
    db::Transaction t(conn());
    conn().exec("delete from [临时套餐明细]");
    for (q.first(); !q.eof(); q.next()) {
        QHash<QString, QVariant> p;
        const char* names[] = {"c0", "c1", "c2", "c3", "c4", "c5", "c6", "c7", "c8"};
        // Values go over by position, not by name, so the query's first nine columns must match
        // the nine columns of 临时套餐明细 in order.
        for (int i = 0; i < 9; ++i) p.insert(names[i], q.value(i));
        conn().exec("insert into [临时套餐明细] values(:c0,:c1,:c2,:c3,:c4,:c5,:c6,:c7,:c8)", p);
        ++n;
        // Lines with totals of 100 and 50 return {2, 150}; a package without lines returns {0, 0}.
        total += q.asFloat("合计");
    }
    t.commit();
    q.close();
    return {n, total};
}

void DeleteCurrentPackage(db::DataSet& list)
{
    if (!list.isOpen() || list.isEmpty()) return;
    db::Transaction t(conn());
    // The code comes from the current row, so the lines are deleted before remove() takes that row
    // away.
    conn().exec("delete from [套餐明细] where [套餐编号]=:tcbh", {{"tcbh", list.asString("套餐编号")}});
    list.remove();
    t.commit();
}
} // namespace catalogue
