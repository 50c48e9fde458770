#pragma once
namespace care {
// Creates the windows of this subsystem once, at start-up, and registers
// them and their openers with the front desk.
void createForms();
}
