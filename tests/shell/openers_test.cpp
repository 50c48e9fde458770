// Windows reached by name: once every window is made, as start-up makes
// them, each name the code opens or looks up belongs to a window that
// exists, or to one on the short list of windows not built yet (which
// their builders empty as they build them).
#include "support/testenv.h"
#include "shell/commandtable.h"
#include "shell/windows.h"
#include "core/registry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

// Opened by name somewhere, but their windows are not built yet. A name
// here that now has an opener fails the test: take it off the list.
const QStringList NotBuiltYet = {};

class OpenersTest : public testenv::ProgramTest {
protected:
    void TearDown() override
    {
        destroyAllForms();
        registry::clear();
        ProgramTest::TearDown();
    }
};

// Every literal window name in the sources: file, line and whether the
// line opens it (it must then have an opener, a window alone is not enough).
struct Named {
    QString name;
    QString where;
    bool opened;
};
std::vector<Named> namesInSources()
{
    static const QRegularExpression literal(QStringLiteral("\"(T[a-z0-9]+Form(?:\\.[a-z]+)?)\""));
    static const QRegularExpression opening(
        QStringLiteral("registry::open\\(|hasOpener\\(|Opener\\s*=|^\\s*\\{\"(N|SpeedButton)\\d+"));
    std::vector<Named> all;
    QDirIterator it(QStringLiteral(SORVIK_SOURCE_DIR "/src"), {"*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
        int no = 0;
        const bool table = path.endsWith(QLatin1String("/commandtable.cpp"));
        while (!f.atEnd()) {
            const QString line = QString::fromUtf8(f.readLine());
            ++no;
            for (auto m = literal.globalMatch(line); m.hasNext();) {
                const QString name = m.next().captured(1);
                all.push_back({name, QStringLiteral("%1:%2").arg(path.mid(path.indexOf("/src/") + 1)).arg(no),
                               table || opening.match(line).hasMatch()});
            }
        }
    }
    return all;
}

TEST_F(OpenersTest, EveryNamedWindowExistsOrIsListedAsNotBuiltYet)
{
    createAllForms();
    const std::vector<Named> named = namesInSources();
    ASSERT_GT(named.size(), 50u) << "the sources were not found";

    QStringList missing;
    for (const Named& n : named) {
        if (NotBuiltYet.contains(n.name)) continue;
        const bool there = registry::hasOpener(n.name) || (!n.opened && registry::form(n.name));
        if (!there) missing << n.name + " (" + n.where + ")";
    }
    // The dispatch table names its windows apart from any line.
    for (const frontdesk::Command& c : frontdesk::commands())
        if (c.action == frontdesk::Action::Open && !registry::hasOpener(QString::fromLatin1(c.target))
            && !NotBuiltYet.contains(QString::fromLatin1(c.target)))
            missing << QString::fromLatin1(c.target) + " (" + QString::fromLatin1(c.control) + ")";
    EXPECT_TRUE(missing.isEmpty()) << missing.join("\n").toStdString();

    QStringList built;
    for (const QString& n : NotBuiltYet)
        if (registry::hasOpener(n)) built << n;
    EXPECT_TRUE(built.isEmpty()) << "built now, take them off the list: " << built.join(", ").toStdString();
}

} // namespace
