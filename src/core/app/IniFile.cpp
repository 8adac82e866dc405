/*
 * Parses a settings file's bytes once into a hash keyed by case-folded section and key, which the
 * read methods look up. The constructor and fromBytes share parse and differ only in where the
 * bytes come from; a file that cannot be opened leaves the hash empty and exists() false. Integers
 * are converted by hand so that hexadecimal values can fill all 32 bits.
 */
#include "app/IniFile.h"

#include <limits>
#include <QFile>
#include <QStringDecoder>

namespace {

QString unquoted(QString value)
{
    value = value.trimmed();
    if (value.size() >= 2) {
        const QChar first = value.front();
        // Only a matching pair is removed: "a' and a lone quote stay as they are; the cut to
        // MaxValueLength comes after unquoting.
        if ((first == u'"' || first == u'\'') && value.back() == first)
            value = value.mid(1, value.size() - 2);
    }
    return value.left(IniFile::MaxValueLength);
}

} // namespace

IniFile::IniFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    m_exists = true;
    parse(file.readAll());
}

IniFile IniFile::fromBytes(const QByteArray& bytes)
{
    IniFile ini;
    ini.m_exists = true;
    ini.parse(bytes);
    return ini;
}

void IniFile::parse(const QByteArray& bytes)
{
    // Settings files are UTF-8; a legacy 8-bit file still yields its ASCII keys.
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    QString section;
    // Split on LF only; the CR of a CRLF line goes with trimmed().
    const auto lines = QStringView(text).split(u'\n');
    for (QStringView raw : lines) {
        const QStringView line = raw.trimmed();
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            // A header without a closing bracket takes the rest of the line: "[Main" names the
            // section Main.
            section = (close < 0 ? line.mid(1) : line.mid(1, close - 1)).trimmed().toString();
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // A line with no '=' or with an empty key (one starting with '=') is skipped.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        const QString id = entryKey(section, key);
        // The first occurrence wins, also across repeated sections of one name.
        if (!m_values.contains(id))
            m_values.insert(id, unquoted(line.mid(eq + 1).toString()));
    }
}

QString IniFile::entryKey(const QString& section, const QString& key)
{
    // The separator character keeps section "a" with key "bc" apart from section "ab" with key
    // "c".
    return section.toCaseFolded() + u'\x1f' + key.toCaseFolded();
}

QString IniFile::readString(const QString& section, const QString& key, const QString& def) const
{
    const auto it = m_values.constFind(entryKey(section, key));
    return it == m_values.cend() ? def : *it;
}

int IniFile::readInteger(const QString& section, const QString& key, int def) const
{
    int value = 0;
    return parseInteger(readString(section, key, QString()), value) ? value : def;
}

int IniFile::readInteger(const QString& section, const QString& key, int def, int lowest,
                         int highest) const
{
    const int value = readInteger(section, key, def);
    return value < lowest || value > highest ? def : value;
}

bool IniFile::parseInteger(const QString& text, int& value)
{
    QStringView s = QStringView(text).trimmed();
    bool negative = false;
    // The sign comes before any prefix: "-$10" gives -16, while "$-10" fails.
    if (!s.isEmpty() && (s.front() == u'-' || s.front() == u'+')) {
        negative = s.front() == u'-';
        s = s.mid(1);
    }
    int base = 10;
    if (s.startsWith(u'$')) {
        base = 16;
        s = s.mid(1);
    } else if (s.startsWith(u"0x") || s.startsWith(u"0X")) {
        base = 16;
        s = s.mid(2);
    }
    if (s.isEmpty())
        return false;

    qint64 magnitude = 0;
    for (QChar c : s) {
        const char16_t u = c.toLower().unicode();
        const int digit = (u >= u'0' && u <= u'9')                 ? u - u'0'
                          : (base == 16 && u >= u'a' && u <= u'f') ? u - u'a' + 10
                                                                   : -1;
        if (digit < 0 || digit >= base)
            return false;
        magnitude = magnitude * base + digit;
        // Stopping once past the 32-bit unsigned range keeps the qint64 from overflowing:
        // "4294967296" fails.
        if (magnitude > qint64(std::numeric_limits<quint32>::max()))
            return false;
    }
    // Hexadecimal values may use all 32 bits (colours such as $00FFFFFF and
    // masks such as $FFFFFFFF); decimal ones must fit a signed integer.
    qint64 signedValue = negative ? -magnitude : magnitude;
    // $FFFFFFFF becomes 4294967295 - 4294967296 = -1 and $80000000 the int minimum; decimal
    // 3000000000 fails the range check below.
    if (base == 16 && !negative && magnitude > std::numeric_limits<int>::max())
        signedValue = magnitude - (qint64(1) << 32);
    if (signedValue < std::numeric_limits<int>::min() ||
        signedValue > std::numeric_limits<int>::max())
        return false;
    value = int(signedValue);
    return true;
}
