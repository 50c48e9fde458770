#pragma once

// Creates the other-settings window once and registers it with its
// opener ("TqtszForm"); the front desk checks the right "其它设置" first.
void createSettingsForms();
