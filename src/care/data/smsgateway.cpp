/*
 * Turns an account, phone numbers and a text into one form-style request line, posts it to the
 * gateway in GBK and reads the XML that comes back into a Reply. loginLine and sendLine build the
 * lines and escape the values through lineValue; ask and askAt carry a line through post and
 * readReply. Failed connections, HTTP errors and unreadable replies end as different kinds of
 * Reply. The gateway address and the balance live in the shared smsState.
 */
#include "care/data/smsgateway.h"
#include "core/data/smsstate.h"
#include "platform/text/gbk.h"
#include "platform/text/text.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace care {

namespace {

const QString Succeeded = QStringLiteral("操作成功");

QString credentials(const QString& account, const QString& password)
{
    return QStringLiteral("&userid=\"\"&account=") + lineValue(account) + QStringLiteral("&password=") +
           lineValue(password);
}

// The reply's text: the encoding its declaration names (GBK family or
// UTF-8), else UTF-8, else GBK. The declaration itself is dropped, as the
// text no longer is in the bytes it names.
QString replyText(const QByteArray& body)
{
    static const QRegularExpression declaration(QStringLiteral(R"(^\s*<\?xml[^>]*\?>)"));
    static const QRegularExpression encoding(QStringLiteral(R"(encoding\s*=\s*["']([^"']+)["'])"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Latin-1 maps every byte to a character, so an ASCII declaration can be searched before the
    // real encoding is known.
    const QString head = QString::fromLatin1(body.left(200));
    const QRegularExpressionMatch decl = declaration.match(head);
    QString named;
    if (decl.hasMatch()) {
        const QRegularExpressionMatch e = encoding.match(decl.captured(0));
        if (e.hasMatch()) named = e.captured(1).toLower();
    }
    QString t;
    // A name such as GB2312, lower-cased above, takes this branch by its first two letters, as do
    // gbk and gb18030.
    if (named.startsWith(QStringLiteral("gb")) || named == QStringLiteral("cp936")) {
        t = text::fromGbk(body);
    } else {
        // Stateless makes a sequence cut off at the end count as an error. The decoding runs when
        // the result is assigned to t, so hasError has to be asked after that.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        t = utf8(body);
        // Bytes that fail as UTF-8 are retried as GBK only when no encoding was named.
        if (utf8.hasError() && named.isEmpty()) t = text::fromGbk(body);
    }
    return t.remove(declaration);
}

} // namespace

QString lineValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    // One pass over the input, so a percent sign written here is not escaped again: a&b% becomes
    // a%26b%25.
    for (QChar c : value) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("%26"); break;
        case '=': out += QStringLiteral("%3D"); break;
        case '%': out += QStringLiteral("%25"); break;
        case '+': out += QStringLiteral("%2B"); break;
        case ';': out += QStringLiteral("%3B"); break;
        case '\r': out += QStringLiteral("%0D"); break;
        case '\n': out += QStringLiteral("%0A"); break;
        default: out += c;
        }
    }
    return out;
}

QString loginLine(const QString& account, const QString& password)
{
    return QStringLiteral("action=overage") + credentials(account, password) + QStringLiteral("&");
}

QString sendLine(const QString& account, const QString& password, const QString& mobile,
                 const QString& content)
{
    return QStringLiteral("action=send") + credentials(account, password) + QStringLiteral("&mobile=") +
           lineValue(mobile) + QStringLiteral("&content=") + lineValue(content) + QStringLiteral("&");
}

net::Timeouts& requestTimeouts()
{
    static net::Timeouts t;
    return t;
}

