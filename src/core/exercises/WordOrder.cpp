/*
 * Computes the word-ordering exercise without widgets. chooseLine draws lines until one has an
 * allowed word count. tiles pairs each word with its syllables by walking the line's tokens in
 * order. scatter places the tiles in random order in wrapping rows, layoutBoxes places the answer
 * boxes in word order further down, and isRightOrder compares the joined box words with the
 * answer. All positions are pixels derived from the constants below.
 */
#include "exercises/WordOrder.h"

#include "app/RandomGenerator.h"
#include "exercises/Choices.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"
#include "lessons/PinyinText.h"

namespace WordOrder {

namespace {

// kGap is the margin and the space between items, kRowGap the space between rows, and kTilesTop
// and kBoxesTop the y of the first tile row and the first box row.
constexpr int kGap = 10;
constexpr int kRowGap = 20;
constexpr int kTilesTop = 96;
constexpr int kBoxesTop = 230;

bool qualifies(int words, const LessonSettings& settings)
{
    return settings.ExerciseWordsMin <= words && words <= settings.ExerciseWordsMax;
}

} // namespace

LineChoice chooseLine(const QList<int>& wordCounts, const LessonSettings& settings,
                      RandomGenerator& random)
{
    const int lines = int(wordCounts.size());
    LineChoice choice;
    if (lines == 0)
        return choice;
    // qint64 keeps lines × ExerciseTimes from overflowing; for example, 40 lines × 3 allows 120
    // tests.
    const qint64 limit = qint64(lines) * settings.ExerciseTimes;
    int line = random.Random(lines);
    // attempts counts the lines tested. With 2 lines and ExerciseTimes 1, the limit is 2: both
    // tests fail, the check 3 > 2 ends the loop, and the result is tested 2, line -1.
    for (qint64 attempts = 1;; ++attempts) {
        ++choice.tested;
        if (qualifies(wordCounts[line], settings)) {
            choice.line = line;
            return choice;
        }
        line = random.Random(lines);
        if (attempts + 1 > limit)
            return choice;
    }
}

QList<Tile> tiles(const LessonLine& line)
{
    QList<Tile> out;
    out.reserve(line.Words.size());
    qsizetype k = 0; // the line's next syllable
    // k advances on every call, even past the last token, in which case the syllable is empty.
    const auto syllable = [&] {
        const QString s = k < line.tokens.size() ? line.tokens[k].caption : QString();
        ++k;
        return s;
    };
    for (const QString& word : line.Words) {
        const QStringList chars = PinyinText::characters(word);
        QString spell;
        QString chinese;
        for (qsizetype p = 0; p < chars.size(); ++p) {
            chinese += chars[p] + u' ';
            // For "哪儿", 儿 is the last of two characters and takes no syllable: chinese becomes "哪
            // 儿" and spell holds one syllable. A lone "儿" still takes its own syllable.
            const bool erhuaTail = p == chars.size() - 1 && p > 0 && chars[p] == QStringView(u"儿");
            if (!erhuaTail)
                spell += u' ' + syllable();
        }
        // This removes the leading blank added before the first syllable; the trailing blank of
        // chinese is removed the same way below.
        spell = PinyinText::trimmed(spell);
        Tile tile;
        tile.word = word;
        // A mark keeps its syllable but shows only the character.
        tile.spell = PinyinText::isAsciiMark(spell) ? QString() : spell;
        tile.chinese = PinyinText::trimmed(chinese);
        out.append(tile);
    }
    return out;
}

QList<Placed> scatter(const QList<QSize>& sizes, int panelWidth, RandomGenerator& random)
{
    QList<int> unplaced;
    for (int i = 0; i < sizes.size(); ++i)
        unplaced.append(i);
    QList<Placed> out;
    out.reserve(sizes.size());
    int left = kGap;
    int top = kTilesTop;
    while (!unplaced.isEmpty()) {
        const int tile = unplaced.takeAt(random.Random(int(unplaced.size())));
        const QSize size = sizes[tile];
        QPoint pos(left, top);
        left += size.width() + kGap;
        // The check counts a gap after the tile as well. On a 200-pixel panel at left 170, a tile
        // 50 wide makes left 230, and 240 > 200, so the tile moves to (10, top + its height + 20)
        // and left becomes 70. The new row's height comes from this tile alone.
        if (left + kGap > panelWidth) {
            pos = QPoint(kGap, top + size.height() + kRowGap);
            left = size.width() + 2 * kGap;
            top += size.height() + kRowGap;
        }
        out.append({tile, pos});
    }
    return out;
}

QList<QPoint> layoutBoxes(const QList<QSize>& sizes, int pageWidth)
{
    QList<QPoint> out;
    out.reserve(sizes.size());
    int left = kGap;
    int row = 0;
    for (const QSize& size : sizes) {
        QPoint pos(left, kBoxesTop + row);
        left += size.width() + kGap;
        // Unlike scatter, this check uses only the box's own right edge: a 60-wide box at x 150 on
        // a 200 page ends at 210 and moves to the next row.
        if (pos.x() + size.width() > pageWidth) {
            row += size.height() + kRowGap;
            pos = QPoint(kGap, kBoxesTop + row);
            left = size.width() + 2 * kGap;
        }
        out.append(pos);
    }
    return out;
}

bool isRightOrder(const QStringList& boxWords, const QString& answer)
{
    // The words are joined with no separator, so ["我", "爱"] must spell "我爱".
    return Choices::sameText(boxWords.join(QString()), answer);
}

} // namespace WordOrder
