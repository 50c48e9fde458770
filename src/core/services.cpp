/*
 * Holds the single table of cross-subsystem calls and wraps the console entries so that an unset
 * one does nothing or reads as an empty string. Setting an entry through entries() takes effect at
 * the next call.
 */
#include "core/services.h"

namespace services {
Entries& entries()
{
    static Entries e;
    return e;
}

QString consoleLabel(const QString& name)
{
    const auto& f = entries().consoleLabel;
    return f ? f(name) : QString();
}

void setConsoleLabel(const QString& name, const QString& text)
{
    if (const auto& f = entries().setConsoleLabel) f(name, text);
}

// Reads the label's text at each call, so the answer follows the console without a stored copy.
QString currentCard() { return consoleLabel(QStringLiteral("Label11")); }

void loadConsoleMember(const QString& cardNo)
{
    if (const auto& f = entries().loadConsoleMember) f(cardNo);
}

void reopenMemberGrids(const QString& cardNo)
{
    if (const auto& f = entries().reopenMemberGrids) f(cardNo);
}

void clearMemberPanel(bool showMemberButtons)
{
    if (const auto& f = entries().clearMemberPanel) f(showMemberButtons);
}

QString consoleNote()
{
    const auto& f = entries().consoleNote;
    return f ? f() : QString();
}
}
