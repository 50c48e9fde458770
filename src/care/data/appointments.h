// Appointments: the rows of 预约信息 and the two boards (technicians and
// beds) that show the first appointment of each in a date and time window.
// No widgets here; the appointments console and its dialog call these.
#pragma once
#include <QDateTime>
#include <QString>
#include <memory>

namespace db { class DataSet; }

namespace care {

// A date "yyyy-mm-dd" and a window "hh:nn:ss" to "hh:nn:ss".
struct BoardWindow {
    QString date, from, to;
};

// Empties the board's table and gives each employee not disabled (each
// bed) one row: its first appointment lying wholly inside the window, or
// "空闲". A window whose end on the clock is not after its start ends on
// the next day, and so does an appointment's. The board's data set is
// reopened. Throws db::Error.
void RebuildTechnicianBoard(const BoardWindow& w);
void RebuildBedBoard(const BoardWindow& w);
void RebuildAppointmentBoards(const BoardWindow& technicians, const BoardWindow& beds);

// A time of day as the masked boxes hold it: "hh:nn:ss", two digits each,
// hours below 24, minutes and seconds below 60.
bool validTimeOfDay(const QString& t);
// "9:30:00" as the box shows it, "09:30:00"; a text that is not three
// numbers separated by colons comes back as it is.
QString paddedTime(const QString& t);
// Whole minutes from one valid time to the other (seconds dropped), the
// second on the next day when it is earlier on the clock; 0 when either
// is not a valid time.
int minutesBetween(const QString& from, const QString& to);
// The time a number of minutes later, round the clock.
QString addMinutes(const QString& t, int minutes);

// What "添加预约" proposes: half an hour from now, cut down to the hour or
// the half hour, for an hour; dated by the day on which it starts.
struct Proposal {
    QString date, start, end;
};
Proposal proposeTimes(const QDateTime& now);

struct Appointment {
    qint64 id = 0;            // 编号 when modifying
    QString card;             // 会员卡号
    QString technician;       // 技师编号
    QString item;             // 项目编号
    QString date;             // yyyy-mm-dd
    QString start, end;       // hh:nn:ss
    QString bed;              // 座号, empty for none
    QString description, remark;
};

// The message that refuses the appointment, or empty when it may be
// saved: an item and a technician chosen, valid times with the end not
// equal to the start (an earlier end is the next day), and (when adding)
// neither the member nor the technician booked for exactly this date and
// window. Throws db::Error.
QString refusal(const Appointment& a, bool add);
// Inserts it as "预约" (add) or rewrites the row a.id, keeping its card
// and status. Returns the key. Throws db::Error.
qint64 save(const Appointment& a, bool add);
// Deletes one appointment; returns the rows deleted.
int removeAppointment(qint64 id);
// Marks a booked appointment "占用".
int occupy(qint64 id);
// The same, and the row of the board that shows it, in one transaction.
enum class Board { Technicians, Beds };
void occupyShown(Board board, qint64 id);

// The member of exactly this card number (not disabled), in the columns
// of the console's member picker: one keyed read. Throws db::Error.
std::unique_ptr<db::DataSet> openMemberByCard(const QString& card);

// The notice sent to the member after a new appointment (the sender adds
// the signature).
QString noticeText(const QString& name, const QString& card, const QString& date, const QString& start,
                   const QString& technicianName);

} // namespace care
