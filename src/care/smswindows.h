#pragma once

// Creates the SMS window and its advanced filter once, registers the
// opener of the toolbar's "群发短信" (no rights check) and installs the
// sender of every automatic notice in the seam.
void createSmsForms();
