/*
 * Defines createForms with an empty body: calling it does nothing.
 */
#include "stock/module.h"

namespace stock {
void createForms()
{
}
}
