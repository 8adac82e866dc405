/*
 * Checks the two helpers behind a syllable strip. StripLayout::pair splits a pinyin line at blanks
 * and matches each syllable with its characters. StripLayout::place flows label sizes into rows
 * within a width. Each _data slot fills rows of inputs and expected results, and the slot of the
 * same name fetches one row, runs the helper on it and compares.
 */
#include "phrasebook/StripLayout.h"

#include <QRect>
#include <QTest>

// A syllable strip's labels: what each one says and plays, and where it goes.
class TestStripLayout : public QObject
{
    Q_OBJECT

private slots:
    void syllablesOverCharacters_data()
    {
        QTest::addColumn<QString>("pinyin");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("hints");
        // Going by the expected captions, a caption is the spelling, then \n\r, then the
        // characters. A mark such as "," gets an empty spelling but still takes one character.
        QTest::newRow("a mark shows only its character")
            << QStringLiteral("Nǐ hǎo ,") << QStringLiteral("你好，")
            << QStringList{QStringLiteral("nǐ\n\r你"), QStringLiteral("hǎo\n\r好"),
                           QStringLiteral("\n\r，")}
            << QStringList{QStringLiteral("Nǐ"), QStringLiteral("hǎo"), QStringLiteral(",")};
        // A 2 after a syllable is dropped from both spelling and hint and makes it take two
        // characters, so nǎr2 takes 哪儿 and ma is left with 吗.
        QTest::newRow("suffix 2 covers two characters")
            << QStringLiteral("nǎr2 ma") << QStringLiteral("哪儿吗")
            << QStringList{QStringLiteral("nǎr\n\r哪儿"), QStringLiteral("ma\n\r吗")}
            << QStringList{QStringLiteral("nǎr"), QStringLiteral("ma")};
        // A 2 standing alone is not a count suffix: it is spelled as written and takes one
        // character.
        QTest::newRow("a lone 2 is a syllable")
            << QStringLiteral("2 hào") << QStringLiteral("二号")
            << QStringList{QStringLiteral("2\n\r二"), QStringLiteral("hào\n\r号")}
            << QStringList{QStringLiteral("2"), QStringLiteral("hào")};
        // Any other digit stays in the spelling and the syllable takes just one character.
        QTest::newRow("another digit stays and covers one")
            << QStringLiteral("ma3 ma") << QStringLiteral("马吗")
            << QStringList{QStringLiteral("ma3\n\r马"), QStringLiteral("ma\n\r吗")}
            << QStringList{QStringLiteral("ma3"), QStringLiteral("ma")};
        // Spelling lowers only the ASCII letters A to Z, so Ā stays capital, while the hint keeps
        // the syllable exactly as written.
        QTest::newRow("only A to Z are lowered")
            << QStringLiteral("WANG Āyí") << QStringLiteral("王阿")
            << QStringList{QStringLiteral("wang\n\r王"), QStringLiteral("Āyí\n\r阿")}
            << QStringList{QStringLiteral("WANG"), QStringLiteral("Āyí")};
        QTest::newRow("no blank: one label")
            << QStringLiteral("hǎo") << QStringLiteral("好")
            << QStringList{QStringLiteral("hǎo\n\r好")} << QStringList{QStringLiteral("hǎo")};
        // Leading, trailing and repeated blanks must not produce empty syllables.
        QTest::newRow("runs of blanks and a leading blank")
            << QStringLiteral("  nǐ   hǎo ") << QStringLiteral("你好")
            << QStringList{QStringLiteral("nǐ\n\r你"), QStringLiteral("hǎo\n\r好")}
            << QStringList{QStringLiteral("nǐ"), QStringLiteral("hǎo")};
        // Once the characters run out, later syllables get an empty character part.
        QTest::newRow("more syllables than characters")
            << QStringLiteral("nǐ hǎo ma ?") << QStringLiteral("你好")
            << QStringList{QStringLiteral("nǐ\n\r你"), QStringLiteral("hǎo\n\r好"),
                           QStringLiteral("ma\n\r"), QStringLiteral("\n\r?")}
            << QStringList{QStringLiteral("nǐ"), QStringLiteral("hǎo"), QStringLiteral("ma"),
                           QStringLiteral("?")};
        // An empty line gives no labels, even when there are characters to pair.
        QTest::newRow("empty") << QString() << QStringLiteral("你") << QStringList{}
                               << QStringList{};
        QTest::newRow("blank") << QStringLiteral("   ") << QString() << QStringList{}
                               << QStringList{};
    }

    void syllablesOverCharacters()
    {
        QFETCH(QString, pinyin);
        QFETCH(QString, chinese);
        QStringList captions;
        QStringList hints;
        for (const StripLayout::Syllable& s : StripLayout::pair(pinyin, chinese)) {
            captions.append(s.caption());
            hints.append(s.hint);
            // No label may have both an empty spelling and no characters.
            QVERIFY(!(s.spell + s.chinese).isEmpty());
        }
        QTEST(captions, "captions");
        QTEST(hints, "hints");
    }

    void labelsRunInRows_data()
    {
        QTest::addColumn<QList<QSize>>("sizes");
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<QPoint>>("positions");
        // With 40 by 40 labels the expected points show a 5-pixel gap: each x is 45 past the last,
        // and the next row starts 45 lower.
        const QSize s(40, 40);
        QTest::newRow("one row") << QList<QSize>{s, s, s} << 821
                                 << QList<QPoint>{{32, 8}, {77, 8}, {122, 8}};
        // At width 150 the third label would end at 122+40=162, past 150, so it wraps to x 32, y
        // 8+45=53.
        QTest::newRow("the first that does not fit starts the second row")
            << QList<QSize>{s, s, s, s} << 150
            << QList<QPoint>{{32, 8}, {77, 8}, {32, 53}, {77, 53}};
        // At width 130 a second label still fits (77+40=117, at most 130), so each row holds two
        // and the fifth lands at y 98.
        QTest::newRow("a third row lies below the second")
            << QList<QSize>{s, s, s, s, s} << 130
            << QList<QPoint>{{32, 8}, {77, 8}, {32, 53}, {77, 53}, {32, 98}};
        // A label that is first in its row is not pushed down, even when it alone is wider than
        // the panel.
        QTest::newRow("a label wider than the panel keeps its row")
            << QList<QSize>{{200, 40}, s} << 150 << QList<QPoint>{{32, 8}, {32, 53}};
        // A row is as tall as its tallest label, so the next row starts at 8+60+5=73.
        QTest::newRow("the next row clears the tallest label")
            << QList<QSize>{s, {40, 60}, s} << 150 << QList<QPoint>{{32, 8}, {77, 8}, {32, 73}};
    }

    void labelsRunInRows()
    {
        QFETCH(QList<QSize>, sizes);
        QFETCH(int, width);
        QFETCH(QList<QPoint>, positions);
        // 32 and 8 are the left and top offsets where the first row begins.
        const QList<QPoint> got = StripLayout::place(sizes, 32, 8, width);
        QCOMPARE(got, positions);
        // Besides the exact points, no two placed rectangles may overlap.
        for (int i = 0; i < got.size(); ++i) {
            for (int j = 0; j < i; ++j)
                QVERIFY(!QRect(got[i], sizes[i]).intersects(QRect(got[j], sizes[j])));
        }
    }
};

QTEST_GUILESS_MAIN(TestStripLayout)
#include "tst_striplayout.moc"
