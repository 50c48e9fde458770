#include "core/services.h"

namespace services {
Entries& entries()
{
    static Entries e;
    return e;
}
}
