#include "care/data/appointments.h"
#include "core/data/datamodule.h"
#include "platform/db/db.h"
#include "platform/text/text.h"

#include <QRegularExpression>
#include <QTime>

namespace care {
namespace {

TdorvexDMForm& dm() { return *dorvexDMForm; }

// Names by key, read once per build.
QHash<QString, QString> namesOf(const QString& sql)
{
    QHash<QString, QString> names;
    db::DataSet& q = dm().ADODS_list;
    q.close();
    q.setSql(sql);
    q.open();
    for (int i = 0; i < q.recordCount(); ++i) {
        const QString key = db::asText(q.valueAt(i, 0));
        if (!names.contains(key)) names.insert(key, db::asText(q.valueAt(i, 1)));
    }
    q.close();
    return names;
}

struct Names {
    QHash<QString, QString> members = namesOf(QStringLiteral("select [会员卡号],[会员姓名] from [会员信息]"));
    QHash<QString, QString> items = namesOf(QStringLiteral("select [项目编号],[项目名称] from [服务项目]"));
    QHash<QString, QString> staff = namesOf(QStringLiteral("select [员工编号],[员工姓名] from [员工信息]"));
};

void runBoard(db::DataSet& board, const QString& table, db::DataSet& source, const QString& keyParam,
              const BoardWindow& w, const std::function<void(const std::function<void(const QString&, const QString&)>&)>& each,
              const std::function<QVariantList(const QString&, const QString&, db::DataSet&, const Names&)>& rowFor,
              const QString& insertSql)
{
    board.close();
    const Names names;
    db::DataSet& q = dm().ADOQ_change;
    db::Transaction t(dm().mainADOC);
    q.close();
    q.setSql(QStringLiteral("delete from [%1]").arg(table));
    q.execSql();
    q.setSql(insertSql);
    each([&](const QString& key, const QString& label) {
        source.close();
        source.setParam(QStringLiteral("yyrq"), w.date);
        source.setParam(QStringLiteral("kssj"), w.from);
        source.setParam(QStringLiteral("jssj"), w.to);
        source.setParam(keyParam, key);
        source.open();
        const QVariantList values = rowFor(key, label, source, names);
        source.close();
        for (int i = 0; i < values.size(); ++i) q.setParam(QStringLiteral("p%1").arg(i), values[i]);
        q.execSql();
    });
    t.commit();
    board.open();
}

QString insertOf(const QString& table, const QStringList& columns)
{
    QStringList cols, marks;
    for (int i = 0; i < columns.size(); ++i) {
        cols << QLatin1Char('[') + columns[i] + QLatin1Char(']');
        marks << QStringLiteral(":p%1").arg(i);
    }
    return QStringLiteral("insert into [%1] (%2) values(%3)").arg(table, cols.join(','), marks.join(','));
}

QString field(db::DataSet& ds, int row, const char* name)
{
    return db::asText(ds.valueAt(row, ds.fieldIndex(QString::fromUtf8(name))));
}

} // namespace

void RebuildTechnicianBoard(const BoardWindow& w)
{
    const QString table = QStringLiteral("临时预约技师");
    const QString sql = insertOf(table, {"编号", "技师编号", "技师", "状态", "会员卡号", "预约会员", "预约时间", "项目编号",
                                          "预约项目", "预约床位", "备注"});
    runBoard(
        dm().ADODS_tmpyyjs, table, dm().ADOQ_jsyyxx, QStringLiteral("jsbh"), w,
        [](const auto& add) {
            db::DataSet& staff = dm().ADODS_listygxx;
            staff.close();
            staff.open();
            const int no = staff.fieldIndex(QStringLiteral("员工编号"));
            const int name = staff.fieldIndex(QStringLiteral("员工姓名"));
            const int off = staff.fieldIndex(QStringLiteral("禁用"));
            std::vector<std::pair<QString, QString>> rows;
            for (int i = 0; i < staff.recordCount(); ++i)
                if (staff.valueAt(i, off).toLongLong() == 0)
                    rows.emplace_back(db::asText(staff.valueAt(i, no)), db::asText(staff.valueAt(i, name)));
            staff.close();
            for (const auto& [k, n] : rows) add(k, n);
        },
        [](const QString& key, const QString& label, db::DataSet& a, const Names& n) -> QVariantList {
            if (a.isEmpty()) return {0, key, label, QStringLiteral("空闲"), "", "", "", "", "", "", ""};
            QString note;
            if (a.recordCount() > 1)
                note = QStringLiteral("还有%1条预约,下个预约为:").arg(a.recordCount() - 1) +
                       n.members.value(field(a, 1, "会员卡号")) + " " + field(a, 1, "预约时间1") + " " +
                       n.items.value(field(a, 1, "项目编号"));
            return {a.valueAt(0, a.fieldIndex(QStringLiteral("编号"))), key, label, field(a, 0, "状态"),
                    field(a, 0, "会员卡号"), n.members.value(field(a, 0, "会员卡号")), field(a, 0, "预约时间1"),
                    field(a, 0, "项目编号"), n.items.value(field(a, 0, "项目编号")), field(a, 0, "预约床位"), note};
        },
        sql);
}

void RebuildBedBoard(const BoardWindow& w)
{
    const QString table = QStringLiteral("临时预约床位");
    const QString sql = insertOf(table, {"编号", "床位", "状态", "会员卡号", "预约会员", "预约时间", "项目编号", "预约项目",
                                          "技师编号", "预约技师", "备注"});
    runBoard(
        dm().ADODS_tmpyycw, table, dm().ADOQ_cwyyxx, QStringLiteral("yycw"), w,
        [](const auto& add) {
            db::DataSet& beds = dm().ADODS_listcwxx;
            beds.close();
            beds.open();
            QStringList seats;
            for (int i = 0; i < beds.recordCount(); ++i) seats << db::asText(beds.valueAt(i, 0));
            beds.close();
            for (const QString& s : seats) add(s, s);
        },
        [](const QString& key, const QString&, db::DataSet& a, const Names& n) -> QVariantList {
            if (a.isEmpty()) return {0, key, QStringLiteral("空闲"), "", "", "", "", "", "", "", ""};
            return {a.valueAt(0, a.fieldIndex(QStringLiteral("编号"))), key, field(a, 0, "状态"), field(a, 0, "会员卡号"),
                    n.members.value(field(a, 0, "会员卡号")), field(a, 0, "预约时间1"), field(a, 0, "项目编号"),
                    n.items.value(field(a, 0, "项目编号")), field(a, 0, "技师编号"),
                    n.staff.value(field(a, 0, "技师编号")), ""};
        },
        sql);
}

void RebuildAppointmentBoards(const BoardWindow& technicians, const BoardWindow& beds)
{
    RebuildTechnicianBoard(technicians);
    RebuildBedBoard(beds);
}

bool validTimeOfDay(const QString& t)
{
    static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]$"));
    return form.match(t).hasMatch();
}

