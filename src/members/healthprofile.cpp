/*
 * Runs the two health pickers modally and hands the composed text back through the caller's
 * pointer.
 */
#include "members/healthprofile.h"
#include "members/healthwindows.h"
#include "members/jfqk.h"
#include "members/pfzk.h"
#include "core/registry.h"
#include "platform/ui/guard.h"
#include "platform/ui/modal.h"

#include <QDialog>

namespace members {

bool editBodyCondition(QWidget* /*parent*/, QString* text)
{
    // Has to come before the lookup, which can find the pickers only once they are registered.
    createHealthForms();
    auto* picker = registry::form<TpfzkForm>(QStringLiteral("TpfzkForm"));
    // A null text is refused before the picker opens, so nobody composes a text that has nowhere
    // to go.
    if (!picker || !text) return false;
    if (!ui::guarded([&] { picker->Prepare(); })) return false;
    if (ui::showModal(picker) != QDialog::Accepted) return false;
    *text = picker->ComposedText;
    return true;
}

bool editHabits(QWidget* /*parent*/, QString* text)
{
    createHealthForms();
    auto* picker = registry::form<TjfqkForm>(QStringLiteral("TjfqkForm"));
    if (!picker || !text) return false;
    picker->Prepare();
    if (ui::showModal(picker) != QDialog::Accepted) return false;
    *text = picker->ComposedText;
    return true;
}

} // namespace members
