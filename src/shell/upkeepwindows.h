// The windows that keep the database file: created once at start-up and
// registered with their openers.
#pragma once

void createUpkeepForms();
