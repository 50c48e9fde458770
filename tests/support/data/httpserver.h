// A small HTTP server on 127.0.0.1 for the tests of the SMS gateway
// client, which blocks while it waits: the server runs on a thread of its
// own, records the raw bytes of every request and answers each with the
// next reply it was given.
#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace testenv {

class HttpServer {
public:
    HttpServer();   // listens on a free port at once
    ~HttpServer();  // stops and closes every connection
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    int port() const { return port_; }
    QString url(const QString& path = QStringLiteral("/sms.aspx")) const;

    // The answers to the next requests in turn; the last one is given
    // again to every later request. A full HTTP reply is built around
    // each body ("HTTP/1.0 200 OK" unless a status line is given).
    void reply(const QByteArray& body, const QByteArray& statusLine = "HTTP/1.0 200 OK");
    void replyRaw(const QByteArray& wholeReply);
    // Reads the requests and never answers them (a gateway that hangs).
    void silent();

    // Every request received so far, head and body as sent.
    QList<QByteArray> requests() const;
    // The body of the last request.
    QByteArray lastBody() const;

private:
    void run();
    void serve(int client);

    int listen_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::deque<QByteArray> answers_;
    bool silent_ = false;
    bool repeating_ = false;  // the one answer left has been given
    QList<QByteArray> requests_;
    std::thread thread_;
};

} // namespace testenv
