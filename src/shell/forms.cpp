/*
 * Builds the program's windows in a set order and deletes them again, keeping their pointers in
 * one shared Forms object.
 */
#include "shell/forms.h"
#include "shell/login.h"
#include "shell/srf.h"
#include "shell/rightsforms.h"
#include "members/module.h"
#include "catalogue/module.h"
#include "checkout/module.h"
#include "stock/module.h"
#include "care/module.h"
#include "stats/module.h"
#include "shell/core/registry.h"

Forms& forms() { static Forms f; return f; }

void createAllForms()
{
    Forms& f = forms();
    // The constructor reads the operator names through dorvexDMForm, so the data module must exist
    // by now.
    f.LoginForm = new TLoginForm;
    f.srfForm = new TsrfForm;
    createRightsForms();
    members::createForms();
    catalogue::createForms();
    checkout::createForms();
    stock::createForms();
    care::createForms();
    stats::createForms();
}

void destroyAllForms()
{
    Forms& f = forms();
    registry::destroyForms();
    delete f.srfForm;
    delete f.LoginForm;
    // Resets the pointers, which would otherwise still refer to deleted windows.
    f = Forms{};
}
