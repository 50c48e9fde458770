// HTTP in place of the old platform's HTTP component: one blocking POST
// per call, over libcurl. The caller names every header and gives the
// body as bytes; nothing is encoded or decoded here.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace net {

struct Header {
    QByteArray name;
    QByteArray value;
};

// A gateway that does not answer must not freeze the program: the
// connection and the whole exchange each have a limit.
struct Timeouts {
    int connectMs = 10'000;
    int totalMs = 30'000;
};

struct PostResult {
    bool ok = false;     // a 2xx reply was read whole
    long status = 0;     // HTTP status of the reply, 0 when there was none
    QByteArray body;     // the reply body as received (also of a failed status)
    QString error;       // why it is not ok; never holds the request
};

// One HTTP/1.0 POST of body to url, on a connection of its own that is
// closed after the reply. The headers follow the Host header in the given
// order. Redirects are not followed (a 3xx is a failure); only http: and
// https: addresses are taken, and an https: server's certificate and
// name are verified.
PostResult postHttp10(const QString& url, const QList<Header>& headers, const QByteArray& body,
                      const Timeouts& timeouts = {});

} // namespace net
