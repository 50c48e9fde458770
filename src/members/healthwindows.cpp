/*
 * Builds the three health windows together and takes the TpfzkForm entry as the sign that all of
 * them exist.
 */
#include "members/healthwindows.h"
#include "members/jfqk.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "core/registry.h"

namespace members {

void createHealthForms()
{
    if (registry::form("TpfzkForm")) return;

    auto* pflx = new TpflxForm;
    // Takes the option-list editor, so pflx has to be created first.
    auto* pfzk = new TpfzkForm(pflx);
    auto* jfqk = new TjfqkForm;

    registry::addForm("TpflxForm", pflx);
    registry::addForm("TpfzkForm", pfzk);
    registry::addForm("TjfqkForm", jfqk);
}

} // namespace members
