/*
 * Tests LineLayout's placement of a lesson line's Pinyin, characters, tool buttons, English row
 * and ruling lines, and how layoutLesson stacks lines into a panel. Params give start left, line
 * space, word space, paragraph space and the Chinese-driven flag. arrangeLine widens the width it
 * is passed when a line needs more.
 */
#include "lessons/LineLayout.h"

#include <QTest>

using namespace LineLayout;

namespace {

// Builds line sizes in which every label shares one height, 16 unless given.
LineSizes line(QList<int> spellWidths, QList<int> chineseWidths, int englishWidth, int height = 16)
{
    LineSizes s;
    for (int w : spellWidths)
        s.spell.append(QSize(w, height));
    for (int w : chineseWidths)
        s.chinese.append(QSize(w, height));
    s.english = QSize(englishWidth, height);
    return s;
}

} // namespace

class TestLineLayout : public QObject
{
    Q_OBJECT

private slots:
    // 你_好 over nǐ hǎo: StartLeft 20, StartTop 45, WordSpace 5, LineSpace 10,
    // ParaSpace 15, labels 16 high, nǐ 14 wide, hǎo 22, characters 16.
    void workedExample()
    {
        const Params p{20, 10, 5, 15, false};
        const LessonGeometry lesson = layoutLesson(p, 45, {line({14, 22}, {16, 16}, 60)}, 820, 0);
        const LineGeometry& g = lesson.lines[0];
        // Each column is as wide as its wider label, and the narrower label is centred. nǐ sits at
        // 20 + (16 − 14) / 2 = 21. The next column starts at 20 + 16 + 5 = 41, and 好 sits at 41 +
        // (22 − 16) / 2 = 44.
        QCOMPARE(g.spell[0], QPoint(21, 45));
        // The character row starts one label height plus LineSpace below the Pinyin: 45 + 16 + 10
        // = 71. The English row follows the same way at 71 + 16 + 10 = 97.
        QCOMPARE(g.chinese[0], QPoint(20, 71));
        QCOMPARE(g.spell[1], QPoint(41, 45));
        QCOMPARE(g.chinese[1], QPoint(44, 71));
        // Compare follows Record: the five tools before it keep their places.
        const int lefts[] = {65, 83, 101, 119, 138, 156};
        for (int i = 0; i < ToolCount; ++i)
            QCOMPARE(g.tools[i], QPoint(lefts[i], 71));
        QCOMPARE(g.english, QPoint(20, 97));
        // The first two rules sit at 45 + 16 + 1 = 62 and 62 + 16 + 10 + 1 = 89.
        QCOMPARE(g.rules.top[0], 62);
        QCOMPARE(g.rules.top[1], 89);
        QCOMPARE(g.rules.top[2], 117);
        QCOMPARE(g.rules.left, 20);
        // The rules span the panel less StartLeft on both sides: 820 − 2 × 20 = 780.
        QCOMPARE(g.rules.width, 780);
        QCOMPARE(g.neededWidth, 179);
        QCOMPARE(g.rules.bottom, 119);
        QCOMPARE(lesson.panelWidth, 820);
        // The panel height is the last rule plus 50: 117 + 50 = 167.
        QCOMPARE(lesson.panelHeight, 167);
    }

    void linesStackAndThePanelWidens()
    {
        const Params p{20, 10, 5, 15, false};
        // The second line's English needs 20 + 1000 + 5: the panel becomes that + 20.
        const LessonGeometry lesson = layoutLesson(
            p, 45, {line({14, 22}, {16, 16}, 60), line({14}, {16}, 1000), line({14}, {16}, 10)},
            820, 0);
        // The second line starts ParaSpace below the first line's bottom rule: 119 + 15 = 134.
        QCOMPARE(lesson.lines[1].top, 134);
        QCOMPARE(lesson.panelWidth, 1045);
        for (const LineGeometry& g : lesson.lines)
            QCOMPARE(g.rules.width, 1005); // every line's rules reach the final width
        QCOMPARE(lesson.panelHeight, lesson.lines[2].rules.top[2] + 50);
        QCOMPARE(lesson.lines[2].top, lesson.lines[1].rules.bottom + 15);
    }

    void chineseDrivenArrangement()
    {
        const Params p{20, 10, 5, 15, true};
        // Chinese labels 20 high, Pinyin 12 high.
        LineSizes s;
        s.spell = {QSize(14, 12), QSize(22, 12)};
        s.chinese = {QSize(20, 20), QSize(20, 20)};
        s.english = QSize(50, 12);
        int width = 820;
        const LineGeometry g = arrangeLine(p, 45, s, width);
        QCOMPARE(g.chinese[0], QPoint(20, 45 + 20 + 10));
        QCOMPARE(g.spell[0], QPoint(23, 45));
        QCOMPARE(g.rowHeight, 20);
        // Tool buttons are bottom-aligned with the 20-high character row and start one word space
        // after the last character.
        QCOMPARE(g.tools[0], QPoint(g.chinese[1].x() + 20 + 5, 75 + 20 - ButtonHeight)); // no drop
        QCOMPARE(g.english, QPoint(20, 45 + 2 * (20 + 10)));
        // Only widening: a narrow line leaves a wide panel as it is.
        int wide = 2000;
        arrangeLine(p, 45, s, wide);
        QCOMPARE(wide, 2000);
    }

    // Pinyin 14 high, Chinese 27: the English row and the rules stay clear
    // of the characters in both arrangements.
    void rowsOfDifferentHeightsDoNotOverlap_data()
    {
        QTest::addColumn<bool>("chineseDriven");
        QTest::newRow("spell-driven") << false;
        QTest::newRow("chinese-driven") << true;
    }

    void rowsOfDifferentHeightsDoNotOverlap()
    {
        QFETCH(bool, chineseDriven);
        const Params p{20, 10, 5, 15, chineseDriven};
        LineSizes s;
        s.spell = {QSize(14, 14), QSize(22, 14), QSize(8, 14)};
        s.chinese = {QSize(27, 27), QSize(27, 27), QSize(27, 27)};
        s.english = QSize(80, 16);
        int width = 820;
        const LineGeometry g = arrangeLine(p, 45, s, width);
        const int chineseTop = g.chinese[0].y();
        const int chineseBottom = chineseTop + 27;
        QVERIFY(g.rules.top[0] > 45 + 14 && g.rules.top[0] < chineseTop);
        QVERIFY(g.rules.top[1] > chineseBottom && g.rules.top[1] < g.english.y());
        QCOMPARE(g.english.y(), chineseBottom + 10);
        QVERIFY(g.rules.top[2] > g.english.y() + 16);
    }

    void singleTokenAndBlankLines()
    {
        const Params p{20, 10, 5, 15, false};
        int width = 820;
        const LineGeometry one = arrangeLine(p, 45, line({30}, {16}, 40, 18), width);
        QCOMPARE(one.rules.top[0], 45 + 18 + 1); // heights from its one label
        QCOMPARE(one.rules.top[1], 64 + 18 + 10 + 1);

        // A line with no labels uses a row height of 24 and starts its tools at StartLeft.
        const LineGeometry blank = arrangeLine(p, 45, line({}, {}, 40), width);
        QCOMPARE(blank.tools[0].x(), 20);
        QCOMPARE(blank.tools[0].y(), 45 + 24 + 10 + 24 - ButtonHeight);
        QCOMPARE(blank.english, QPoint(20, 45 + 2 * (24 + 10)));
        QCOMPARE(blank.rules.top[0], 45 + 24 + 1);
    }
};

QTEST_GUILESS_MAIN(TestLineLayout)
#include "tst_linelayout.moc"
