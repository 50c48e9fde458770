/*
 * Creates the module's forms by calling one creation function for each group, in a fixed order.
 */
#include "care/module.h"
#include "care/appointmentforms.h"
#include "care/followupforms.h"
#include "care/reminderconsoleforms.h"
#include "care/reminderforms.h"
#include "care/smsforms.h"

namespace care {
void createForms()
{
    createReminderForms();
    createSmsForms();
    createAppointmentForms();
    createFollowUpForms();
    createReminderConsoleForms();
}
}
