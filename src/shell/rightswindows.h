// The operator and rights windows.
#pragma once

// Creates the rights window, the new-operator window and the password
// window once, registers them, and installs the openers of the rights
// window (the caller has checked "操作权限") and the password window.
void createRightsForms();
