#pragma once

// Creates the daily reminder window once and registers it with the opener
// of the toolbar's "每日提醒" (no rights check).
void createReminderForms();

// The sign-in's daily reminders (only called with 每日提醒 on): rebuilds
// the five lists and, when any has rows, shows the window modally on the
// first list with rows.
void showDailyReminders();
