/*
 * Checks how ini::IniFile reads and writes INI files by working on real files in a temporary
 * folder. Tests either put raw bytes in place with writeAll or let writeString create the file,
 * then compare the string from readString or the exact bytes from readAll. Together they fix the
 * file format: section and key names match whatever their case, text is written in code page 936,
 * and lines end in CRLF. Expected Chinese text is built with text::toGbk, so the comparisons are
 * on bytes and not on decoded strings.
 */
#include "platform/ini/ini.h"
#include "platform/text/text.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using ini::IniFile;

namespace {

// A file that cannot be opened gives an empty array, which differs from the non-empty contents the
// tests expect, so the comparison fails.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE needs a void function and leaves only this helper, not the calling test. Opening for
// writing truncates an older file, and the QFile destructor flushes and closes it, so the bytes
// are on disk on return.
void writeAll(const QString& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}

class IniTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Only names the file; it does not exist until a test writes it.
    QString path() const { return dir.filePath(QStringLiteral("dorv.ini")); }
};

} // namespace

TEST_F(IniTest, MissingFileGivesDefaultAndWriteCreatesIt)
{
    IniFile f(path());
    EXPECT_EQ(f.readString(QStringLiteral("sys"), QStringLiteral("company"), QStringLiteral("def")),
              QStringLiteral("def"));
    // Reading a missing file must not create it.
    EXPECT_FALSE(QFile::exists(path()));

    ASSERT_TRUE(f.writeString(QStringLiteral("sys"), QStringLiteral("company"), QStringLiteral("Sorvik软件")));
    EXPECT_EQ(readAll(path()), QByteArray("[sys]\r\ncompany=Sorvik") + text::toGbk(QStringLiteral("软件")) + "\r\n");
    // Guards the line above: if toGbk returned UTF-8, that comparison could pass with the wrong
    // encoding in the file.
    EXPECT_NE(readAll(path()), QByteArray("[sys]\r\ncompany=") + QStringLiteral("Sorvik软件").toUtf8() + "\r\n");

    // A second instance reads what the first wrote.
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("SYS"), QStringLiteral("Company"), QString()),
              QStringLiteral("Sorvik软件"));
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("sys"), QStringLiteral("other"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_EQ(IniFile(path()).readString(QStringLiteral("nosuch"), QStringLiteral("company"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(IniTest, ReadsLikeWindows)
{
    // Mixes LF and CRLF endings, spaces around the equals sign and a commented-out key in one
    // file.
    writeAll(path(), QByteArray("; settings\n[First]\nName =  a b  \n;Name=commented\n")
                         + text::toGbk(QStringLiteral("[数据]\n路径=D:\\数据\\dorv.vqd")) + "\r\n"
                         + "quoted=\" x \"\n[Second]\nname=second\n");
    IniFile f(path());
    // "Name =  a b  " gives "a b": spaces around key and value go, the one inside stays, and the
    // ;Name line is not taken.
    EXPECT_EQ(f.readString(QStringLiteral("first"), QStringLiteral("NAME"), QString()), QStringLiteral("a b"));
    EXPECT_EQ(f.readString(QStringLiteral("数据"), QStringLiteral("路径"), QString()),
              QStringLiteral("D:\\数据\\dorv.vqd"));
    // The quotes are removed, but they protect the spaces between them from trimming.
    EXPECT_EQ(f.readString(QStringLiteral("数据"), QStringLiteral("quoted"), QString()), QStringLiteral(" x "));
    // A key is looked up within its own section only.
    EXPECT_EQ(f.readString(QStringLiteral("second"), QStringLiteral("name"), QString()), QStringLiteral("second"));
    // name exists in the sections before and after this one, so finding either would show a search
    // crossing a section header.
    EXPECT_EQ(f.readString(QStringLiteral("数据"), QStringLiteral("name"), QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(IniTest, WriteKeepsOtherLinesAndSections)
{
    const QByteArray before = QByteArray("; keep me\r\n[A]\r\nx=1\r\nY=old\r\n\r\n[B]\r\nz=")
                              + text::toGbk(QStringLiteral("中文")) + "\r\n";
    writeAll(path(), before);
    IniFile f(path());
    // Matches [A] and Y despite the case; only the value changes, and the key keeps its spelling
    // in the file.
    ASSERT_TRUE(f.writeString(QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("new")));
    // A new key goes after the last key of its section, before the blank line that separates it
    // from [B].
    ASSERT_TRUE(f.writeString(QStringLiteral("A"), QStringLiteral("w"), QStringLiteral("2")));
    // An unknown section is added at the end of the file with its own header.
    ASSERT_TRUE(f.writeString(QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readAll(path()),
              QByteArray("; keep me\r\n[A]\r\nx=1\r\nY=new\r\nw=2\r\n\r\n[B]\r\nz=")
                  + text::toGbk(QStringLiteral("中文")) + "\r\n[C]\r\nk=v\r\n");
}

TEST_F(IniTest, LineFeedFileIsRewrittenWithCrLf)
{
    // The last line has no ending. Writing y converts the untouched lines to CRLF too and ends the
    // last one.
    writeAll(path(), "[A]\nx=1\n[B]\ny=2");
    ASSERT_TRUE(IniFile(path()).writeString(QStringLiteral("B"), QStringLiteral("y"), QStringLiteral("3")));
    EXPECT_EQ(readAll(path()), QByteArray("[A]\r\nx=1\r\n[B]\r\ny=3\r\n"));
}

TEST_F(IniTest, UnwritablePathReportsFailure)
{
    // The parent folders do not exist and are not created: writing returns false and reading falls
    // back to the default.
    IniFile f(dir.filePath(QStringLiteral("no/such/dir/dorv.ini")));
    EXPECT_FALSE(f.writeString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("1")));
    EXPECT_EQ(f.readString(QStringLiteral("A"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
}

// A new INI file is the owner's alone whatever the umask; an existing
// one keeps its permissions.
TEST_F(IniTest, ANewFileIsOwnerOnly)
{
    // With umask 022 a plainly created file would be readable by group and others. The umask
    // belongs to the whole process, so it is put back at the end; the checks are EXPECT so that a
    // failure still reaches that line.
    const mode_t before = ::umask(022);
    const QString path = dir.filePath("new.INI");
    EXPECT_TRUE(ini::IniFile(path).writeString("dorvex", "Input", "x"));
    // Takes away the owner's and current user's read and write flags; no other permission may be
    // left.
    EXPECT_EQ(QFile::permissions(path) & ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
              QFileDevice::Permissions());
    // Widens the file by hand, so the next write would lose the group flag if it reset the
    // permissions.
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ReadGroup);
    EXPECT_TRUE(ini::IniFile(path).writeString("dorvex", "Input", "y"));
    EXPECT_TRUE(QFile::permissions(path).testFlag(QFile::ReadGroup));
    ::umask(before);
}

// Our own settings may be written in UTF-8; code page 936 stays readable.
TEST_F(IniTest, Utf8OrGbkReading)
{
    const QString path = dir.filePath("mixed.INI");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Both encodings stand in the same file, so the choice has to be made per value and not once
    // per file. The ASCII value has the same bytes in either.
    f.write("[install]\r\nutf=" + QStringLiteral("D:/备份").toUtf8() + "\r\ngbk=" + text::toGbk(QStringLiteral("D:/备份"))
            + "\r\nplain=D:/bak\r\n");
    // Closing flushes the buffered bytes before IniFile reads the path.
    f.close();
    const ini::IniFile ini(path);
    EXPECT_EQ(ini.readStringUtf8OrGbk("install", "utf", {}), QStringLiteral("D:/备份"));
    EXPECT_EQ(ini.readStringUtf8OrGbk("install", "gbk", {}), QStringLiteral("D:/备份"));
    EXPECT_EQ(ini.readStringUtf8OrGbk("install", "plain", {}), QStringLiteral("D:/bak"));
    EXPECT_EQ(ini.readString("install", "gbk", {}), QStringLiteral("D:/备份"));
}
