// Text helpers of the platform layer: GBK, trimming, money, numbers,
// dates and the clock.
#pragma once

#include "platform/text/gbk.h"
#include "platform/text/money.h"
#include "platform/text/dates.h"
#include "platform/text/clock.h"

#include <QString>

namespace text {

// Trim as the old platform did it: characters with code <= 32 (blank and
// control characters) are removed at both ends; the ideographic space
// U+3000 and other Unicode spaces are kept.
QString trimmed(const QString& s);
QString trimLeft(const QString& s);
QString trimRight(const QString& s);

} // namespace text
