/*
 * Loads a table of characters and their numbered readings, and checks a LineToken against it.
 * check parses the syllable with SyllableCheck, then tests how many characters the token covers,
 * the fixed citation tones of 一 and 不, and finally whether the reading is one the character has.
 * The first failure is returned as text. dictionary() builds the table once from a Qt resource,
 * and tokenCheck() wraps check() in a callable that keeps a pointer to the table.
 */
#include "Readings.h"

#include "app/AppError.h"
#include "SyllableCheck.h"

#include <QFile>

namespace {

const QChar Er = QChar(0x513F); // 儿

// Characters whose tone changes in speech are written in their citation tone.
struct Citation
{
    QChar character;
    const char* reading;
    const char* written;
};
// Each entry holds the only numbered reading accepted for the character and the spelling the
// message suggests.
const Citation Citations[] = {
    {QChar(0x4E00), "yi1", "yī"}, // 一
    {QChar(0x4E0D), "bu4", "bù"}, // 不
};

} // namespace

const Readings& Readings::dictionary()
{
    // A function-local static is built once, with thread-safe initialisation. If the lambda
    // throws, the static stays uninitialised, so the next call tries to load again.
    static const Readings table = [] {
        QFile file(QStringLiteral(":/readings/readings.txt"));
        if (!file.open(QIODevice::ReadOnly))
            throw AppError(QStringLiteral("The builder has no character readings table"));
        return fromText(QString::fromUtf8(file.readAll()));
    }();
    return table;
}

Readings Readings::fromText(const QString& text)
{
    Readings r;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        const QStringView t = line.trimmed();
        if (t.isEmpty() || t.startsWith(u'#'))
            continue;
        // The first field is the character and the rest are its readings. A line with only the
        // character maps to an empty list, which check reports as having no reading. A repeated
        // character replaces the earlier line.
        const QList<QStringView> fields = t.split(u' ', Qt::SkipEmptyParts);
        QStringList readings;
        for (qsizetype i = 1; i < fields.size(); ++i)
            readings.append(fields[i].toString());
        r.m_readings.insert(fields[0].toString(), readings);
    }
    return r;
}

QString Readings::check(const LineToken& token) const
{
    SyllableCheck::Syllable s;
    const QString problem = SyllableCheck::parse(token.syllable, &s);
    if (!problem.isEmpty())
        return problem;
    // A token whose text ran out covers nothing, so only its spelling is checked.
    if (token.characters.isEmpty())
        return {};

    // A token stands over one character, or as erhua over a character and
    // its 儿 (in the vocabulary the 儿 may have no token of its own).
    const QString character = token.characters.left(1);
    // For diǎnr2 over 点儿 the characters are two with 儿 second and s.erhua set, and only 点 is
    // looked up, as "dian3".
    const bool erhuaPair = token.characters.size() == 2 && token.characters[1] == Er;
    if (erhuaPair && !s.erhua)
        return QStringLiteral("stands over %1 but does not end in the erhua r")
            .arg(token.characters);
    if (token.characters.size() > 1 && !erhuaPair) {
        return QStringLiteral("stands over %1 characters \"%2\"; a token covers several "
                              "characters only as erhua (diǎnr2 over 点儿)")
            .arg(token.characters.size())
            .arg(token.characters);
    }

    // numbered() leaves out the erhua r, so nǎr is looked up as "na3".
    const QString numbered = s.numbered();
    for (const Citation& c : Citations) {
        // For example, 一 written yí gives "yi2", which differs from "yi1", so the problem names
        // yī.
        if (character == c.character && numbered != QLatin1String(c.reading)) {
            return QStringLiteral("%1 is written %2 (citation tone, no tone change marked)")
                .arg(c.character)
                .arg(QString::fromUtf8(c.written));
        }
    }
    const QStringList readings = of(character);
    if (readings.isEmpty())
        return QStringLiteral("%1 has no reading in the dictionary").arg(character);
    if (!readings.contains(numbered)) {
        return QStringLiteral("%1 (%2) is not a reading of %3 in CC-CEDICT, which has %4")
            .arg(token.syllable, numbered, character, readings.join(QStringLiteral(", ")));
    }
    return {};
}

CourseSource::TokenCheck Readings::tokenCheck() const
{
    // Captures this, which is why the table must outlive the returned check.
    return [this](const LineToken& token) {
        return check(token);
    };
}
