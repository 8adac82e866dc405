/*
 * Tests the word-ordering exercise's decisions against fixed inputs. chooseLine draws lines by
 * word count under the exercise settings and reports how many it tested. tiles turns a lesson
 * line's words and Pinyin into captions. scatter places tiles in shuffled rows, and layoutBoxes
 * places the answer boxes below them. isRightOrder compares the boxes' text with the sentence.
 * Random steps are seeded with startFrom, so positions can be compared exactly.
 */
#include "app/RandomGenerator.h"
#include "exercises/WordOrder.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"

#include <algorithm>
#include <QRect>
#include <QTest>

namespace {

// ExerciseTimes 3 lets chooseLine test up to 3 × the line count before giving up, and only lines
// of 5 to 12 words qualify.
LessonSettings defaults()
{
    LessonSettings s;
    s.ExerciseTimes = 3;
    s.ExerciseWordsMin = 5;
    s.ExerciseWordsMax = 12;
    return s;
}

// Gives count copies of one tile size, for rows that only vary the panel width.
QList<QSize> sizes(int count, QSize size)
{
    return QList<QSize>(count, size);
}

} // namespace

// The word-ordering exercise's decisions: the line, the tiles' captions, where
// tiles and boxes go, and when the boxes hold the sentence.
class TestWordOrder : public QObject
{
    Q_OBJECT

private slots:
    void aLineNeedsFiveToTwelveWords_data()
    {
        QTest::addColumn<QList<int>>("wordCounts");
        QTest::addColumn<QList<int>>("takeable");
        // Only the 7-word line at index 2 may be taken, so each seed either finds it or tests 15
        // lines and returns -1.
        QTest::newRow("4 and 13 words are never taken")
            << QList<int>{4, 13, 7, 13, 4} << QList<int>{2};
        QTest::newRow("both limits count") << QList<int>{5, 12} << QList<int>{0, 1};
        QTest::newRow("none qualifies") << QList<int>{4, 4, 4} << QList<int>{};
        QTest::newRow("no lines") << QList<int>{} << QList<int>{};
    }

    void aLineNeedsFiveToTwelveWords()
    {
        QFETCH(QList<int>, wordCounts);
        QFETCH(QList<int>, takeable);
        RandomGenerator random;
        for (quint32 s = 1; s <= 50; ++s) {
            random.startFrom(s);
            const WordOrder::LineChoice choice =
                WordOrder::chooseLine(wordCounts, defaults(), random);
            // Giving up takes 3 × L tested lines; a line is taken only if it qualifies.
            if (choice.line < 0) {
                QCOMPARE(choice.tested, 3 * wordCounts.size());
            } else {
                QVERIFY(takeable.contains(choice.line));
                QVERIFY(choice.tested >= 1 && choice.tested <= 3 * wordCounts.size());
            }
            if (takeable.isEmpty())
                QCOMPARE(choice.line, -1);
            // When every line qualifies, the first one tested is taken, so tested is 1.
            if (!takeable.isEmpty() && takeable.size() == wordCounts.size())
                QCOMPARE(choice.tested, 1);
        }
    }

    void timesZeroTestsExactlyOneLine()
    {
        LessonSettings settings = defaults();
        settings.ExerciseTimes = 0;
        RandomGenerator random;
        QSet<int> lines;
        for (quint32 s = 1; s <= 50; ++s) {
            random.startFrom(s);
            const WordOrder::LineChoice choice = WordOrder::chooseLine({4, 6}, settings, random);
            QCOMPARE(choice.tested, 1);
            lines.insert(choice.line);
        }
        QCOMPARE(lines, QSet<int>({-1, 1}));
    }

