#pragma once
// The appointments console, its dialog and reminder popup, and the opener.
void createAppointmentForms();
