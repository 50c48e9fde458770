/*
 * Keeps the plan being edited in a scratch table shared through one data set of the data module.
 * loadScratchPlan fills it, the line functions then work on whichever row that data set has as
 * current, and scratchPlan reads the result back. Nothing here writes to the member's own plan.
 */
#include "members/data/nursingplan.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"

namespace members {

namespace {
db::DataSet& plan() { return dorvexDMForm->ADODS_tmphljh; }
}

QStringList nursingItemNames()
{
    db::DataSet q(&dorvexDMForm->mainADOC, QStringLiteral("select [项目名称] from [护理项目]"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.value(0).toString();
    return names;
}

void loadScratchPlan(const QString& cardNo)
{
    // The data set is closed while the table behind it is refilled and reopened after the commit,
    // so it shows the new rows.
    plan().close();
    db::Connection& c = dorvexDMForm->mainADOC;
    {
        db::Transaction t(c);
        c.exec(QStringLiteral("delete from [临时护理计划]"));
        // With an empty card number the table is just emptied, which gives a blank plan.
        if (!cardNo.isEmpty()) {
            db::DataSet& member = dorvexDMForm->ADOQ_hyhljh;
            member.close();
            member.setParam("hykh", cardNo);
            member.open();
            // Numbering starts at 0, so three lines get 0, 1 and 2, and a line added later
            // continues with 3.
            int n = 0;
            for (member.first(); !member.eof(); member.next(), ++n)
                c.exec(QStringLiteral("insert into [临时护理计划] values(:xh,:hlxmmc,:hlnr)"),
                       {{"xh", n}, {"hlxmmc", member.asString("护理项目名称")}, {"hlnr", member.asString("护理内容")}});
            member.close();
        }
        t.commit();
    }
    plan().open();
    plan().first();
}

bool hasCurrentPlanLine()
{
    const db::DataSet& p = plan();
    return p.isOpen() && !p.isEmpty() && p.recNo() >= 0;
}

PlanLine currentPlanLine()
{
    if (!hasCurrentPlanLine()) return {};
    return {plan().asString("护理项目名称"), plan().asString("护理内容")};
}

void addPlanLine(const PlanLine& line)
{
    db::DataSet& p = plan();
    if (!p.isOpen()) p.open();
    try {
        const int before = p.recordCount();
        p.append();
        p.setValue(p.fieldName(0), before);
        p.setValue("护理项目名称", line.item);
        p.setValue("护理内容", line.content);
        p.post();
    } catch (const db::Error&) {
        // The unfinished row is dropped before the error goes on, so the shared data set is not
        // left in edit mode for the next call.
        if (p.editing()) p.cancel();
        throw;
    }
}

bool changeCurrentPlanLine(const PlanLine& line)
{
    db::DataSet& p = plan();
    if (!p.isOpen()) p.open();
    if (p.recNo() < 0) return false;
    try {
        p.edit();
        p.setValue("护理项目名称", line.item);
        p.setValue("护理内容", line.content);
        p.post();
    } catch (const db::Error&) {
        if (p.editing()) p.cancel();
        throw;
    }
    return true;
}

bool deleteCurrentPlanLine()
{
    if (!hasCurrentPlanLine()) return false;
    plan().remove();
    return true;
}

QVector<PlanLine> scratchPlan()
{
    QVector<PlanLine> out;
    const db::DataSet& p = plan();
    if (!p.isOpen()) return out;
    const int item = p.fieldIndex(QStringLiteral("护理项目名称"));
    const int content = p.fieldIndex(QStringLiteral("护理内容"));
    for (int i = 0; i < p.recordCount(); ++i)
        out.push_back({db::asText(p.valueAt(i, item)), db::asText(p.valueAt(i, content))});
    return out;
}

void closeScratchPlan() { plan().close(); }

} // namespace members
