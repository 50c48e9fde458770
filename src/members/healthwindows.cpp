#include "members/healthwindows.h"
#include "members/jfqk.h"
#include "members/pflx.h"
#include "members/pfzk.h"
#include "core/registry.h"

namespace members {

void createHealthForms()
{
    if (registry::form("TpfzkForm")) return;

    auto* pfzk = new TpfzkForm;
    auto* pflx = new TpflxForm;
    auto* jfqk = new TjfqkForm;
    pfzk->Editor = pflx;
    pflx->Picker = pfzk;

    registry::addForm("TpflxForm", pflx);
    registry::addForm("TpfzkForm", pfzk);
    registry::addForm("TjfqkForm", jfqk);
}

} // namespace members
