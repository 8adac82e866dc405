/*
 * Turns a Pinyin line and its Chinese text into labelled Syllable records, and turns label sizes
 * into positions in wrapping rows. The two functions share nothing but kGap and hold no state.
 */
#include "phrasebook/StripLayout.h"

#include "lessons/PinyinText.h"

namespace StripLayout {

namespace {

constexpr int kGap = 5;

} // namespace

QList<Syllable> pair(const QString& pinyin, const QString& chinese)
{
    const QStringList chars = PinyinText::characters(PinyinText::trimmed(chinese));
    qsizetype i = 0; // the next character
    // Hands out the characters in order and gives an empty string once they run out, so a syllable
    // past the end of chinese gets no character.
    const auto character = [&] {
        const QString c = i < chars.size() ? chars[i] : QString();
        ++i;
        return c;
    };

    QList<Syllable> out;
    QString rest = PinyinText::trimmed(pinyin);
    while (!rest.isEmpty()) {
        const qsizetype blank = rest.indexOf(u' ');
        QString syllable = PinyinText::trimmed(blank < 0 ? rest : rest.left(blank));
        rest = blank < 0 ? QString() : PinyinText::trimmed(rest.mid(blank + 1));

        Syllable s;
        s.chinese = character();
        // For example, "zhèr2" is chopped to "zhèr" and its label takes the next two characters.
        if (syllable.size() > 1 && syllable.endsWith(u'2')) {
            syllable.chop(1);
            s.chinese += character();
        }
        s.hint = syllable;
        // An ASCII mark gets no spell line and, with no character left, shows itself as the second
        // line.
        if (PinyinText::isAsciiMark(syllable)) {
            if (s.chinese.isEmpty())
                s.chinese = syllable;
        } else {
            s.spell = PinyinText::asciiLower(syllable);
        }
        out.append(s);
    }
    return out;
}

QList<QPoint> place(const QList<QSize>& sizes, int left, int top, int panelWidth)
{
    QList<QPoint> out;
    out.reserve(sizes.size());
    int x = left;
    int y = top;
    int rowHeight = 0;
    for (const QSize& size : sizes) {
        // The check x > left keeps an over-wide label on the row it begins. With left 10 and
        // panelWidth 100, labels 50 and 40 wide go to x 10 and 65. The second one's right edge,
        // 105, passes 100, so it moves to x 10 on the next row.
        if (x > left && x + size.width() > panelWidth) {
            x = left;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        out.append(QPoint(x, y));
        rowHeight = qMax(rowHeight, size.height());
        x += size.width() + kGap;
    }
    return out;
}

} // namespace StripLayout
