// Texts in code page 936 (GBK). Labels of the front desk are read back by
// byte position in that code page, so the byte helpers count GBK bytes:
// an ASCII character is one byte, a Chinese character two.
#pragma once

#include <QByteArray>
#include <QString>

namespace text {

// Characters GBK cannot carry become '?'.
QByteArray toGbk(const QString& s);
// Invalid byte sequences become U+FFFD.
QString fromGbk(const QByteArray& bytes);

// Length of s in GBK bytes.
int gbkLength(const QString& s);

// The part of s from byte fromByte (0-based), byteCount bytes long
// (-1: to the end). A double-byte character is never split: a character
// whose bytes are cut by either end of the range is dropped entirely.
// Out-of-range positions are clamped, so the result is never an error.
QString gbkMid(const QString& s, int fromByte, int byteCount = -1);
// The first `bytes` bytes of s.
QString gbkLeft(const QString& s, int bytes);
// s without its first `bytes` bytes.
QString gbkDropLeft(const QString& s, int bytes);
// s without its last `bytes` bytes.
QString gbkDropRight(const QString& s, int bytes);

} // namespace text
