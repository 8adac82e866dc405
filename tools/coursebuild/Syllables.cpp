/*
 * Gives the sound names of syllables: the standard syllables from SyllableCheck, each with its
 * tones, the names a text's or a course's Pinyin tokens need, and the text the synthesiser reads
 * to produce those sounds.
 */
#include "Syllables.h"

#include "audio/SyllableSound.h"
#include "lessons/PinyinText.h"
#include "SyllableCheck.h"

#include <QSet>

namespace Syllables {

QStringList standard()
{
    return SyllableCheck::syllables();
}

QStringList withTones(const QStringList& plain)
{
    QStringList list;
    list.reserve(plain.size() * 5);
    for (const QString& s : plain) {
        // Per syllable, tones 1 to 4 come first and then the bare neutral form: ma gives ma1 ma2
        // ma3 ma4 ma.
        for (char tone = '1'; tone <= '4'; ++tone)
            list.append(s + QChar::fromLatin1(tone));
        list.append(s);
    }
    return list;
}

QStringList ofText(const QString& chinese, const QString& spell)
{
    QStringList names;
    const auto tokens =
        PinyinText::tokens(spell, QStringLiteral(" "), PinyinText::plainChinese(chinese));
    for (const PinyinText::Token& t : tokens) {
        // Only a syllable can have a sound: a mark has none, whether the
        // program hides its label or shows it.
        SyllableCheck::Syllable syllable;
        // Tokens whose caption SyllableCheck cannot parse, marks and misspellings alike, get no
        // name.
        if (!SyllableCheck::parse(t.caption, &syllable).isEmpty())
            continue;
        names.append(syllableSoundName(t.caption));
    }
    return names;
}

QStringList ofCourse(const Course& course)
{
    // The set merges names repeated across lines, phrases and words, and the sort gives a fixed
    // order.
    QSet<QString> set;
    const auto add = [&set](const QStringList& names) {
        for (const QString& n : names)
            set.insert(n);
    };
    for (const CourseLesson& l : course.lessons) {
        for (const CourseLine& line : l.lines)
            add(ofText(line.chinese, line.spell));
    }
    for (const CoursePhrase& p : course.phrases)
        add(ofText(p.chinese, p.spell));
    for (const CourseWord& w : course.words)
        add(ofText(w.chinese, w.spell));
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

QString speechText(const QStringList& soundNames)
{
    QStringList parts;
    parts.reserve(soundNames.size());
    for (QString s : soundNames) {
        // ü becomes v and a name without a final digit gets 5: "lü" gives "lv5", "ma" gives "ma5",
        // and "hao3" stays unchanged.
        s.replace(QChar(0x00FC), u'v'); // ü
        if (!s.isEmpty() && !s.back().isDigit())
            s += u'5';
        parts.append(s);
    }
    return parts.join(u' ');
}

} // namespace Syllables
