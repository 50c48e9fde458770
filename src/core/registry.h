// How the front desk reaches the windows of the other subsystems without
// including them: each subsystem creates its windows at start-up and
// registers an opener per window class ("TfwxmszForm"). The front desk's
// dispatch table runs the rights check, then the opener; a command whose
// window has no opener yet is shown disabled.
#pragma once
#include <QString>
#include <QWidget>
#include <functional>

namespace registry {
using Opener = std::function<void()>;
// An opener told which member to show: the card number the caller has in
// hand, so the window never reads its caller's cursor to learn it.
using MemberOpener = std::function<void(const QString& cardNo)>;

void setOpener(const QString& windowClass, Opener opener);
void setMemberOpener(const QString& windowClass, MemberOpener opener);
bool hasOpener(const QString& windowClass);
// Runs the opener (a plain opener ignores the card); false when none is
// registered.
bool open(const QString& windowClass, const QString& cardNo = QString());

// The usual opener's body: runs the window's preparation (false: nothing
// to show) and shows the window modally. A database error while preparing
// is shown in the error box and the window stays shut.
void showPrepared(QWidget* window, const std::function<bool()>& prepare);

// The one instance of a window, for windows that other subsystems fill
// before showing (a dialog's caller fills its fields).
void addForm(const QString& windowClass, QWidget* form);
QWidget* form(const QString& windowClass);
template <class T> T* form(const QString& windowClass) { return qobject_cast<T*>(form(windowClass)); }

// Windows are destroyed in reverse order of registration at the end.
void destroyForms();
// Forgets everything (tests).
void clear();
}
