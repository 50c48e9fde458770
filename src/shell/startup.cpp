#include "shell/startup.h"
#include "core/data/datamodule.h"
#include "core/data/paths.h"
#include "shell/windows.h"
#include "shell/data/upkeep.h"
#include "shell/login.h"
#include "shell/splash.h"
#include "shell/srf.h"
#include "platform/ini/ini.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QLockFile>
#include <QTranslator>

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

namespace {
// Texts of Qt's file dialog that Qt's own Chinese translation leaves out.
class QtGapsTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0 && qstrcmp(context, "QFileSystemModel") != 0)
            return {};
        static const QHash<QByteArray, QString> texts = {
            {"Folder", QStringLiteral("文件夹")}, {"Drive", QStringLiteral("驱动器")},
            {"File", QStringLiteral("文件")}, {"%1 File", QStringLiteral("%1 文件")},
            {"File Folder", QStringLiteral("文件夹")}};
        return texts.value(QByteArray(source));
    }
};
}

void SetUpApplication()
{
    // Only the name: a display name would be appended to every caption.
    QApplication::setApplicationName(QStringLiteral("Sorvik保健养生馆管理系统"));
    QApplication::setQuitOnLastWindowClosed(false);
    // Dates, the calendar and Qt's own dialogs (print set-up, file
    // dialog) speak Chinese like the rest of the program.
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    static QTranslator qtbase;
    if (qtbase.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&qtbase);
    static QtGapsTranslator gaps;
    QCoreApplication::installTranslator(&gaps);
}

QString LockDatabase(QLockFile& lock)
{
    // A lock left by a copy that crashed names a process that is gone;
    // it is taken over. Age alone never makes a lock stale.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) return {};
    const QString folder = QDir::toNativeSeparators(QFileInfo(lock.fileName()).absolutePath());
    switch (lock.error()) {
    case QLockFile::LockFailedError:
        return QStringLiteral("本系统已经在运行，同一个数据库只能由一个程序使用！");
    case QLockFile::PermissionError:
        return QStringLiteral("数据文件夹不能写入，无法保存任何数据：") + folder;
    default:
        return QStringLiteral("无法锁定数据库，程序不能启动：") + folder;
    }
}

int StartProgram(TdorvexDMForm& dm, QLockFile& lock)
{
    const QString refused = LockDatabase(lock);
    if (!refused.isEmpty()) {
        ui::messageBox(refused, ui::MB_ERROR);
        return 2;
    }
    // A restore or compaction killed midway left its copies behind; this
    // program now holds the database alone, so they can go.
    upkeep::removeLeftovers();
    // Failures are shown by their cause; the whole text goes to the log
    // beside the database.
    db::setFailureLog(QFileInfo(paths::databaseFile()).absolutePath() + QStringLiteral("/dorv.log"));
    if (!OpenConnectionAtStart(dm)) {
        lock.unlock();
        return 1;
    }
    try {
        createAllForms();
    } catch (const db::Error& e) {
        // A window's creation reads the database: a failure there ends the
        // start-up with its reason rather than aborting.
        destroyAllForms();
        dm.closeDatabase();
        lock.unlock();
        ui::messageBox(e.text(), ui::MB_ERROR);
        return 1;
    }
    ApplyInputMethod(ini::IniFile(paths::iniFile()).readString("dorvex", "Input", QString()));
    return 0;
}

int runProgram(int argc, char** argv)
{
    // The dates Qt's dialogs take from the system's locale (the file
    // dialog's list) are written the Chinese way too.
    qputenv("LC_TIME", "zh_CN.UTF-8");
    ui::Application app(argc, argv);
    SetUpApplication();

    // The splash is painted before anything is loaded, so it shows while
    // the database opens.
    auto* splash = new TsplashForm;
    forms().splashForm = splash;
    splash->show();
    splash->repaint();
    QApplication::processEvents();

    TdorvexDMForm dm;
    QLockFile lock(paths::databaseLockFile());
    if (const int rc = StartProgram(dm, lock); rc != 0) {
        delete forms().splashForm;
        forms().splashForm = nullptr;
        return rc;
    }

    forms().LoginForm->show();
    forms().LoginForm->activateWindow();
    const int rc = app.exec();
    // The splash is still there when nobody signed in.
    destroyAllForms();
    dm.closeDatabase();
    return rc;
}
