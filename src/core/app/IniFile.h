#pragma once

#include <QHash>
#include <QString>

// Read-only view of an INI settings file, read once when constructed.
//
// Written here rather than on inih or QSettings because the file's rules are
// not theirs: section and key names match without regard to case, a value is
// trimmed and loses one pair of enclosing quotes, is cut at 2047 characters,
// nothing after the value is a comment, and integers may be written in decimal
// or in hexadecimal with a "0x", "0X" or "$" prefix. QSettings treats keys
// case-sensitively and unescapes values; inih keeps inline comments and cuts
// lines at its compile-time limit.
class IniFile
{
public:
    static constexpr int MaxValueLength = 2047;

    IniFile() = default;
    explicit IniFile(const QString& fileName);
    // The settings of a file's bytes, as the constructor reads them.
    static IniFile fromBytes(const QByteArray& bytes);

    bool exists() const { return m_exists; }

    // The value of the first matching key of the first matching section, or
    // the default when the file, the section or the key is missing.
    QString readString(const QString& section, const QString& key, const QString& def) const;
    // The value as an integer; an empty, missing or non-numeric value gives def.
    int readInteger(const QString& section, const QString& key, int def) const;
    // The same, held to lowest..highest: a value outside gives def.
    int readInteger(const QString& section, const QString& key, int def, int lowest,
                    int highest) const;

    // Integer conversion of a value as the file's rules allow: an optional
    // sign, then decimal digits, or hex digits after "0x", "0X" or "$".
    static bool parseInteger(const QString& text, int& value);

private:
    void parse(const QByteArray& bytes);
    static QString entryKey(const QString& section, const QString& key);

    QHash<QString, QString> m_values;
    bool m_exists = false;
};
