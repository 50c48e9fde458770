/*
 * Hashes and checks passwords and makes random ones. Each function that needs libsodium calls
 * ensureSodium first, so callers have no set-up to do. passwordMatches tells the two stored forms
 * apart by their prefix and compares each in its own way.
 */
#include "platform/crypto/crypto.h"

#include <sodium.h>
#include <stdexcept>

namespace crypto {

namespace {

void ensureSodium()
{
    // The static makes this run once, even with several threads; if it throws, the next call tries
    // again.
    static const bool ready = [] {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium could not be initialised");
        return true;
    }();
    (void)ready;
}

const QString kHashPrefix = QStringLiteral("$argon2");

} // namespace

QString hashPassword(const QString& plain)
{
    ensureSodium();
    const QByteArray pwd = plain.toUtf8();
    // The size includes the closing zero, which ends the text for fromLatin1 below.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, pwd.constData(), static_cast<unsigned long long>(pwd.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        // Only out of memory gets here; storing anything else would lock
        // the user out or leave the password open.
        throw std::runtime_error("password hashing failed (out of memory)");
    return QString::fromLatin1(out);
}

bool isHashed(const QString& stored)
{
    return stored.startsWith(kHashPrefix);
}

bool passwordMatches(const QString& typed, const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return false;
    const QString s = stored.toString();
    if (!isHashed(s))
        return typed == s;
    ensureSodium();
    const QByteArray hash = s.toLatin1();
    // Must be the same encoding as in hashPassword, or a password with non-ASCII characters would
    // not verify.
    const QByteArray pwd = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), pwd.constData(),
                                    static_cast<unsigned long long>(pwd.size())) == 0;
}

QString randomPassword(int length)
{
    ensureSodium();
    static const char alphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // Leaves out the closing zero: 63 bytes give 62 characters, drawn by indexes 0 to 61.
    const uint32_t n = sizeof(alphabet) - 1;
    QString out;
    // A length of zero or less gives an empty text.
    out.reserve(length > 0 ? length : 0);
    for (int i = 0; i < length; ++i)
        out.append(QLatin1Char(alphabet[randombytes_uniform(n)]));
    return out;
}

} // namespace crypto
