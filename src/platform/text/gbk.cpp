/*
 * Converts between QString and code page 936 through iconv, with UTF-32LE as the form on the
 * Unicode side, and cuts strings by their length in that code page. Each direction has one
 * converter per thread, reset before use because an earlier call may have left it in the middle of
 * a sequence. Input that iconv rejects is replaced and skipped, so one bad character does not end
 * the conversion. The cutting functions go through gbkMid, which measures characters with toGbk,
 * so their positions agree with the bytes toGbk produces.
 */
#include "platform/text/gbk.h"

#include <QVector>
#include <cerrno>
#include <limits>
#include <iconv.h>

namespace text {

namespace {

// Windows code page 936: GBK plus the euro sign at 0x80.
constexpr const char* kGbkName = "CP936";

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() { if (ok()) iconv_close(cd_); }
    // A copy would close the same descriptor a second time.
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }
    void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }
private:
    iconv_t cd_;
};

// One converter per direction; the program runs on one thread, but
// thread_local keeps a test runner with threads safe as well.
Iconv& encoder() { thread_local Iconv c(kGbkName, "UTF-32LE"); return c; }
Iconv& decoder() { thread_local Iconv c("UTF-32LE", kGbkName); return c; }

QByteArray ucs4Bytes(const QString& s)
{
    const QList<uint> cps = s.toUcs4();
    QByteArray in;
    in.reserve(cps.size() * 4);
    for (uint cp : cps) {
        // Low byte first on every host, as UTF-32LE asks: U+4E2D becomes 2D 4E 00 00.
        in.append(char(cp & 0xff));
        in.append(char((cp >> 8) & 0xff));
        in.append(char((cp >> 16) & 0xff));
        in.append(char((cp >> 24) & 0xff));
    }
    return in;
}

// Bytes of one code point in GBK: 1 for ASCII, 2 for most others, 1 for a
// character that becomes '?' (or the euro sign).
int codePointLength(uint cp)
{
    if (cp < 0x80)
        return 1;
    return int(toGbk(QString::fromUcs4(reinterpret_cast<const char32_t*>(&cp), 1)).size());
}

} // namespace

QByteArray toGbk(const QString& s)
{
    QByteArray out;
    if (s.isEmpty())
        return out;
    Iconv& cd = encoder();
    if (!cd.ok()) {
        // Without the converter keep ASCII and mark everything else.
        for (QChar c : s)
            out.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
        return out;
    }
    cd.reset();
    QByteArray in = ucs4Bytes(s);
    char* inp = in.data();
    size_t inLeft = size_t(in.size());
    QByteArray buf(int(inLeft) + 16, '\0');
    while (inLeft > 0) {
        char* outp = buf.data();
        size_t outLeft = size_t(buf.size());
        size_t r = iconv(cd.get(), &inp, &inLeft, &outp, &outLeft);
        // iconv converts what it can before it stops, so this output is kept even when the call
        // reports an error.
        out.append(buf.constData(), buf.size() - int(outLeft));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            // Not representable (EILSEQ) or damaged input: one '?' for
            // the character, then go on with the next one.
            out.append('?');
            // inp stands at the rejected character, which is one four-byte unit.
            size_t skip = inLeft < 4 ? inLeft : 4;
            inp += skip;
            inLeft -= skip;
            cd.reset();
        }
    }
    return out;
}

QString fromGbk(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    Iconv& cd = decoder();
    if (!cd.ok())
        return QString::fromLatin1(bytes);
    cd.reset();
    QByteArray in = bytes;
    char* inp = in.data();
    size_t inLeft = size_t(in.size());
    QByteArray out;
    // One input byte gives at most one code point, hence four bytes of output for each.
    QByteArray buf(int(inLeft) * 4 + 16, '\0');
    auto appendReplacement = [&out] {
        const char rep[4] = {char(0xfd), char(0xff), 0, 0};
        out.append(rep, 4);
    };
    while (inLeft > 0) {
        char* outp = buf.data();
        size_t outLeft = size_t(buf.size());
        size_t r = iconv(cd.get(), &inp, &inLeft, &outp, &outLeft);
        out.append(buf.constData(), buf.size() - int(outLeft));
        if (r == size_t(-1)) {
            if (errno == E2BIG)
                continue;
            appendReplacement();
            if (errno == EINVAL) // truncated sequence at the end
                break;
            // Only one byte is dropped, since the next may begin a valid character.
            ++inp;
            --inLeft;
            cd.reset();
        }
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(out.constData()), out.size() / 4);
}

int gbkLength(const QString& s)
{
    return int(toGbk(s).size());
}

QString gbkMid(const QString& s, int fromByte, int byteCount)
{
    if (fromByte < 0)
        fromByte = 0;
    // 64 bits, so that a large start plus a large count cannot overflow.
    const qint64 end = byteCount < 0 ? std::numeric_limits<qint64>::max()
                                     : qint64(fromByte) + byteCount;
    const QList<uint> cps = s.toUcs4();
    QList<uint> kept;
    qint64 pos = 0;
    for (uint cp : cps) {
        const int len = codePointLength(cp);
        // For "A中B" with fromByte 2 and byteCount 2, 中 starts at byte 1 and is dropped, while B
        // starts at 3, ends at 4 and is kept.
        if (pos >= fromByte && pos + len <= end)
            kept.append(cp);
        pos += len;
        if (pos >= end)
            break;
    }
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(kept.constData()), kept.size());
}

QString gbkLeft(const QString& s, int bytes)
{
    // gbkMid would take a negative count as "to the end".
    if (bytes <= 0)
        return QString();
    return gbkMid(s, 0, bytes);
}

QString gbkDropLeft(const QString& s, int bytes)
{
    return gbkMid(s, bytes < 0 ? 0 : bytes);
}

QString gbkDropRight(const QString& s, int bytes)
{
    // Dropping 2 bytes of "中a" keeps 1, too few for 中, so the result is empty.
    const int keep = gbkLength(s) - (bytes < 0 ? 0 : bytes);
    if (keep <= 0)
        return QString();
    return gbkMid(s, 0, keep);
}

} // namespace text
