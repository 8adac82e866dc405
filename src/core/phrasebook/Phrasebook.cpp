#include "phrasebook/Phrasebook.h"

#include "content/CoursePaths.h"

#include <algorithm>
#include <cmath>

namespace Phrasebook {

const QStringList& letters()
{
    static const QStringList list = {
        QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d"),
        QStringLiteral("e"), QStringLiteral("f"), QStringLiteral("g"), QStringLiteral("h"),
        QStringLiteral("j"), QStringLiteral("k"), QStringLiteral("l"), QStringLiteral("m"),
        QStringLiteral("n"), QStringLiteral("o"), QStringLiteral("p"), QStringLiteral("q"),
        QStringLiteral("r"), QStringLiteral("s"), QStringLiteral("t"), QStringLiteral("w"),
        QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    return list;
}

QString spellColumn(Mode mode)
{
    return mode == Mode::Phrases ? QStringLiteral("SSpell") : QStringLiteral("WSpell");
}

SqlQuery letterCondition(const QString& column, const QString& letter)
{
    QStringList firsts{letter};
    if (letter == u"a")
        firsts << QStringLiteral("ā") << QStringLiteral("á") << QStringLiteral("ǎ")
               << QStringLiteral("à");
    else if (letter == u"e")
        firsts << QStringLiteral("ē") << QStringLiteral("é") << QStringLiteral("ě")
               << QStringLiteral("è");
    else if (letter == u"o")
        firsts << QStringLiteral("ō") << QStringLiteral("ó") << QStringLiteral("ǒ")
               << QStringLiteral("ò");

    // The connection compares text by its case-folded characters, so every
    // text that begins with a letter in any case lies between the folded
    // letter and the character after it. The "like" decides; the range only
    // lets the column's index skip the rows of other letters.
    SqlQuery condition;
    QStringList terms;
    for (const QString& first : std::as_const(firsts)) {
        const QString folded = first.toCaseFolded();
        const QString after(QChar(char16_t(folded.front().unicode() + 1)));
        terms << QStringLiteral("(%1 >= ? and %1 < ? and %1 like ?)").arg(column);
        condition.params << folded << after << first + u'%';
    }
    condition.text = terms.join(QStringLiteral(" or "));
    return condition;
}

ColumnWidths columnWidths(int gridWidth)
{
    // nearbyint rounds in the default mode, to nearest with halves to even.
    const int first = int(std::nearbyint((gridWidth - 30) * 0.3));
    return {first, gridWidth - first - 60};
}

QString phraseNumber(const QString& sno, qint64 id)
{
    const QString number = sno.trimmed();
    const bool plain =
        !number.isEmpty() &&
        std::all_of(number.cbegin(), number.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    return plain ? number : QString::number(id);
}

QString SlangRecordingPath(const QString& number)
{
    return CoursePaths::phraseRecording(number);
}

QString blankedSentence(const QString& sentence, const QString& phrase)
{
    if (phrase.isEmpty())
        return sentence;
    return QString(sentence).replace(phrase, blank(), Qt::CaseInsensitive);
}

} // namespace Phrasebook