    void tileCaptions_data()
    {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QStringList>("captions");
        // A caption is the lowered Pinyin, a \n\r break, then the characters it covers joined by
        // spaces. The count digit in nǎr2 lets one syllable cover 哪儿.
        QTest::newRow("哪儿 takes one syllable")
            << QStringLiteral("你_去_哪儿_？") << QStringLiteral("nǐ qù nǎr2 ？")
            << QStringList{QStringLiteral("nǐ\n\r你"), QStringLiteral("qù\n\r去"),
                           QStringLiteral("nǎr\n\r哪 儿"), QStringLiteral("？\n\r？")};
        QTest::newRow("儿 alone takes one")
            << QStringLiteral("儿_来_了") << QStringLiteral("ér lái le")
            << QStringList{QStringLiteral("ér\n\r儿"), QStringLiteral("lái\n\r来"),
                           QStringLiteral("le\n\r了")};
        QTest::newRow("儿子 takes two")
            << QStringLiteral("我_儿子_好") << QStringLiteral("wǒ ér zi hǎo")
            << QStringList{QStringLiteral("wǒ\n\r我"), QStringLiteral("ér zi\n\r儿 子"),
                           QStringLiteral("hǎo\n\r好")};
        // The ASCII comma consumes the , token but its caption has empty Pinyin, so xiè xie still
        // lines up with 谢谢.
        QTest::newRow("an ASCII mark keeps its syllable, shows no Pinyin")
            << QStringLiteral("好_,_谢谢") << QStringLiteral("hǎo , xiè xie")
            << QStringList{QStringLiteral("hǎo\n\r好"), QStringLiteral("\n\r,"),
                           QStringLiteral("xiè xie\n\r谢 谢")};
        QTest::newRow("erhua inside a longer word")
            << QStringLiteral("一点儿_茶") << QStringLiteral("yī diǎnr2 chá")
            << QStringList{QStringLiteral("yī diǎnr\n\r一 点 儿"), QStringLiteral("chá\n\r茶")};
        // There are two tokens for three words, so the last tile gets empty Pinyin rather than
        // failing.
        QTest::newRow("syllables run out")
            << QStringLiteral("你_好_吗") << QStringLiteral("Nǐ hǎo")
            << QStringList{QStringLiteral("nǐ\n\r你"), QStringLiteral("hǎo\n\r好"),
                           QStringLiteral("\n\r吗")};
    }

