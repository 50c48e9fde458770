#pragma once

namespace catalogue {
// Creates the points-per-item window once and registers it with its
// opener (the "设置" button of the other-settings window opens it).
void createPointsForms();
}
