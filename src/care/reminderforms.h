#pragma once

// Creates the daily reminder window once, registers it with the opener of
// the toolbar's "每日提醒" (no rights check) and installs the sign-in's
// daily reminders.
void createReminderForms();
