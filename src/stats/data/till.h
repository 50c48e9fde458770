// The till figures of a period: what was paid in (会员交费) and what was
// paid for bills (会员消费), by means of payment, and the shift hand-over
// built on them.
#pragma once
#include <QString>
#include <functional>

namespace db { class Connection; }

namespace stats {

struct TillFigures {
    // Payments (会员交费); their 储值卡 column is not takings.
    double payCash = 0, payAlipay = 0, payWeChat = 0, payCreditCard = 0, payVoucher = 0;
    // Bills (会员消费); a held bill carries no payment and adds nothing.
    double billCash = 0, billStoredValue = 0, billAlipay = 0, billWeChat = 0, billCreditCard = 0, billVoucher = 0;

    double payTotal() const;
    double billTotal() const;
    // The six means over both.
    double cash() const;
    double storedValue() const { return billStoredValue; }
    double alipay() const;
    double weChat() const;
    double creditCard() const;
    double voucher() const;
};

// How the period's last second counts.
enum class PeriodEnd {
    Inclusive,   // to the end second included (whole days)
    Exclusive,   // up to it, not including it: where the next shift starts
};

// Sums of the rows dated from `from` (included) to `to` ("yyyy-mm-dd
// hh:nn:ss"); only the rows the operator booked when one is named. Every
// sum is rounded to cents; no rows give 0. Throws db::Error.
TillFigures tillFigures(db::Connection& c, const QString& from, const QString& to,
                        const QString& operatorName = {}, PeriodEnd end = PeriodEnd::Inclusive);

// The start of the running shift (当前时间) as "yyyy-mm-dd hh:nn:ss"; empty
// when the row holds none.
QString shiftStart(db::Connection& c);

// The shift change: signIn runs the incoming operator's sign-in, which
// records the hand-over and moves the shift start; true when it went
// through. The next shift then starts exactly at handedOverEnd, where the
// handed-over period ends, so no taking falls between two shifts or into
// both; the sign-in's rows and that start are written together or not at
// all. Returns signIn's answer. Throws db::Error.
bool changeShift(db::Connection& c, const QString& handedOverEnd, const std::function<bool()>& signIn);

} // namespace stats