QString paddedTime(const QString& t)
{
    const QStringList parts = t.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return t;
    QStringList out;
    for (const QString& p : parts) {
        bool ok = false;
        const int n = p.trimmed().toInt(&ok);
        if (!ok || n < 0 || p.trimmed().size() > 2) return t;
        out << QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
    }
    return out.join(QLatin1Char(':'));
}

int minutesBetween(const QString& from, const QString& to)
{
    if (!validTimeOfDay(from) || !validTimeOfDay(to)) return 0;
    const QTime a = QTime::fromString(from, QStringLiteral("HH:mm:ss"));
    const QTime b = QTime::fromString(to, QStringLiteral("HH:mm:ss"));
    return std::abs((b.hour() * 60 + b.minute()) - (a.hour() * 60 + a.minute()));
}

QString addMinutes(const QString& t, int minutes)
{
    const QTime a = QTime::fromString(paddedTime(t), QStringLiteral("HH:mm:ss"));
    if (!a.isValid()) return t;
    return a.addSecs(qint64(minutes) * 60).toString(QStringLiteral("HH:mm:ss"));
}

Proposal proposeTimes(const QDateTime& now)
{
    QDateTime start = now.addSecs(30 * 60);
    const QTime st = start.time();
    start = QDateTime(start.date(), QTime(st.hour(), st.minute() - st.minute() % 30));
    const QDateTime end = start.addSecs(60 * 60);
    return {text::dateText(start.date()), start.time().toString(QStringLiteral("HH:mm:ss")),
            end.time().toString(QStringLiteral("HH:mm:ss"))};
}

