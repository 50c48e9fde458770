/*
 * Sends one blocking POST through libcurl and gathers the outcome in a PostResult. postHttp10
 * makes sure the library is started, builds the header list, sets up a fresh handle and performs
 * the exchange, during which collect adds the reply to the result's body. Any failure leaves ok
 * false with a reason in error; ok turns true only at the very end, after a complete transfer with
 * a 2xx status.
 */
#include "platform/net/http.h"

#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace net {

namespace {

void initOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t collect(char* data, size_t size, size_t count, void* target)
{
    // libcurl hands over the reply in pieces, so each one is appended. Returning fewer bytes than
    // were offered would make libcurl abort the transfer.
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

struct EasyDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

} // namespace

PostResult postHttp10(const QString& url, const QList<Header>& headers, const QByteArray& body,
                      const Timeouts& timeouts)
{
    initOnce();
    PostResult r;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        r.error = QStringLiteral("libcurl could not be started");
        return r;
    }
    CURL* c = curl.get();
    const QByteArray address = url.toUtf8();
    curl_slist* raw = nullptr;
    for (const Header& h : headers) {
        const QByteArray line = h.name + ": " + h.value;
        // On failure the append returns null and leaves the old list alone, so it is freed by hand
        // here; the owning pointer takes over only once the head is final.
        curl_slist* grown = curl_slist_append(raw, line.constData());
        if (!grown) {
            curl_slist_free_all(raw);
            r.error = QStringLiteral("out of memory");
            return r;
        }
        raw = grown;
    }
    const std::unique_ptr<curl_slist, ListDeleter> list(raw);
    char reason[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_POST, 1L);
    // libcurl keeps this pointer without copying, so body must stay unchanged until the transfer
    // ends. The size is given separately, so zero bytes in the body do not cut it short.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.constData());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, list.get());
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(c, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(timeouts.connectMs));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(timeouts.totalMs));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);

    const CURLcode code = curl_easy_perform(c);
    // Read before the result is judged, so a transfer that broke off after the status line still
    // reports its status.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
        r.error = QString::fromUtf8(reason[0] ? reason : curl_easy_strerror(code));
        return r;
    }
    if (r.status < 200 || r.status > 299) {
        r.error = QStringLiteral("HTTP status %1").arg(r.status);
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace net
