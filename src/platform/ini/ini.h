// A Windows INI file in code page 936 beside the program. Reads never
// fail (a missing file or key gives the default); writes go to disk at
// once and keep every other line as it was.
#pragma once

#include <QString>

namespace ini {

class IniFile {
public:
    explicit IniFile(const QString& path);

    // Section and key names are matched case-insensitively; the value is
    // trimmed of surrounding blanks, inner blanks stay.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // For the program's own settings, which may be written by hand in
    // UTF-8: the line is read as UTF-8 when its bytes are valid UTF-8,
    // else in code page 936.
    QString readStringUtf8OrGbk(const QString& section, const QString& key, const QString& def) const;
    // Replaces the key's value, or adds the key (and the section) when
    // absent; creates the file (owner-only) when absent. Lines end in CRLF. Returns
    // false when the file cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);

    const QString& path() const { return path_; }

private:
    QString read(const QString& section, const QString& key, const QString& def, bool utf8WhenValid) const;
    QString path_;
};

} // namespace ini
