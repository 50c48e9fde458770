#include "platform/ini/ini.h"
#include "platform/text/text.h"

#include <QFile>
#include <QList>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <sys/stat.h>

namespace ini {

namespace {

// The file as raw lines (line ends removed). Lines are kept as bytes so
// that a rewrite gives back every untouched line exactly as it was.
QList<QByteArray> readLines(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = f.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast(); // the file ended with a line end
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    return lines;
}

bool sameName(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// The name of a section header "[name]", or a null string for other lines.
QString sectionName(const QString& line)
{
    const QString t = text::trimmed(line);
    if (!t.startsWith(QLatin1Char('[')))
        return QString();
    const qsizetype close = t.indexOf(QLatin1Char(']'));
    if (close < 0)
        return QString();
    QString name = text::trimmed(t.mid(1, close - 1));
    if (name.isNull())
        name = QStringLiteral("");
    return name;
}

bool isComment(const QString& line)
{
    return text::trimmed(line).startsWith(QLatin1Char(';'));
}

// Splits "key=value"; false for lines without '='.
bool splitKey(const QString& line, QString* key, QString* value)
{
    if (isComment(line))
        return false;
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    *key = text::trimmed(line.left(eq));
    *value = text::trimmed(line.mid(eq + 1));
    return true;
}

// Index of the first header of the section, or -1.
int findSection(const QList<QByteArray>& lines, const QString& section)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString name = sectionName(text::fromGbk(lines[i]));
        if (!name.isNull() && sameName(name, text::trimmed(section)))
            return i;
    }
    return -1;
}

} // namespace

IniFile::IniFile(const QString& path) : path_(path) {}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    return read(section, key, def, false);
}

QString IniFile::readStringUtf8OrGbk(const QString& section, const QString& key, const QString& def) const
{
    return read(section, key, def, true);
}

QString IniFile::read(const QString& section, const QString& key, const QString& def, bool utf8WhenValid) const
{
    const QList<QByteArray> lines = readLines(path_);
    const int s = findSection(lines, section);
    if (s < 0)
        return def;
    const QString wanted = text::trimmed(key);
    for (int i = s + 1; i < lines.size(); ++i) {
        QString line = text::fromGbk(lines[i]);
        if (!sectionName(line).isNull())
            break;
        if (utf8WhenValid) {
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString decoded = utf8(lines[i]);
            if (!utf8.hasError()) line = decoded;
        }
        QString k, v;
        if (splitKey(line, &k, &v) && sameName(k, wanted)) {
            // Like Windows, a value in a pair of quotes loses the quotes.
            if (v.size() >= 2 && v.front() == v.back()
                && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\'')))
                v = v.mid(1, v.size() - 2);
            return v;
        }
    }
    return def;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    QList<QByteArray> lines = readLines(path_);
    // A line break inside the value would split the entry.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString wanted = text::trimmed(key);
    const QByteArray entry = text::toGbk(wanted + QLatin1Char('=') + v);

    const int s = findSection(lines, section);
    if (s < 0) {
        lines.append(text::toGbk(QLatin1Char('[') + text::trimmed(section) + QLatin1Char(']')));
        lines.append(entry);
    } else {
        int lastContent = s; // last non-blank line of the section
        int found = -1;
        for (int i = s + 1; i < lines.size(); ++i) {
            const QString line = text::fromGbk(lines[i]);
            if (!sectionName(line).isNull())
                break;
            if (!text::trimmed(line).isEmpty())
                lastContent = i;
            QString k, old;
            if (splitKey(line, &k, &old) && sameName(k, wanted)) {
                found = i;
                break;
            }
        }
        if (found >= 0) {
            // Keep the key as the file spells it.
            const QString line = text::fromGbk(lines[found]);
            const QString k = text::trimmed(line.left(line.indexOf(QLatin1Char('='))));
            lines[found] = text::toGbk(k + QLatin1Char('=') + v);
        } else {
            lines.insert(lastContent + 1, entry);
        }
    }

    QByteArray data;
    for (const QByteArray& l : lines) {
        data += l;
        data += "\r\n";
    }
    // A new file is the owner's alone, whatever the umask; an existing
    // one keeps its permissions.
    const bool fresh = !QFileInfo::exists(path_);
    const mode_t mask = fresh ? ::umask(077) : 0;
    QSaveFile f(path_);
    const bool opened = f.open(QIODevice::WriteOnly);
    if (fresh) ::umask(mask);
    if (!opened)
        return false;
    if (f.write(data) != data.size()) {
        f.cancelWriting();
        return false;
    }
    const bool ok = f.commit();
    if (ok && fresh) QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return ok;
}

} // namespace ini
