#include "care/module.h"
#include "care/reminderforms.h"

namespace care {
void createForms()
{
    createReminderForms();
}
}
