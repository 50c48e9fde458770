/*
 * Checks a member's data, looks up members and packages, and saves a member with plan and photos.
 * saveMember holds the transaction: for a new member it runs issueCard first, because insertMember
 * needs the points and remainder that returns; otherwise it calls updateMember. Both paths then
 * insert the plan lines and photos. These statements share one data set, fetched through change()
 * and given new SQL each time. bindPersonalData serves both the insert and the update, so its
 * parameter names must occur in both texts.
 */
#include "members/data/membersave.h"
#include "members/data/cardissue.h"
#include "core/data/datamodule.h"
#include "platform/crypto/crypto.h"
#include "platform/text/text.h"

namespace members {

BirthdayFault checkBirthday(qint64 month, qint64 day)
{
    // Zero passes the range checks because 0 and 0 stand for no birthday. The half-given test must
    // come before the calendar tests, which then see either two zeros or two real numbers: 0 and
    // 15 gives HalfGiven, 2 and 30 gives NoSuchDay.
    if (month < 0 || month > 12) return BirthdayFault::MonthOutOfRange;
    if (day < 0 || day > 31) return BirthdayFault::DayOutOfRange;
    if ((month == 0) != (day == 0)) return BirthdayFault::HalfGiven;
    // A birthday is a day of any year, but 29 February is refused.
    if (month == 2 && day > 28) return BirthdayFault::NoSuchDay;
    if ((month == 4 || month == 6 || month == 9 || month == 11) && day == 31) return BirthdayFault::NoSuchDay;
    return BirthdayFault::None;
}

QString birthdayText(qint64 month, qint64 day)
{
    // The padding is more than looks: packagePoints compares this text with today's "MM-dd", so 3
    // and 7 must become "03-07".
    return QStringLiteral("%1-%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

QString invalidBirthdayText(qint64 month, qint64 day)
{
    return QStringLiteral("会员生日“") + birthdayText(month, day) + QStringLiteral("”不合法！");
}

QString passwordToStore(const QString& trimmedPassword)
{
    return trimmedPassword.isEmpty() ? QString() : crypto::hashPassword(trimmedPassword);
}

const std::array<QString, MeasurementCount>& measurementColumns()
{
    // Column names, MeasurementParams and MemberRecord::measurements are tied together by position
    // alone, so a reordering in one has to be made in all three.
    static const std::array<QString, MeasurementCount> c = {
        QStringLiteral("腰围开始"), QStringLiteral("腰围结束"), QStringLiteral("腹围开始"), QStringLiteral("腹围结束"),
        QStringLiteral("臂围左开始"), QStringLiteral("臂围左结束"), QStringLiteral("臂围右开始"), QStringLiteral("臂围右结束"),
        QStringLiteral("臀围开始"), QStringLiteral("臀围结束"), QStringLiteral("腿围左开始"), QStringLiteral("腿围左结束"),
        QStringLiteral("腿围右开始"), QStringLiteral("腿围右结束"),
    };
    return c;
}

namespace {
// Parameter names of the measurements, in table order.
const char* const MeasurementParams[MeasurementCount] = {
    "ywks", "ywjs", "fwks", "fwjs", "bwzks", "bwzjs", "bwyks", "bwyjs",
    "twks", "twjs", "twzks", "twzjs", "twyks", "twyjs",
};

// Returns the same object on each call, closed and ready for new SQL. A caller must be done with
// its statement before calling again: q, plan and photos in updateMember are one data set.
db::DataSet& change()
{
    db::DataSet& q = dorvexDMForm->ADOQ_change;
    q.close();
    return q;
}

// The values an insert and an edit write alike.
void bindPersonalData(db::DataSet& q, const MemberRecord& m)
{
    q.setParam("hykh", m.cardNo);
    q.setParam("hyxm", m.name);
    q.setParam("xb", m.sex);
    q.setParam("sg", m.height);
    q.setParam("tz", m.weight);
    q.setParam("nl", m.age);
    q.setParam("hysr", m.birthday);
    q.setParam("yjhy", m.permanent);
    // A permanent member gets a null date, so an expiry left over in the record is not stored.
    q.setParam("dqrq", m.permanent ? QVariant() : QVariant(m.expiry));
    q.setParam("lxdh", m.phone);
    q.setParam("dz", m.address);
    q.setParam("bz", m.note);
    q.setParam("pfzk", m.bodyCondition);
    q.setParam("jfqk", m.habits);
    q.setParam("hymm", m.password);
    q.setParam("hygw", m.adviser);
    q.setParam("xxly", m.source);
    for (int i = 0; i < MeasurementCount; ++i) q.setParam(MeasurementParams[i], m.measurements[i]);
}

void insertMember(const MemberRecord& m, const CardIssueResult& issue)
{
    db::DataSet& q = change();
    q.setSql("insert into [会员信息] ([会员卡号],[会员姓名],[性别],[会员类型],[卡内余额],[已消费金额],[积分],"
             "[身高(cm)],[体重(kg)],[年龄],[会员生日],[永久会员],[到期日期],[售价],[禁用],[联系电话],[地址],"
             "[办理时间],[备注],[套餐编号],[皮肤状况],[减肥情况],[会员密码],[会员顾问],[信息来源],"
             "[腰围开始],[腰围结束],[腹围开始],[腹围结束],[臂围左开始],[臂围左结束],[臂围右开始],[臂围右结束],"
             "[臀围开始],[臀围结束],[腿围左开始],[腿围左结束],[腿围右开始],[腿围右结束],"
             "[余额累计],[累计交费],[最后一次消费时间]) "
             "values(:hykh,:hyxm,:xb,:hylx,:knye,:xfje,:jf,:sg,:tz,:nl,:hysr,:yjhy,:dqrq,:sj,:jy,:lxdh,:dz,"
             ":blsj,:bz,:tcbh,:pfzk,:jfqk,:hymm,:hygw,:xxly,:ywks,:ywjs,:fwks,:fwjs,:bwzks,:bwzjs,:bwyks,:bwyjs,"
             ":twks,:twjs,:twzks,:twzjs,:twyks,:twyjs,:yelj,:ljjf,:xfsj)");
    bindPersonalData(q, m);
    // A new member always has a password value: "" for none.
    if (m.password.isNull()) q.setParam("hymm", QString());
    q.setParam("hylx", m.cardType);
    q.setParam("knye", m.storedValue);
    q.setParam("xfje", 0.0);
    q.setParam("jf", issue.points);
    q.setParam("sj", m.paid);
    q.setParam("jy", false);
    q.setParam("blsj", text::now());
    q.setParam("tcbh", m.packageCode);
    q.setParam("yelj", issue.carried);
    // The running total of payments opens with card and package together: 1000 paid and a package
    // at 380.50 give 1380.50.
    q.setParam("ljjf", text::roundCents(m.paid + m.packagePrice));
    // Null, as a new member has not consumed anything yet.
    q.setParam("xfsj", QVariant());
    q.execSql();
}

void updateMember(const MemberRecord& m)
{
    // Card type, balance, 售价 and package are absent from this statement, so an edit leaves them
    // unchanged although MemberRecord has fields for them.
    db::DataSet& q = change();
    // A null password parameter keeps the stored password.
    q.setSql("update [会员信息] set [会员姓名]=:hyxm,[性别]=:xb,[身高(cm)]=:sg,[体重(kg)]=:tz,[年龄]=:nl,"
             "[会员生日]=:hysr,[永久会员]=:yjhy,[到期日期]=:dqrq,[联系电话]=:lxdh,[地址]=:dz,[备注]=:bz,"
             "[皮肤状况]=:pfzk,[减肥情况]=:jfqk,[会员密码]=coalesce(:hymm,[会员密码]),[会员顾问]=:hygw,"
             "[信息来源]=:xxly,[腰围开始]=:ywks,[腰围结束]=:ywjs,[腹围开始]=:fwks,[腹围结束]=:fwjs,"
             "[臂围左开始]=:bwzks,[臂围左结束]=:bwzjs,[臂围右开始]=:bwyks,[臂围右结束]=:bwyjs,"
             "[臀围开始]=:twks,[臀围结束]=:twjs,[腿围左开始]=:twzks,[腿围左结束]=:twzjs,"
             "[腿围右开始]=:twyks,[腿围右结束]=:twyjs where [会员卡号]=:hykh");
    bindPersonalData(q, m);
    q.execSql();

    // The old plan and photo rows go here and saveMember inserts the given ones afterwards. The
    // caller must therefore pass complete lists on an edit; an empty list removes what was stored.
    db::DataSet& plan = change();
    plan.setSql("delete from [会员护理计划] where [会员卡号]=:hykh");
    plan.setParam("hykh", m.cardNo);
    plan.execSql();
    db::DataSet& photos = change();
    photos.setSql("delete from [会员照片] where [会员卡号]=:hykh");
    photos.setParam("hykh", m.cardNo);
    photos.execSql();
}
} // namespace

bool cardNumberExists(const QString& cardNo)
{
    db::DataSet& q = dorvexDMForm->ADOQ_hykhxx;
    q.close();
    q.setParam("hykh", cardNo);
    q.open();
    const bool found = !q.isEmpty();
    q.close();
    return found;
}

bool isReservedCardNo(const QString& cardNo)
{
    // Surrounding blanks are ignored as well, so " xxxyyyzzz " counts as the reserved number.
    return cardNo.trimmed().compare(ReservedCardNo, Qt::CaseInsensitive) == 0;
}

QString reservedCardNoText()
{
    return QStringLiteral("“%1”是系统保留的卡号，不能作为会员卡号！").arg(ReservedCardNo);
}

QStringList activePackageNames()
{
    // A data set of its own, so the shared ones of the data module keep their SQL and state.
    db::DataSet q(&dorvexDMForm->mainADOC, QStringLiteral("select [套餐名称] from [套餐信息] where [禁用]=0"));
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next()) names << q.value(0).toString();
    return names;
}

QVector<PhotoEntry> memberPhotos(const QString& cardNo)
{
    db::DataSet& rows = dorvexDMForm->ADOQ_hyzp;
    rows.close();
    rows.setParam("hykh", cardNo);
    rows.open();
    QVector<PhotoEntry> out;
    for (rows.first(); !rows.eof(); rows.next())
        out.push_back({rows.asString("照片路径"), rows.asString("简要说明"), rows.asString("详细说明")});
    rows.close();
    return out;
}

bool readMemberSummary(const QString& cardNo, MemberSummary* out)
{
    db::DataSet& q = dorvexDMForm->ADOQ_hykhxx;
    q.close();
    q.setParam("hykh", cardNo);
    q.open();
    const bool found = !q.isEmpty();
    // A caller that only wants to know whether the row exists may pass null. When no row is found,
    // *out is left untouched.
    if (found && out) {
        out->cardNo = q.asString("会员卡号");
        out->name = q.asString("会员姓名");
        out->phone = q.asString("联系电话");
        out->cardType = q.asString("会员类型");
        out->balance = q.asFloat("卡内余额");
    }
    q.close();
    return found;
}

QString packageCodeOf(const QString& packageName)
{
    db::DataSet& q = dorvexDMForm->ADOQ_tcmcxx;
    q.close();
    q.setParam("tcmc", packageName);
    q.open();
    // Read before the close, while the row is still current. An unknown name gives the same result
    // as a member without a package, so callers cannot tell the two apart.
    const QString code = q.isEmpty() ? NoPackage : q.asString("套餐编号");
    q.close();
    return code;
}

void saveMember(const MemberSave& save)
{
    const MemberRecord& m = save.member;
    db::Transaction t(dorvexDMForm->mainADOC);
    if (save.addMode) {
        const CardIssueResult issue = issueCard(dorvexDMForm->mainADOC, m);
        insertMember(m, issue);
    } else {
        updateMember(m);
    }
    // On an edit updateMember has already deleted the old lines, so these inserts do not add to
    // them.
    for (const PlanLine& line : save.plan) {
        db::DataSet& q = change();
        q.setSql("insert into [会员护理计划] ([会员卡号],[护理项目名称],[护理内容]) values(:hykh,:hlxmmc,:hlnr)");
        q.setParam("hykh", m.cardNo);
        q.setParam("hlxmmc", line.item);
        q.setParam("hlnr", line.content);
        q.execSql();
    }
    // Photos beyond MaxPhotos are dropped without an error. The index is stored as 序号, so
    // numbering starts at 0 and follows the order of the list.
    for (int i = 0; i < save.photos.size() && i < MaxPhotos; ++i) {
        const PhotoEntry& p = save.photos[i];
        db::DataSet& q = change();
        q.setSql("insert into [会员照片] ([会员卡号],[序号],[照片路径],[简要说明],[详细说明]) "
                 "values(:hykh,:xh,:zplj,:jysm,:xxsm)");
        q.setParam("hykh", m.cardNo);
        q.setParam("xh", i);
        q.setParam("zplj", p.path);
        q.setParam("jysm", p.caption);
        q.setParam("xxsm", p.description);
        q.execSql();
    }
    // Reached only when each statement before it went through, since a db::Error leaves the
    // function earlier.
    t.commit();
}

} // namespace members
