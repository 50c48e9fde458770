#include "shell/startup.h"
#include "core/datamodule.h"
#include "core/paths.h"
#include "shell/forms.h"
#include "shell/login.h"
#include "shell/splash.h"
#include "shell/srf.h"
#include "platform/ini/ini.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"

bool OpenConnectionAtStart(TdorvexDMForm& dm)
{
    try {
        dm.openDatabase();
        return true;
    } catch (const db::Error& e) {
        ui::messageBox(e.text(), ui::MB_ERROR);
        return false;
    }
}

int runProgram(int argc, char** argv)
{
    ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Sorvik保健养生馆管理系统"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sorvik保健养生馆管理系统"));
    QApplication::setQuitOnLastWindowClosed(false);

    // The splash is painted before anything is loaded, so it shows while
    // the database opens.
    auto* splash = new TsplashForm;
    forms().splashForm = splash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    TdorvexDMForm dm;
    if (!OpenConnectionAtStart(dm)) {
        delete splash;
        forms().splashForm = nullptr;
        return 1;
    }

    createAllForms();
    ApplyInputMethod(ini::IniFile(paths::iniFile()).readString("dorvex", "Input", QString()));

    forms().LoginForm->show();
    forms().LoginForm->activateWindow();
    const int rc = app.exec();
    // The splash is still there when nobody signed in.
    destroyAllForms();
    dm.closeDatabase();
    return rc;
}
