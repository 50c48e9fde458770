// The member record as the member dialog writes it: the checks that need
// no window and the save of one member with everything that hangs off
// its card number.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>

namespace members {

// The walk-in customers' card.
inline const QString WalkInCard = QStringLiteral("00000");
// The package of a member who took none.
inline const QString NoPackage = QStringLiteral("无");
// At most this many photos per member.
inline constexpr int MaxPhotos = 50;
// The key the shared grids open a detail list with when there is no row
// to show: a member holding it would show up in every empty list, so no
// card number may be it (letters in any case).
inline const QString ReservedCardNo = QStringLiteral("XXXYYYZZZ");
bool isReservedCardNo(const QString& cardNo);
// The refusal of the reserved number wherever a card number is set.
QString reservedCardNoText();

// ---------------------------------------------------------------- birthday

enum class BirthdayFault {
    None,
    MonthOutOfRange,  // "请输入正确的会员生日！", focus the month
    DayOutOfRange,    // "请输入正确的会员生日！", focus the day
    HalfGiven,        // one of month and day is 0: both reset, focus the month
    NoSuchDay,        // February after the 28th, the 31st of a short month: focus the day
};

// The birthday rules on month and day as typed (0 and 0 = no birthday).
BirthdayFault checkBirthday(qint64 month, qint64 day);
// "mm-dd", each part two digits ("00-00" for none).
QString birthdayText(qint64 month, qint64 day);
// 会员生日“mm-dd”不合法！
QString invalidBirthdayText(qint64 month, qint64 day);

// ---------------------------------------------------------------- password

// What a save stores for the typed (trimmed) password: its hash, or the
// empty text for none.
QString passwordToStore(const QString& trimmedPassword);

// ---------------------------------------------------------------- the save

// The 14 body measurements in table order: 腰围开始, 腰围结束, 腹围开始 ...
// 腿围右结束.
inline constexpr int MeasurementCount = 14;
const std::array<QString, MeasurementCount>& measurementColumns();

struct MemberRecord {
    QString cardNo;          // 会员卡号, trimmed
    QString name;            // 会员姓名, trimmed
    QString sex;             // 性别
    QString cardType;        // 会员类型 ("" with no card type defined)
    double storedValue = 0;  // 卡内余额 of a new card
    double paid = 0;         // 售价: the amount paid for the card
    double packagePrice = 0; // the package price added to 累计交费
    QString packageCode = NoPackage;  // 套餐编号
    QString packageName;     // the package chosen ("无" for none)
    // Height, weight and age as they go to the table. A value the
    // operator left untouched is the stored value itself, so an edit
    // never rewrites a measurement rounded for display.
    QVariant height;
    QVariant weight;
    QVariant age;
    QString birthday = QStringLiteral("00-00");
    bool permanent = true;   // 永久会员
    QDate expiry;            // 到期日期; ignored for a permanent member
    QString phone, address, note, source, adviser;
    QString bodyCondition;   // 皮肤状况
    QString habits;          // 减肥情况
    // 会员密码 as stored (a hash or ""); a null value keeps the stored one
    // (edit only).
    QVariant password = QString();
    std::array<QVariant, MeasurementCount> measurements;
};

struct PlanLine {
    QString item;     // 护理项目名称
    QString content;  // 护理内容
};

struct PhotoEntry {
    QString path;         // 照片路径
    QString caption;      // 简要说明
    QString description;  // 详细说明
};

struct MemberSave {
    bool addMode = false;
    MemberRecord member;
    QVector<PlanLine> plan;
    QVector<PhotoEntry> photos;
};

// Whether a row of 会员信息 carries the card number (members, prospects
// and the walk-in row alike). Throws db::Error.
bool cardNumberExists(const QString& cardNo);

// Writes the member in one transaction: a new member with its card issue
// (package uses, payments, commission, points) and its row with the
// opening balances, or the changed
// personal data of an existing one; then its nursing plan and photos,
// each rewritten whole. On failure nothing is written. Throws db::Error.
void saveMember(const MemberSave& save);

// The package number of a package name, or NoPackage. Throws db::Error.
QString packageCodeOf(const QString& packageName);
// The names of the packages not disabled, in table order. Throws db::Error.
QStringList activePackageNames();

// The photo rows of a member in their order (files not looked at).
// Throws db::Error.
QVector<PhotoEntry> memberPhotos(const QString& cardNo);

// What the stored-value windows show of a member.
struct MemberSummary {
    QString cardNo, name, phone, cardType;
    double balance = 0;   // 卡内余额
};
// False when no row carries the number. Throws db::Error.
bool readMemberSummary(const QString& cardNo, MemberSummary* out);

} // namespace members
