/*
 * Creates the catalogue's forms by running the create functions of its six areas in a fixed order,
 * from items to settings.
 */
#include "catalogue/windows.h"
#include "catalogue/commissionwindows.h"
#include "catalogue/itemwindows.h"
#include "catalogue/packagewindows.h"
#include "catalogue/pointswindows.h"
#include "catalogue/promotionwindows.h"
#include "catalogue/settingswindows.h"

namespace catalogue {
void createForms()
{
    createCatalogueItemForms();
    createPackageForms();
    createCommissionForms();
    createPromotionForms();
    createPointsForms();
    createSettingsForms();
}
}