    void tileCaptions()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, spell);
        QFETCH(QStringList, captions);
        LessonSettings settings;
        const LessonLine line = makeLessonLine(chinese, spell, QString(), settings);
        const QList<WordOrder::Tile> tiles = WordOrder::tiles(line);
        QStringList got;
        for (int i = 0; i < tiles.size(); ++i) {
            got.append(tiles[i].caption());
            // Each tile also carries the word it was built from, in the line's word order.
            QCOMPARE(tiles[i].word, line.Words[i]);
        }
        QCOMPARE(got, captions);
    }

    void scatteredTilesRunInRows_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("positions");
        // Tiles 40 wide start at x 10, y 96 and step 50 across, since each is followed by a
        // 10-pixel gap.
        QTest::newRow("one row on the page")
            << sizes(4, {40, 30}) << 821 << QList<QPoint>{{10, 96}, {60, 96}, {110, 96}, {160, 96}};
        // A tile reaching into the last 20 pixels starts a new row.
        QTest::newRow("narrow panel wraps")
            << sizes(7, {40, 30}) << 200
            << QList<QPoint>{{10, 96},  {60, 96},   {110, 96}, {10, 146},
                             {60, 146}, {110, 146}, {10, 196}};
        // The second tile's right edge lands at 100, exactly 20 short of the width 120, and it
        // stays in the row.
        QTest::newRow("exactly at the margin stays")
            << sizes(2, {40, 30}) << 120 << QList<QPoint>{{10, 96}, {60, 96}};
        // A tile wider than the panel never fits, so even the first one starts a new row. The row
        // at 96 stays empty and rows fall 50 apart.
        QTest::newRow("tile wider than the panel")
            << sizes(2, {120, 30}) << 100 << QList<QPoint>{{10, 146}, {10, 196}};
    }

    void scatteredTilesRunInRows()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, width);
        QFETCH(QList<QPoint>, positions);
        RandomGenerator random;
        random.startFrom(11);
        const QList<WordOrder::Placed> placed = WordOrder::scatter(sizes, width, random);
        QList<QPoint> got;
        QList<int> order;
        for (const WordOrder::Placed& p : placed) {
            got.append(p.pos);
            order.append(p.tile);
        }
        // Positions come in row order, while tile holds the index of the tile put there. Sorting
        // must give 0 to n-1, so each tile is placed once.
        QCOMPARE(got, positions);
        std::sort(order.begin(), order.end());
        for (int i = 0; i < order.size(); ++i)
            QCOMPARE(order[i], i);
    }

    void tilesOfAFixtureLineNeitherOverlapNorKeepWordOrder()
    {
        // Nine tiles of one lesson line go into a 300-wide panel. Every seed must give
        // non-overlapping rectangles right of the 10-pixel margin, and the ten seeds must not all
        // give the same tile order.
        const QList<QSize> tiles = {{40, 38}, {62, 38}, {28, 38}, {90, 38}, {40, 38},
                                    {75, 38}, {33, 38}, {51, 38}, {28, 38}};
        RandomGenerator random;
        QSet<QList<int>> orders;
        for (quint32 s = 1; s <= 10; ++s) {
            random.startFrom(s);
            const QList<WordOrder::Placed> placed = WordOrder::scatter(tiles, 300, random);
            QList<int> order;
            QList<QRect> rects;
            for (const WordOrder::Placed& p : placed) {
                const QRect r(p.pos, tiles[p.tile]);
                for (const QRect& other : std::as_const(rects))
                    QVERIFY(!r.intersects(other));
                QVERIFY(r.left() >= 10);
                rects.append(r);
                order.append(p.tile);
            }
            orders.insert(order);
        }
        QVERIFY(orders.size() > 1);
    }

    void boxesRunInRowsBelowTheTiles_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("positions");
        // Boxes start at x 10, y 230 with 10-pixel gaps: 10 + 38 + 10 = 58, and 58 + 80 + 10 =
        // 148.
        QTest::newRow("one row") << QList<QSize>{{38, 38}, {80, 38}, {38, 38}} << 821
                                 << QList<QPoint>{{10, 230}, {58, 230}, {148, 230}};
        // At width 120 the 80-wide box would end at 130, so it opens the row at 280. The last box
        // would then end at 130 again, so it opens the row at 330.
        QTest::newRow("a widened box pushes the next to a new row")
            << QList<QSize>{{30, 30}, {80, 30}, {30, 30}} << 120
            << QList<QPoint>{{10, 230}, {10, 280}, {10, 330}};
        // Unlike the tiles, a box may end exactly at the panel width: 70 + 50 = 120 stays in the
        // row.
        QTest::newRow("a right edge on the page edge stays")
            << QList<QSize>{{50, 30}, {50, 30}} << 120 << QList<QPoint>{{10, 230}, {70, 230}};
        QTest::newRow("no boxes") << QList<QSize>{} << 821 << QList<QPoint>{};
    }

    void boxesRunInRowsBelowTheTiles()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, width);
        QTEST(WordOrder::layoutBoxes(sizes, width), "positions");
    }

    void theBoxesSpellTheAnswer_data()
    {
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("right");
        QTest::newRow("in order") << QStringList{QStringLiteral("你"), QStringLiteral("好吗"),
                                                 QStringLiteral("？")}
                                  << QStringLiteral("你好吗？") << true;
        QTest::newRow("out of order")
            << QStringList{QStringLiteral("好吗"), QStringLiteral("你"), QStringLiteral("？")}
            << QStringLiteral("你好吗？") << false;
        // The boxes are joined and compared with the answer. ASCII letters match in any case,
        // while the full-width pair in the next row must match exactly.
        QTest::newRow("latin letters in any case")
            << QStringList{QStringLiteral("我"), QStringLiteral("Ok")} << QStringLiteral("我OK")
            << true;
        QTest::newRow("full-width letters keep their case")
            << QStringList{QStringLiteral("ｏｋ")} << QStringLiteral("ＯＫ") << false;
        QTest::newRow("an empty box adds nothing")
            << QStringList{QStringLiteral("你"), QString(), QStringLiteral("好")}
            << QStringLiteral("你好") << true;
        // Spaces in the answer are compared too, so boxes joined without them fail.
        QTest::newRow("blanks around a separator never match")
            << QStringList{QStringLiteral("我"), QStringLiteral("好")} << QStringLiteral("我 好")
            << false;
    }

    void theBoxesSpellTheAnswer()
    {
        QFETCH(QStringList, boxes);
        QFETCH(QString, answer);
        QTEST(WordOrder::isRightOrder(boxes, answer), "right");
    }
};

QTEST_GUILESS_MAIN(TestWordOrder)
#include "tst_wordorder.moc"
