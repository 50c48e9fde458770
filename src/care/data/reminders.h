// The five reminder lists: scratch tables rebuilt from the members, the
// follow-up and nursing rows of the sales and the members' own reminders,
// looking a number of days ahead. No widgets here; the daily reminder
// window and the reminders console show what these builds leave.
#pragma once
#include "core/data/settings.h"
#include <QDate>
#include <QString>

namespace db { class DataSet; }

namespace care {

enum class Kind {
    Birthday,        // 临时生日提醒
    Expiry,          // 临时到期提醒
    FollowUp,        // 临时回访提醒
    Nursing,         // 临时护理提醒
    CustomDueToday,  // 临时自定义提醒, the reminders due today
    CustomAll,       // 临时自定义提醒, every reminder
};


// Empties the kind's table and fills it anew for today and the given
// number of days ahead (unused by the custom kinds), then opens its data
// set on the first row. Throws db::Error; a failed build leaves the list
// as it was.
void RebuildReminderList(Kind kind, int days = 0);
// Birthdays, expiries, follow-ups and nursing with their lead days, then
// the custom reminders due today.
void RebuildAllReminderLists(const settings::ReminderLeads& days);

// Empties the five scratch tables of the lists (their data sets closed
// first by the caller). Throws db::Error.
void emptyReminderTables();

// The data set of a list (both custom kinds share one).
db::DataSet& listOf(Kind kind);
// Closes the five list data sets.
void closeLists();

// The rules by which a row is listed, for the given day.
// A birthday "mm-dd" from today to today + days, both included, over the
// turn of the year too; "00-00" (none) never.
bool birthdayDue(const QString& mmdd, const QDate& today, int days);
// A custom reminder of its kind's name and time text.
bool customDue(const QString& kind, const QString& time, const QDate& today);

} // namespace care