namespace {
net::PostResult post(const QString& address, const QString& line)
{
    // Conversion comes after the escaping. The second byte of a GBK pair is 0x40 or higher, so it
    // cannot pass for one of the escaped characters, which all lie below that. Content-Length
    // counts these bytes, CR LF included.
    const QByteArray body = text::toGbk(line) + "\r\n";
    // No Accept-Encoding: the reply is read as it comes, never unpacked.
    const QList<net::Header> headers = {
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"},
        {"Accept-Charset", "gb2312,utf-8;q=0.7,*;q=0.7"},
        {"User-Agent", "Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1"},
        {"Connection", "Connection=keep-alive"},
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"Content-Length", QByteArray::number(body.size())},
    };
    return net::postHttp10(address, headers, body, requestTimeouts());
}
} // namespace

QByteArray PostSmsRequest(const QString& address, const QString& line)
{
    const net::PostResult r = post(address, line);
    return r.ok ? r.body : QByteArray("error");
}

QString Reply::failureText() const
{
    switch (kind) {
    case Kind::NoAnswer: return QStringLiteral("无法连接短信网关，请检查网络和网关地址！");
    case Kind::NotXml: return QStringLiteral("短信网关的回复无法识别，请检查网关地址！");
    case Kind::HttpError: return QStringLiteral("短信网关返回错误（HTTP %1）").arg(status);
    case Kind::Answered: break;
    }
    return message + QStringLiteral("！");
}

Reply readReply(const QByteArray& body)
{
    Reply r;
    if (body == "error") return r;
    // NotXml stands until the whole document has been parsed, so the early return below reports
    // it.
    r.kind = Reply::Kind::NotXml;
    QXmlStreamReader xml(replyText(body));
    bool root = false, gotMessage = false, gotOverage = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement()) continue;
        if (!root) {
            root = true;
            continue;
        }
        // A child of the root: read its text (and what it holds) whole.
        const QString name = xml.name().toString();
        // Reading up to the child's end tag moves past its nested elements, so the loop meets only
        // children of the root. When a name is repeated, the first value stays.
        const QString value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        if (name == QStringLiteral("message") && !gotMessage) {
            r.message = value;
            gotMessage = true;
        } else if (name == QStringLiteral("overage") && !gotOverage) {
            r.overage = value;
            gotOverage = true;
        }
    }
    // The parser can fail after message was read, so both texts are cleared and a broken document
    // never yields half an answer. An empty body has no root and ends here too.
    if (xml.hasError() || !root) {
        r.detail = root ? xml.errorString() : QStringLiteral("no root element");
        r.message.clear();
        r.overage.clear();
        return r;
    }
    r.kind = Reply::Kind::Answered;
    return r;
}

Reply askAt(const QString& address, const QString& line)
{
    // Calls post directly, as PostSmsRequest would turn a refusal by status and a lost connection
    // into the same word.
    const net::PostResult r = post(address, line);
    if (r.ok) return readReply(r.body);
    Reply failed;
    // A status line came back: the gateway is there, but refused the request.
    if (r.status > 0) {
        failed.kind = Reply::Kind::HttpError;
        failed.status = r.status;
    }
    return failed;
}

Reply ask(const QString& line)
{
    return askAt(smsState().SmsGatewayUrl, line);
}

void lowerBalance()
{
    SmsState& s = smsState();
    bool ok = false;
    // ok is true only when the whole trimmed text is an integer: 12 becomes 11, while 3.5 stays.
    const qlonglong n = text::trimmed(s.SmsBalance).toLongLong(&ok);
    if (ok) s.SmsBalance = QString::number(n - 1);
}

bool isMobileNumber(const QString& line)
{
    if (line.size() != 11) return false;
    for (QChar c : line)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString unsendable(const QString& text)
{
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        // A character outside the basic plane takes two units, which are tested as one; width - 1
        // plus the loop's own step moves past both.
        const int width = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString c = text.mid(i, width);
        i += width - 1;
        // A typed question mark is skipped first, because it converts to the same byte that marks
        // a character GBK lacks.
        if (c == QStringLiteral("?") || out.contains(c)) continue;
        if (text::toGbk(c) == "?") out += c;
    }
    return out;
}

} // namespace care
