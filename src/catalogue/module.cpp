/*
 * Creates the catalogue's windows in one call by running the creation functions of its five groups
 * in turn.
 */
#include "catalogue/module.h"
#include "catalogue/commissionforms.h"
#include "catalogue/itemforms.h"
#include "catalogue/packageforms.h"
#include "catalogue/pointsforms.h"
#include "catalogue/settingsforms.h"

namespace catalogue {
void createForms()
{
    createCatalogueItemForms();
    createPackageForms();
    createCommissionForms();
    createPointsForms();
    createSettingsForms();
}
}
