/*
 * Forwards each console call to the hook installed for it. When the hook is empty, label reads,
 * writes and clearing fall back to a process-wide map, while loading and reopening do nothing.
 * Each hook is tested on its own, so a partly filled Hooks mixes both sources.
 */
#include "core/console.h"
#include <QHash>

namespace console {
namespace {
Hooks& hooks() { static Hooks h; return h; }
QHash<QString, QString>& kept() { static QHash<QString, QString> k; return k; }
}

QString label(const QString& name)
{
    return hooks().label ? hooks().label(name) : kept().value(name);
}

void setLabel(const QString& name, const QString& text)
{
    if (hooks().setLabel) hooks().setLabel(name, text);
    else kept().insert(name, text);
}

// Without the front desk the note is kept as the label "Memo1".
QString noteText() { return hooks().note ? hooks().note() : kept().value(QStringLiteral("Memo1")); }

void LoadConsoleMember(const QString& cardNo) { if (hooks().load) hooks().load(cardNo); }
void ReopenMemberGrids(const QString& cardNo) { if (hooks().reopenGrids) hooks().reopenGrids(cardNo); }

void ClearMemberPanel(bool showMemberButtons)
{
    if (hooks().clear) hooks().clear(showMemberButtons);
    else kept().clear();
}

void install(Hooks h) { hooks() = std::move(h); }
// Labels kept before or between installs are dropped as well.
void uninstall() { hooks() = Hooks{}; kept().clear(); }
}
