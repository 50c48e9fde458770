/*
 * Runs a loopback TCP server on one thread, which handles clients one at a time while the test
 * thread queues replies and reads back what arrived. run accepts a connection, serve reads and
 * records one request, then picks and writes its answer, and run closes the connection. The
 * answers, the recorded requests and both reply flags are shared under mutex_. Waits for clients
 * and for their data last 20 ms at a time, so that stop_ is noticed soon.
 */
#include "support/data/httpserver.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <stdexcept>

namespace testenv {

HttpServer::HttpServer()
{
    listen_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listen_ < 0) throw std::runtime_error("socket");
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below reads back which one it was,
    // for url.
    a.sin_port = 0;
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 8) != 0)
        throw std::runtime_error("bind");
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // Started last, because run needs listen_. The socket is already listening, so a client may
    // connect before the thread first polls.
    thread_ = std::thread([this] { run(); });
}

HttpServer::~HttpServer()
{
    // The flag ends the loops, and the join must come before the close, since the thread still
    // polls listen_ until then.
    stop_ = true;
    thread_.join();
    ::close(listen_);
}

QString HttpServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
}

void HttpServer::reply(const QByteArray& body, const QByteArray& statusLine)
{
    replyRaw(statusLine + "\r\nContent-Type: text/xml\r\nContent-Length: " + QByteArray::number(body.size()) +
             "\r\n\r\n" + body);
}

void HttpServer::replyRaw(const QByteArray& wholeReply)
{
    std::lock_guard lock(mutex_);
    silent_ = false;
    // A reply already given once makes way for the new ones.
    if (repeating_) answers_.clear();
    repeating_ = false;
    answers_.push_back(wholeReply);
}

void HttpServer::silent()
{
    std::lock_guard lock(mutex_);
    silent_ = true;
}

QList<QByteArray> HttpServer::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

QByteArray HttpServer::lastBody() const
{
    const QList<QByteArray> all = requests();
    if (all.isEmpty()) return {};
    const QByteArray& r = all.last();
    const qsizetype at = r.indexOf("\r\n\r\n");
    return at < 0 ? QByteArray() : r.mid(at + 4);
}

void HttpServer::run()
{
    while (!stop_) {
        pollfd p{listen_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const int client = ::accept(listen_, nullptr, nullptr);
        if (client < 0) continue;
        serve(client);
        ::close(client);
    }
}

void HttpServer::serve(int client)
{
    // The head up to the blank line, then as many body bytes as it says.
    QByteArray got;
    // Total bytes expected, or -1 until the blank line has arrived. A head of 100 bytes with
    // "Content-Length: 20" gives 100 + 4 + 20 = 124.
    qsizetype need = -1;
    while (!stop_) {
        pollfd p{client, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buf[4096];
        const ssize_t n = ::read(client, buf, sizeof buf);
        // A client that closes early still has its partial request recorded below.
        if (n <= 0) break;
        got.append(buf, n);
        const qsizetype head = got.indexOf("\r\n\r\n");
        if (head >= 0 && need < 0) {
            need = head + 4;
            for (const QByteArray& line : got.left(head).split('\n'))
                if (line.toLower().startsWith("content-length:"))
                    need += line.mid(15).trimmed().toLongLong();
        }
        if (need >= 0 && got.size() >= need) break;
    }
    QByteArray answer;
    bool hang;
    {
        std::lock_guard lock(mutex_);
        requests_.append(got);
        hang = silent_;
        if (!hang) {
            if (answers_.empty()) {
                answer = "HTTP/1.0 200 OK\r\nContent-Length: 0\r\n\r\n";
            } else {
                answer = answers_.front();
                // The last answer stays in the queue. After replies A and B, three requests get A,
                // B, B; a reply C added then clears B, because repeating_ is set, and the next
                // request gets C.
                if (answers_.size() > 1) answers_.pop_front();
                else repeating_ = true;
            }
        }
    }
    // Waits outside the lock, so the test can still call requests. The one thread stays here until
    // the destructor, so no later client is served.
    if (hang) {
        while (!stop_) ::poll(nullptr, 0, 20);
        return;
    }
    // One write may take only part of the answer, so the rest is sent from where it stopped.
    for (qsizetype sent = 0; sent < answer.size();) {
        const ssize_t n = ::write(client, answer.constData() + sent, size_t(answer.size() - sent));
        if (n <= 0) break;
        sent += n;
    }
}

} // namespace testenv