QString refusal(const Appointment& a, bool add)
{
    if (a.item.isEmpty()) return QStringLiteral("预约项目不能为空！");
    if (a.technician.isEmpty()) return QStringLiteral("预约美容师不能为空！");
    if (!QDate::fromString(a.date, QStringLiteral("yyyy-MM-dd")).isValid()) return QStringLiteral("预约日期不正确！");
    if (!validTimeOfDay(a.start) || !validTimeOfDay(a.end)) return QStringLiteral("预约时间不正确！");
    if (a.end <= a.start) return QStringLiteral("结束时间必须晚于开始时间！");
    if (!add) return {};
    db::Connection& c = dm().mainADOC;
    const QHash<QString, QVariant> p{{"key", a.card}, {"yyrq", a.date}, {"kssj", a.start}, {"jssj", a.end}};
    const QString where = QStringLiteral(" and [预约日期]=:yyrq and [开始时间]=:kssj and [结束时间]=:jssj");
    if (c.scalar(QStringLiteral("select count(*) from [预约信息] where [会员卡号]=:key") + where, p).toLongLong() > 0)
        return QStringLiteral("该会员在此时间段已经有预约了！");
    QHash<QString, QVariant> pt = p;
    pt.insert(QStringLiteral("key"), a.technician);
    if (c.scalar(QStringLiteral("select count(*) from [预约信息] where [技师编号]=:key") + where, pt).toLongLong() > 0)
        return QStringLiteral("所选美容师在该时段已经有预约了！");
    return {};
}

qint64 save(const Appointment& a, bool add)
{
    db::Connection& c = dm().mainADOC;
    QHash<QString, QVariant> p{
        {"jsbh", a.technician},
        {"yyrq", a.date},
        {"yyrq1", a.date + QLatin1Char(' ') + a.start},
        {"yysj", a.date + QLatin1Char(' ') + a.start.left(5) + QLatin1Char('-') + a.end.left(5)},
        {"yysj1", a.start.left(5) + QLatin1Char('-') + a.end.left(5)},
        {"kssj", a.start},
        {"jssj", a.end},
        {"xmbh", a.item},
        {"yycw", a.bed},
        {"yysm", text::trimmed(a.description)},
        {"bz", text::trimmed(a.remark)},
    };
    if (add) {
        p.insert(QStringLiteral("hykh"), a.card);
        p.insert(QStringLiteral("zt"), QStringLiteral("预约"));
        c.exec(QStringLiteral("insert into [预约信息] ([技师编号],[会员卡号],[状态],[预约日期],[预约日期1],[预约时间],"
                              "[预约时间1],[开始时间],[结束时间],[项目编号],[预约床位],[预约说明],[备注]) values(:jsbh,"
                              ":hykh,:zt,:yyrq,:yyrq1,:yysj,:yysj1,:kssj,:jssj,:xmbh,:yycw,:yysm,:bz)"),
               p);
        return c.lastInsertId();
    }
    p.insert(QStringLiteral("bh"), a.id);
    c.exec(QStringLiteral("update [预约信息] set [技师编号]=:jsbh,[预约日期]=:yyrq,[预约日期1]=:yyrq1,[预约时间]=:yysj,"
                          "[预约时间1]=:yysj1,[开始时间]=:kssj,[结束时间]=:jssj,[项目编号]=:xmbh,[预约床位]=:yycw,"
                          "[预约说明]=:yysm,[备注]=:bz where [编号]=:bh"),
           p);
    return a.id;
}

int removeAppointment(qint64 id)
{
    return dm().mainADOC.exec(QStringLiteral("delete from [预约信息] where [编号]=:bh"), {{"bh", id}});
}

int occupy(qint64 id)
{
    return dm().mainADOC.exec(QStringLiteral("update [预约信息] set [状态]=:zt where [编号]=:bh"),
                              {{"zt", QStringLiteral("占用")}, {"bh", id}});
}

QString noticeText(const QString& name, const QString& card, const QString& date, const QString& start,
                   const QString& technicianName)
{
    return QStringLiteral("尊敬的会员") + name + QStringLiteral("(卡号") + card + QStringLiteral("),您预约信息为:预约日期") +
           date + QLatin1Char(' ') + start + QStringLiteral(",服务员工") + text::trimmed(technicianName);
}

} // namespace care
