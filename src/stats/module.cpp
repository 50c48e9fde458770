/*
 * Defines a createForms that does nothing when it is called.
 */
#include "stats/module.h"

namespace stats {
void createForms()
{
}
}
