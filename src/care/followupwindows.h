#pragma once
// The follow-up window and its two dialogs, and the opener.
void createFollowUpForms();
