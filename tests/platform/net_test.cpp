// The HTTP POST of the SMS gateway client, against a local server that
// records the bytes it gets.
#include "platform/net/http.h"
#include "support/httpserver.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

TEST(HttpPost, SendsHttp10WithTheGivenHeadersInOrder)
{
    testenv::HttpServer server;
    server.reply("<r>ok</r>");
    // Ten bytes: six for "a=1&b=", two for one GBK character and two for the line end. The GBK
    // pair is not valid UTF-8, so any text conversion on the way would show.
    const QByteArray body = "a=1&b=\xd6\xd0\r\n";
    const net::PostResult r = net::postHttp10(server.url("/api/sms.aspx?x=1"),
                                              {{"Accept", "text/xml"},
                                               {"Connection", "Connection=keep-alive"},
                                               {"Content-Type", "application/x-www-form-urlencoded"},
                                               {"Content-Length", QByteArray::number(body.size())}},
                                              body);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "<r>ok</r>");
    ASSERT_EQ(server.requests().size(), 1);
    // Compares the whole request, so an extra header or a changed order fails. Host comes first
    // and is supplied by the client; the given headers follow unchanged, even the odd Connection
    // value.
    EXPECT_EQ(server.requests()[0], "POST /api/sms.aspx?x=1 HTTP/1.0\r\n"
                                    "Host: 127.0.0.1:" + QByteArray::number(server.port()) + "\r\n"
                                    "Accept: text/xml\r\n"
                                    "Connection: Connection=keep-alive\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n"
                                    "Content-Length: 10\r\n"
                                    "\r\n" + body);
}

TEST(HttpPost, AnythingButA2xxReplyFails)
{
    // The text is passed to the server as its status line; the 302 case also carries a Location
    // header after the line break.
    const struct {
        const char* status;
        long code;
    } cases[] = {
        {"HTTP/1.0 302 Found\r\nLocation: /elsewhere", 302},  // not followed
        {"HTTP/1.0 404 Not Found", 404},
        {"HTTP/1.0 500 Internal Server Error", 500},
    };
    for (const auto& c : cases) {
        testenv::HttpServer server;
        server.reply("<r/>", c.status);
        const net::PostResult r = net::postHttp10(server.url(), {}, "x");
        EXPECT_FALSE(r.ok) << c.status;
        EXPECT_EQ(r.status, c.code) << c.status;
        EXPECT_FALSE(r.error.isEmpty()) << c.status;
        // Exactly one request: a followed redirect to /elsewhere or a retry would reach this same
        // server and raise the count.
        EXPECT_EQ(server.requests().size(), 1) << c.status;
    }
}

TEST(HttpPost, NoServerOrAForeignSchemeFails)
{
    // Gives the ftp and https addresses a port that really listens, so their failure is not just a
    // refused connection.
    testenv::HttpServer server;
    for (const QString& url : {QStringLiteral("http://127.0.0.1:1/sms.aspx"),
                               QStringLiteral("ftp://127.0.0.1:%1/sms").arg(server.port()),
                               QStringLiteral("file:///etc/hostname"),
                               // A plain server behind an https: address: no verified TLS, no request.
                               QStringLiteral("https://127.0.0.1:%1/sms").arg(server.port()),
                               QStringLiteral("not an address")}) {
        // The plain server never answers a TLS greeting: short limits.
        const net::PostResult r = net::postHttp10(url, {}, "x", {1000, 1000});
        EXPECT_FALSE(r.ok) << url.toStdString();
        EXPECT_FALSE(r.error.isEmpty()) << url.toStdString();
        EXPECT_TRUE(r.body.isEmpty()) << url.toStdString();
    }
    // The https attempt may leave its TLS greeting in the recorded requests, so the list need not
    // be empty; it only must not hold a POST.
    for (const QByteArray& req : server.requests()) EXPECT_FALSE(req.startsWith("POST")) << req.toStdString();
}

TEST(HttpPost, AServerThatNeverAnswersEndsAtTheTimeLimit)
{
    testenv::HttpServer server;
    server.silent();
    QElapsedTimer clock;
    clock.start();
    const net::PostResult r = net::postHttp10(server.url(), {}, "x", {1000, 300});
    EXPECT_FALSE(r.ok);
    // Status 0 stands for no HTTP reply at all.
    EXPECT_EQ(r.status, 0);
    // Well before the server lets go (it never does while the test runs).
    EXPECT_LT(clock.elapsed(), 5000);
    // The request did arrive, so the failure comes from waiting for the answer and not from
    // connecting.
    EXPECT_EQ(server.requests().size(), 1);
}

// A port nobody listens on right now.
int freePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zero-filled, so sin_port is 0 and the kernel picks a free port on bind; getsockname then
    // reads back which one. The socket is closed before returning so that the server can bind the
    // port itself.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    // The port is stored in network byte order and has to be turned round for use as a number.
    return ntohs(a.sin_port);
}

// Tries a real connection and drops it without sending anything; a failure of any kind counts as
// not listening yet.
bool accepts(int port)
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

TEST(HttpPost, AnHttpsServerMustShowATrustedCertificate)
{
    const QString openssl = QStandardPaths::findExecutable("openssl");
    // Without the openssl program there is no TLS server to test against, so the test is skipped
    // and not failed.
    if (openssl.isEmpty()) GTEST_SKIP() << "no openssl to play the server";
    QTemporaryDir dir;
    const QString key = dir.filePath("k.pem"), cert = dir.filePath("c.pem");
    ASSERT_EQ(QProcess::execute(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                          "-nodes", "-keyout", key, "-out", cert, "-days", "1", "-subj",
                                          "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"}),
              0);
    const int port = freePort();
    QProcess server;
    server.start(openssl, {"s_server", "-quiet", "-www", "-accept", QString::number(port), "-cert", cert, "-key", key});
    ASSERT_TRUE(server.waitForStarted());
    // waitForStarted only tells that the process runs, not that it listens. This polls up to 100
    // times with 50 ms pauses, about five seconds, and stops at the first accepted connection.
    for (int i = 0; i < 100 && !accepts(port); ++i) QThread::msleep(50);

    // Its own, self-signed certificate: refused before anything is sent.
    const net::PostResult r =
        net::postHttp10(QStringLiteral("https://127.0.0.1:%1/sms.aspx").arg(port), {}, "x", {3000, 5000});
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    // The message must name the certificate; otherwise a refused connection or a timeout would
    // pass as a refusal too.
    EXPECT_TRUE(r.error.contains("certificate", Qt::CaseInsensitive)) << r.error.toStdString();
    // s_server keeps running until it is stopped. Waiting for its end makes sure it is gone before
    // the QProcess object and the folder with its key are destroyed.
    server.kill();
    server.waitForFinished();
}

} // namespace
