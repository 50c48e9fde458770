#include "stats/windows.h"

namespace stats {
void createForms()
{
}
}
