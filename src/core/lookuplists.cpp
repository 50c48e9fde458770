/*
 * Keeps one installed editor function and forwards requests to it, answering false while none is
 * installed.
 */
#include "core/lookuplists.h"

namespace {
LookupListEditor& editor()
{
    static LookupListEditor e;
    return e;
}
}

void setLookupListEditor(LookupListEditor e) { editor() = std::move(e); }

bool editLookupList(int listKind, QComboBox* target)
{
    const LookupListEditor e = editor();
    return e ? e(listKind, target) : false;
}
