#include "care/module.h"

namespace care {
void createForms()
{
}
}
