#pragma once
// The reminders console and its custom reminder dialog, and the opener.
void createReminderConsoleForms();
