/*
 * Maps window class names to openers and to window instances, in one shared State. Openers of both
 * kinds are stored as member openers, so open has a single path. Windows are held by QPointer,
 * which turns null when a window is destroyed elsewhere.
 */
#include "core/registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"
#include <QHash>
#include <QPointer>
#include <QVector>

namespace registry {
namespace {
struct State {
    QHash<QString, MemberOpener> openers;
    QHash<QString, QPointer<QWidget>> forms;
    QVector<QPointer<QWidget>> order;
};
State& st() { static State s; return s; }
}

void setOpener(const QString& windowClass, Opener opener)
{
    if (!opener) {
        st().openers.remove(windowClass);
        return;
    }
    // Wrapped to take a card number and ignore it.
    st().openers.insert(windowClass, [o = std::move(opener)](const QString&) { o(); });
}

void setMemberOpener(const QString& windowClass, MemberOpener opener)
{
    if (!opener) st().openers.remove(windowClass);
    else st().openers.insert(windowClass, std::move(opener));
}
bool hasOpener(const QString& windowClass) { return bool(st().openers.value(windowClass)); }

bool open(const QString& windowClass, const QString& cardNo)
{
    // A copy, so the opener survives being replaced or removed while it runs.
    MemberOpener o = st().openers.value(windowClass);
    if (!o) return false;
    o(cardNo);
    return true;
}

void showPrepared(QWidget* window, const std::function<bool()>& prepare)
{
    if (!window) return;
    bool ready = false;
    if (!ui::guarded([&] { ready = prepare(); }) || !ready) return;
    ui::showModal(window);
}

void addForm(const QString& windowClass, QWidget* form)
{
    // Registering a class again replaces the instance form returns, but order keeps both, so
    // destroyForms deletes both.
    st().forms.insert(windowClass, form);
    st().order.push_back(form);
}

QWidget* form(const QString& windowClass) { return st().forms.value(windowClass); }

void destroyForms()
{
    auto order = st().order;
    // A window already gone reads as null here, and deleting null does nothing.
    for (auto it = order.rbegin(); it != order.rend(); ++it) delete it->data();
    st().forms.clear();
    st().order.clear();
}

// Destroys no window, unlike destroyForms; after this the registry can no longer delete them.
void clear()
{
    st().openers.clear();
    st().forms.clear();
    st().order.clear();
}
}
