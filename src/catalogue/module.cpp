#include "catalogue/module.h"
#include "catalogue/settingsforms.h"

namespace catalogue {
void createForms()
{
    createSettingsForms();
}
}
