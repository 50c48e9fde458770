/*
 * Checks password hashing, password matching and the making of random passwords. A stored value is
 * either an Argon2id hash, which is verified, or older plain text, which must equal the typed text
 * exactly. A null stored value matches nothing.
 */
#include "platform/crypto/crypto.h"

#include <gtest/gtest.h>
#include <QSet>

using namespace crypto;

TEST(Crypto, HashedPasswordMatchesOnlyItsText)
{
    const QString hash = hashPassword(QStringLiteral("密码123"));
    EXPECT_TRUE(hash.startsWith(QStringLiteral("$argon2id$")));
    EXPECT_TRUE(isHashed(hash));
    EXPECT_TRUE(passwordMatches(QStringLiteral("密码123"), hash));
    EXPECT_FALSE(passwordMatches(QStringLiteral("密码123 "), hash)); // typed as is, never trimmed
    EXPECT_FALSE(passwordMatches(QStringLiteral("密码12"), hash));
    EXPECT_FALSE(passwordMatches(hash, hash)); // the stored text itself is no password

    // Salted: the same text hashes differently and both verify.
    const QString again = hashPassword(QStringLiteral("密码123"));
    EXPECT_NE(again, hash);
    EXPECT_TRUE(passwordMatches(QStringLiteral("密码123"), again));
}

TEST(Crypto, PlainLegacyAndNull)
{
    EXPECT_FALSE(isHashed(QStringLiteral("abc ")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("abc "), QVariant(QStringLiteral("abc "))));
    EXPECT_FALSE(passwordMatches(QStringLiteral("abc"), QVariant(QStringLiteral("abc "))));
    EXPECT_FALSE(passwordMatches(QStringLiteral("ABC "), QVariant(QStringLiteral("abc "))));
    // A stored empty text is a real, empty password, and a null QString typed against it counts as
    // empty.
    EXPECT_TRUE(passwordMatches(QString(), QVariant(QStringLiteral(""))));

    EXPECT_FALSE(passwordMatches(QString(), QVariant()));
    // This variant has the type QString but is null. Converted to text first it would become empty
    // and match, so null has to be tested before converting.
    EXPECT_FALSE(passwordMatches(QStringLiteral(""), QVariant(QMetaType::fromType<QString>())));
    EXPECT_FALSE(passwordMatches(QStringLiteral("x"), QVariant()));
}

TEST(Crypto, RandomPasswordIsLettersAndDigits)
{
    QSet<QString> seen;
    for (int i = 0; i < 20; ++i) {
        const QString p = randomPassword();
        ASSERT_EQ(p.size(), 12);
        for (QChar c : p)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << p.toStdString();
        seen.insert(p);
    }
    // With 62 characters in 12 places a repeat among 20 is practically impossible.
    EXPECT_EQ(seen.size(), 20);
    EXPECT_EQ(randomPassword(4).size(), 4);
    EXPECT_TRUE(randomPassword(0).isEmpty());
}
