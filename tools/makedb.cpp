// makedb <program folder> [schema folder]
// Makes data/dorv.vqd with its password file and the backup folder, and
// prints the initial password of "超级用户" once. Set SORVIK_ADMIN_PASSWORD
// to choose that password instead of a random one.
#include "core/data/dbmaker.h"
#include "platform/db/db.h"
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: makedb <program folder> [schema folder]\n");
        return 2;
    }
    const QString schema = args.size() > 2 ? args[2] : dbmaker::defaultSchemaDir();
    try {
        auto r = dbmaker::makeProgramFolder(args[1], schema, qEnvironmentVariable("SORVIK_ADMIN_PASSWORD"));
        std::printf("数据库已建立：%s/data/dorv.vqd\n", qPrintable(args[1]));
        std::printf("“超级用户”的初始密码：%s  （只显示这一次，请登录后在“更改密码”中修改）\n",
                    qPrintable(r.superUserPassword));
        return 0;
    } catch (const db::Error& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
        return 1;
    }
}
