// The SMS gateway client: the request lines, the one routine that posts
// them and the reading of the gateway's XML reply. No windows here: the
// sender of the notices and the waiting window sit in care/smssender.h.
#pragma once
#include "platform/net/http.h"

#include <QByteArray>
#include <QString>

namespace care {

// A value as the request line carries it: as typed, except the
// characters that would end the value or change its meaning to the
// gateway's form decoder ('&', '=', '%', '+', ';', CR, LF), which are
// percent-encoded. So a member's name or a typed text cannot add a
// recipient or replace the account.
QString lineValue(const QString& value);

// "action=overage&userid=""&account=...&password=...&": login and balance.
QString loginLine(const QString& account, const QString& password);
// "action=send&userid=""&account=...&password=...&mobile=...&content=...&".
// Several numbers go in one mobile value, one per line (CR LF between them).
QString sendLine(const QString& account, const QString& password, const QString& mobile,
                 const QString& content);

// PostSmsRequest: one POST of the line (GBK, then CR LF) to the address.
// The reply body as received, or "error" when the request failed in any way.
QByteArray PostSmsRequest(const QString& address, const QString& line);

// The limits of every request (tests shorten them).
net::Timeouts& requestTimeouts();

// The gateway's answer, read from its XML reply.
struct Reply {
    enum class Kind {
        Answered,     // an XML document; message and overage are its root's children
        NoAnswer,     // the request failed ("error")
        NotXml,       // something came back, but not an XML document
        HttpError,    // the gateway answered with a status other than 2xx
    };
    Kind kind = Kind::NoAnswer;
    long status = 0;  // the HTTP status of a HttpError
    QString message;  // "操作成功" on success; empty when the child is missing
    QString overage;  // the remaining count as the gateway wrote it
    QString detail;   // why it is NotXml (the parser's words)

    bool succeeded() const { return kind == Kind::Answered && message == QStringLiteral("操作成功"); }
    // What the user is told: the gateway's reason + "！", or why there is
    // no usable answer.
    QString failureText() const;
};
Reply readReply(const QByteArray& body);

// One request to the address and its reply read: a failed request is
// NoAnswer, a status other than 2xx HttpError. Safe on any thread.
Reply askAt(const QString& address, const QString& line);
// askAt the gateway of the SMS login state (read on the calling thread).
Reply ask(const QString& line);

// Lowers the remaining count of the SMS login state by one; a count that
// is not a whole number (a gateway's odd "overage") is left as it is.
void lowerBalance();

// A number a message can go to: exactly 11 characters, each '0'-'9'.
bool isMobileNumber(const QString& line);

// The characters of the text that GBK cannot carry (they would reach the
// phone as "?"), each once, in the order they first appear.
QString unsendable(const QString& text);

} // namespace care
