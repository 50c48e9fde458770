// Password hashes (argon2id through libsodium). A stored value in the
// hashed form starts with "$argon2"; anything else is a plain-text
// password of an older database.
#pragma once

#include <QString>
#include <QVariant>

namespace crypto {

// A salted one-way hash of plain, as text ("$argon2id$...").
QString hashPassword(const QString& plain);
// Whether stored is in the hashed form.
bool isHashed(const QString& stored);
// A null stored value never matches; a hashed one matches when the typed
// text, exactly as typed, verifies; a plain one when equal exactly.
bool passwordMatches(const QString& typed, const QVariant& stored);
// Letters and digits, uniformly random.
QString randomPassword(int length = 12);

} // namespace crypto
