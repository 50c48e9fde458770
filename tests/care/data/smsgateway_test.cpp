// The SMS gateway client without windows: the request bytes, the reading
// of replies, the status of a failed request, and what GBK cannot carry,
// against a local gateway that records what it gets.
#include "care/data/smsgateway.h"
#include "core/data/smsstate.h"
#include "platform/text/gbk.h"
#include "support/data/dataenv.h"
#include "care/data/gatewayfixture.h"

#include <QElapsedTimer>

namespace {

using Kind = care::Reply::Kind;

// Tests under this fixture set a reply on a local gateway, call the client in care and compare the
// recorded request bytes, or the Reply made from the answer, with what is expected. The plain
// TESTs at the end check text and numbers before sending and need neither the gateway nor the
// fixture.
class SmsGatewayData : public GatewayTest<testenv::DataTest> {
protected:
    // Spells out the expected header block byte for byte, with the test gateway's port in Host and
    // the caller's body size. Header order and the odd Connection value take part in the
    // comparison, so a changed header in the client must be changed here too.
    QByteArray head(int contentLength) const
    {
        return "POST /sms.aspx HTTP/1.0\r\n"
               "Host: 127.0.0.1:" + QByteArray::number(gateway.port()) + "\r\n"
               "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8\r\n"
               "Accept-Charset: gb2312,utf-8;q=0.7,*;q=0.7\r\n"
               "User-Agent: Mozilla/5.0 (Windows; U; Windows NT 5.1; zh-CN; rv:1.9.0.1) Gecko/2008070208 Firefox/3.0.1\r\n"
               "Connection: Connection=keep-alive\r\n"
               "Content-Type: application/x-www-form-urlencoded\r\n"
               "Content-Length: " + QByteArray::number(contentLength) + "\r\n\r\n";
    }
};

TEST_F(SmsGatewayData, TheLoginAndSendRequestsAsSent)
{
    gateway.reply(answer("操作成功", "57"));
    const care::Reply login = care::ask(care::loginLine("kl01", "s3cr&t=1"));
    EXPECT_TRUE(login.succeeded());
    EXPECT_EQ(login.overage, "57");
    // The userid value is two literal quote marks, and only the password's & and = are escaped.
    // The trailing & and the line end count in Content-Length: 15+10+13+22+2 = 62 bytes.
    const QByteArray loginBody = "action=overage&userid=\"\"&account=kl01&password=s3cr%26t%3D1&\r\n";
    // ASSERT ends the test here if nothing was recorded, so the index below cannot run past the
    // list.
    ASSERT_EQ(gateway.requests().size(), 1);
    EXPECT_EQ(gateway.requests()[0], head(loginBody.size()) + loginBody);

    // Several numbers, one a line; a text whose characters would add
    // fields or end the value goes with them encoded, Chinese as GBK.
    const QString text = QStringLiteral("尊敬的会员 A&B=1+2%;x\r\n&mobile=110【康乐】");
    care::ask(care::sendLine("kl01", "pw", "13900000001\r\n13900000002", text));
    // Blanks stay as they are and Chinese goes as raw GBK bytes without percent signs. The size
    // for the header is therefore taken after the conversion, not from the character count.
    const QByteArray sendBody =
        text::toGbk(QStringLiteral("action=send&userid=\"\"&account=kl01&password=pw&mobile=13900000001%0D%0A13900000002"
                                   "&content=尊敬的会员 A%26B%3D1%2B2%25%3Bx%0D%0A%26mobile%3D110【康乐】&")) + "\r\n";
    ASSERT_EQ(gateway.requests().size(), 2);
    EXPECT_EQ(gateway.requests()[1], head(sendBody.size()) + sendBody);
    // Reading the body back into fields shows that the "&mobile=110" inside the text did not add
    // or replace a field: there are still six keys, and mobile still holds the two real numbers.
    const auto sent = fields(gateway.requests()[1]);
    EXPECT_EQ(sent.keys(), QStringList({"account", "action", "content", "mobile", "password", "userid"}));
    EXPECT_EQ(sent["mobile"], "13900000001\r\n13900000002");
    EXPECT_EQ(sent["content"], text);
}

TEST_F(SmsGatewayData, RepliesAsRead)
{
    const struct {
        QByteArray body;
        Kind kind;
        const char* message;
        // Compared as text: "many" comes through unchanged, and a missing element gives an empty
        // string.
        const char* overage;
    } cases[] = {
        {answer("操作成功", "120"), Kind::Answered, "操作成功", "120"},
        {answer("密码错误"), Kind::Answered, "密码错误", "0"},
        {"<r><overage>5</overage></r>", Kind::Answered, "", "5"},                 // no message: a refusal
        {"<r><x><message>操作成功</message></x></r>", Kind::Answered, "", ""},     // not a child of the root
        {"<r><overage>many</overage><message>操作成功</message></r>", Kind::Answered, "操作成功", "many"},
        {text::toGbk(QStringLiteral("<?xml version=\"1.0\" encoding=\"gb2312\"?><r><message>操作成功</message></r>")),
         Kind::Answered, "操作成功", ""},
        {text::toGbk(QStringLiteral("<r><message>余额不足</message></r>")), Kind::Answered, "余额不足", ""},
        {"\xEF\xBB\xBF" + answer("操作成功", "3"), Kind::Answered, "操作成功", "3"},
        {"error", Kind::NoAnswer, "", ""},
        {"", Kind::NotXml, "", ""},
        {"<html><body>503 busy", Kind::NotXml, "", ""},
        {"<r><message>操作成功</message></r><r/>", Kind::NotXml, "", ""},
        {"OK:12", Kind::NotXml, "", ""},
    };
    for (const auto& c : cases) {
        // Only the bare word "error" means no answer; an empty body, cut-off markup or a second
        // root element is NotXml instead.
        const care::Reply r = care::readReply(c.body);
        EXPECT_EQ(r.kind, c.kind) << c.body.toStdString();
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.body.toStdString();
        EXPECT_EQ(r.overage, QString::fromUtf8(c.overage)) << c.body.toStdString();
    }
    // The failure text is the gateway's own message with a full-width exclamation mark added, so
    // an empty message leaves the mark alone.
    EXPECT_EQ(care::readReply(answer("余额不足")).failureText(), QStringLiteral("余额不足！"));
    EXPECT_EQ(care::readReply("<r/>").failureText(), QStringLiteral("！"));
}

TEST_F(SmsGatewayData, AFailedRequestSaysWhetherTheGatewayAnswered)
{
    const struct {
        QByteArray body, status;
        Kind kind;
        const char* shown;
    } cases[] = {
        {answer("操作成功"), "HTTP/1.0 500 Internal Server Error", Kind::HttpError, "短信网关返回错误（HTTP 500）"},
        {"", "HTTP/1.0 404 Not Found", Kind::HttpError, "短信网关返回错误（HTTP 404）"},
        {"", "HTTP/1.0 301 Moved Permanently", Kind::HttpError, "短信网关返回错误（HTTP 301）"},
        {"error", "HTTP/1.0 200 OK", Kind::NoAnswer, "无法连接短信网关，请检查网络和网关地址！"},
    };
    for (const auto& c : cases) {
        // One reply setting serves both requests of the pass, the ask and the PostSmsRequest
        // below.
        gateway.reply(c.body, c.status);
        // The status outranks the body: the first row carries a success message under HTTP 500 and
        // is still an HttpError. The 301 is reported, not followed.
        const care::Reply r = care::ask(care::loginLine("kl01", "pw"));
        EXPECT_EQ(r.kind, c.kind) << c.shown;
        EXPECT_EQ(r.failureText(), QString::fromUtf8(c.shown));
        // The request itself still reads as the one word "error".
        EXPECT_EQ(care::PostSmsRequest(gateway.url(), "x") == "error", c.kind != Kind::Answered);
    }
    // Nobody listening at all, and a gateway that never answers.
    EXPECT_EQ(care::askAt("http://127.0.0.1:1/sms.aspx", "x").kind, Kind::NoAnswer);
    // Shortened before the request, so that waiting for the silent gateway ends soon.
    care::requestTimeouts() = {1000, 400};
    gateway.silent();
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(care::ask("x").kind, Kind::NoAnswer);
    // A loose bound: it proves that the client gives up, not how fast.
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST(SmsText, WhatGbkCannotCarry)
{
    const struct { const char *text, *bad; } cases[] = {
        {"尊敬的会员张三,生日快乐【康乐】", ""},
        {"What? 100% ok", ""},
        {"王😀芳😀", "😀"},         // each once
        {"𠮷野家", "𠮷"},            // beyond the basic plane
        {"A😀B𠮷😀", "😀𠮷"},
    };
    // The result keeps the order of first appearance: "A😀B𠮷😀" gives "😀𠮷". These characters take
    // two QChars each in a QString, so a check unit by unit would split them.
    for (const auto& c : cases) EXPECT_EQ(care::unsendable(QString::fromUtf8(c.text)), QString::fromUtf8(c.bad)) << c.text;
}

TEST(SmsNumbers, ElevenDigitsExactly)
{
    const struct {
        const char* line;
        bool ok;
    } cases[] = {
        {"13900000001", true},
        {"1390000000", false},     // ten digits
        {"139000000012", false},   // twelve
        {"1390000000a", false},    // a letter among eleven
        {" 13900000001", false},   // blank before
        {"13900000001 ", false},   // blank after
        {"13900000001\r", false},
        {"１３９００００００01", false},  // full-width digits
        {"", false},
    };
    // The line is judged as given, without trimming, so a list with CRLF ends must lose its \r
    // before its lines get here. Full-width digits are refused although Unicode counts them as
    // digits.
    for (const auto& c : cases) EXPECT_EQ(care::isMobileNumber(QString::fromUtf8(c.line)), c.ok) << c.line;
}

} // namespace
