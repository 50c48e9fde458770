// The front desk's member console as every subsystem reaches it: the
// summary labels (a text contract read back by byte position), the load
// of a member, the reopening of the member grids and the clearing of the
// panel. The front-desk window installs the hooks; until then (and in
// tests of a single window) the labels are kept here.
#pragma once
#include <QString>
#include <functional>

namespace console {
// Label texts by name: "Label11" (card number) ... "Label22" (debt notice).
QString label(const QString& name);
void setLabel(const QString& name, const QString& text);
// The current member's card number ("" none, "00000" walk-in).
inline QString currentCard() { return label(QStringLiteral("Label11")); }

// The text now in the console's note field ("备注提醒"), saved or not.
QString noteText();

void LoadConsoleMember(const QString& cardNo);
void ReopenMemberGrids(const QString& cardNo);
// showMemberButtons: the form used by restore, compaction and clean-up.
void ClearMemberPanel(bool showMemberButtons = false);

struct Hooks {
    std::function<QString(const QString&)> label;
    std::function<void(const QString&, const QString&)> setLabel;
    std::function<void(const QString&)> load;
    std::function<void(const QString&)> reopenGrids;
    std::function<void(bool)> clear;
    std::function<QString()> note;
};
void install(Hooks hooks);
void uninstall();
}
