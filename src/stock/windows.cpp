#include "stock/windows.h"

namespace stock {
void createForms()
{
}
}
