/*
 * Owns the table of shell windows and the order in which all windows of the program are created
 * and destroyed. Creation fills the table, registers the windows and installs openers that other
 * code reaches by class name. The openers look their window up through forms() when they run.
 * Shutdown goes through the registry first, then frees the two windows that were never registered.
 */
#include "shell/windows.h"
#include "shell/bqxx.h"
#include "shell/login.h"
#include "shell/main.h"
#include "shell/memberconsole.h"
#include "shell/relogin.h"
#include "shell/rightswindows.h"
#include "shell/splash.h"
#include "shell/srf.h"
#include "shell/upkeepwindows.h"
#include "shell/userinfo.h"
#include "shell/xtjs.h"
#include "members/windows.h"
#include "catalogue/windows.h"
#include "checkout/windows.h"
#include "stock/windows.h"
#include "care/windows.h"
#include "stats/windows.h"
#include "core/registry.h"
#include "core/services.h"
#include "platform/ui/modal.h"

// The table is built on first use, so runProgram can store the splash in it before any other
// window exists.
Forms& forms() { static Forms f; return f; }

void createShellForms()
{
    Forms& f = forms();
    f.LoginForm = new TLoginForm;
    f.srfForm = new TsrfForm;
    f.mainForm = new TmainForm;
    // Needs the main window's console, so it follows the creation of mainForm.
    fillConsoleEntries(f.mainForm->memberConsole);
    f.userinfoForm = new TuserinfoForm;
    f.bqxxForm = new TbqxxForm;
    f.xtjsForm = new TxtjsForm;
    f.reloginForm = new TreloginForm;

    registry::addForm("TsrfForm", f.srfForm);
    registry::addForm("TmainForm", f.mainForm);
    registry::addForm("TuserinfoForm", f.userinfoForm);
    registry::addForm("TbqxxForm", f.bqxxForm);
    registry::addForm("TxtjsForm", f.xtjsForm);
    registry::addForm("TreloginForm", f.reloginForm);

    registry::setOpener("TsrfForm", [] { ui::showModal(forms().srfForm); });
    registry::setOpener("TuserinfoForm", [] {
        forms().userinfoForm->FormOpen();
        ui::showModal(forms().userinfoForm);
    });
    registry::setOpener("TbqxxForm", [] { ui::showModal(forms().bqxxForm); });
    registry::setOpener("TxtjsForm", [] { ui::showModal(forms().xtjsForm); });
    // The shift statistics window sets the hand-over properties first.
    registry::setOpener("TreloginForm", [] {
        // The operator list is refilled at each opening; the hand-over figures are left as they
        // were last set.
        forms().reloginForm->FillOperators();
        ui::showModal(forms().reloginForm);
    });
    // Lets the shift statistics hand over without knowing the window's class. The figures are
    // copied into the window before it is shown, and the result is true when the user accepted,
    // false when it was closed or cancelled.
    services::entries().openShiftChange = [](const services::ShiftFigures& s) {
        TreloginForm* r = forms().reloginForm;
        r->ShiftStart = s.start;
        r->ShiftEnd = s.end;
        r->HandoverCash = s.cash;
        r->HandoverStoredValue = s.storedValue;
        r->HandoverAlipay = s.alipay;
        r->HandoverWeChat = s.weChat;
        r->HandoverCreditCard = s.creditCard;
        r->HandoverVoucher = s.voucher;
        r->FillOperators();
        return ui::showModal(r) == QDialog::Accepted;
    };
}

// The order matters twice: registered windows are destroyed in reverse, and a db::Error thrown
// partway leaves the later groups uncreated, after which StartProgram calls destroyAllForms.
void createAllForms()
{
    createShellForms();
    createRightsForms();
    createUpkeepForms();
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
    // Registered windows go in reverse order of creation; the sign-in
    // window, the application's main window, goes last.
    registry::destroyForms();
    // Null if the splash is already gone, and then the delete does nothing.
    delete f.splashForm;
    delete f.LoginForm;
    // Clears the pointers just freed. After a failed creation runProgram deletes
    // forms().splashForm again, which is harmless because it is null by then.
    f = Forms{};
}
