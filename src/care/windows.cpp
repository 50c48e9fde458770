/*
 * Runs the five creation functions of this subsystem in turn, so start-up needs one call to
 * care::createForms.
 */
#include "care/windows.h"
#include "care/appointmentwindows.h"
#include "care/followupwindows.h"
#include "care/reminderconsolewindows.h"
#include "care/reminderwindows.h"
#include "care/smswindows.h"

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
