/*
 * Proposes the next code of a kind by incrementing its last code as text. NextAutoNumber checks
 * the kind's switch, takes the last code from the caller or from the newest row, and hands it to
 * nextCodeAfter. An empty result means there is no proposal.
 */
#include "core/data/autonumber.h"
#include "core/data/datamodule.h"
#include "core/data/settings.h"
#include "platform/text/text.h"

namespace {
struct KindInfo {
    const char* table;
    const char* code;    // code column of the kind's table
};

KindInfo info(AutoNumberKind k)
{
    switch (k) {
    case AutoNumberKind::Service: return {"服务项目", "项目编号"};
    case AutoNumberKind::Product: return {"产品信息", "产品编号"};
    case AutoNumberKind::Package: return {"套餐信息", "套餐编号"};
    case AutoNumberKind::Member: break;
    }
    return {"会员信息", "会员卡号"};
}

// The kind's switch and width in 系统参数.
std::pair<bool, int> numbering(AutoNumberKind k)
{
    const settings::SystemParams p = settings::readSystemParams();
    switch (k) {
    case AutoNumberKind::Service: return {p.serviceNumbering, p.serviceWidth};
    case AutoNumberKind::Product: return {p.productNumbering, p.productWidth};
    case AutoNumberKind::Package: return {p.packageNumbering, p.packageWidth};
    case AutoNumberKind::Member: break;
    }
    return {p.memberNumbering, p.memberWidth};
}

QString u(const char* s) { return QString::fromUtf8(s); }

QString padded(QString digits, int width)
{
    if (digits.size() < width) digits.prepend(QString(width - digits.size(), QLatin1Char('0')));
    return digits;
}
}

bool IsAllDigits(const QString& s)
{
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

QString nextCodeAfter(const QString& last, int width)
{
    // An empty code is "all digits" but names no number to continue from.
    if (last.isEmpty() || !IsAllDigits(last)) return {};
    QString n = last;
    int i = n.size() - 1;
    // Carries from the right: each 9 turns to 0 and the first other digit is raised, which ends
    // the loop. "0199" becomes "0200".
    for (; i >= 0; --i) {
        if (n[i] == QLatin1Char('9')) {
            n[i] = QLatin1Char('0');
        } else {
            n[i] = QChar(n[i].unicode() + 1);
            break;
        }
    }
    // The index falls below zero only when every digit was 9: "999" is now "000" and the leading 1
    // makes it "1000".
    if (i < 0) n.prepend(QLatin1Char('1'));
    return padded(n, width);
}

QString NextAutoNumber(AutoNumberKind kind, AutoNumberOccasion occasion, const QString& savedCode)
{
    const KindInfo k = info(kind);
    const auto [on, width] = numbering(kind);
    if (!on) return {};

    // Plain scalar reads: ADODS_list and ADOQ_change stay as the caller
    // left them.
    db::Connection& c = dorvexDMForm->mainADOC;

    QString last;
    if (occasion == AutoNumberOccasion::SaveMode) {
        last = text::trimmed(savedCode);
    } else {
        const qint64 key = c.scalar(u("select max([编号]) from [%1]").arg(u(k.table))).toLongLong();
        // The maximum over an empty table is Null, which converts to 0, so with width 4 the first
        // code is "0001".
        if (key == 0) return padded(QStringLiteral("1"), width);
        // The row with the highest 编号 decides, not the highest code. If codes "0500" and then
        // "0007" were added, the proposal is "0008".
        const QVariant code = c.scalar(u("select [%1] from [%2] where [编号]=:bh").arg(u(k.code), u(k.table)),
                                       {{QStringLiteral("bh"), key}});
        last = code.isNull() ? QString() : code.toString();
    }
    return nextCodeAfter(last, width);
}
