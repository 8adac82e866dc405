/*
 * Checks how the translation exercise picks a word to ask from a lesson's lines. isPunctuation
 * decides which words are only marks. pickWord draws line and word positions from a
 * RandomGenerator, skips marks, asks the supplied vocabulary predicate about each candidate, and
 * returns an empty result when no attempt succeeds. Each test reseeds the generator with
 * startFrom, so every seed gives a repeatable pick.
 */
#include "app/RandomGenerator.h"
#include "exercises/WordChoice.h"

#include <QSet>
#include <QTest>

// Which word of the lesson the translation exercise asks for.
class TestWordChoice : public QObject
{
    Q_OBJECT

private slots:
    void punctuationWords_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<bool>("punctuation");
        QTest::newRow("full stop") << QStringLiteral("。") << true;
        // The expected results fit a word that must appear as one unbroken piece of the listed
        // marks: ？， occurs in the list, while the reversed ，？ does not.
        QTest::newRow("run in the list's order") << QStringLiteral("？，") << true;
        QTest::newRow("the whole list") << QStringLiteral("。；‘？，·～！“：’、") << true;
        QTest::newRow("run out of order") << QStringLiteral("，？") << false;
        QTest::newRow("mark and character") << QStringLiteral("好！") << false;
        QTest::newRow("right double quotation mark is not listed") << QStringLiteral("”") << false;
        QTest::newRow("ASCII comma") << QStringLiteral(",") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("word") << QStringLiteral("你好") << false;
    }

    void punctuationWords()
    {
        QFETCH(QString, word);
        QTEST(WordChoice::isPunctuation(word), "punctuation");
    }

    void aPunctuationWordIsNeverAsked()
    {
        // Only 你好 is not a mark. The lone 。, the run ？， and the ！ beside 你好 must all be skipped,
        // and the empty last line offers nothing to pick.
        const QList<QStringList> lines = {{QStringLiteral("。")},
                                          {QStringLiteral("？，")},
                                          {QStringLiteral("你好"), QStringLiteral("！")},
                                          {}};
        RandomGenerator random;
        QSet<int> answers;
        for (quint32 s = 1; s <= 100; ++s) {
            random.startFrom(s);
            const auto pick =
                WordChoice::pickWord(lines, random, [](const QString&) { return true; });
            // A seed whose attempts draw only marks or the empty line gives no pick and is
            // skipped.
            if (!pick)
                continue;
            QCOMPARE(pick->text, QStringLiteral("你好"));
            QCOMPARE(lines[pick->line][pick->word], pick->text);
            answers.insert(pick->answer);
        }
        // Across the 100 seeds, the pick's answer must reach each of 0 to 3 and nothing else.
        QCOMPARE(answers, QSet<int>({0, 1, 2, 3}));
    }

    void elevenAttemptsAtMost_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<int>("firstAttempt");
        QTest::addColumn<int>("lookUps");
        const QList<QStringList> words = {{QStringLiteral("我"), QStringLiteral("很")},
                                          {QStringLiteral("好")}};
        // The vocabulary refuses every word, so lookUps counts the predicate calls. Starting at
        // attempt 0 gives 11 calls, at 10 gives one, and at 11 gives none, so attempts run from
        // firstAttempt up to 10 with one look-up each.
        QTest::newRow("no word in the vocabulary") << words << 0 << 11;
        QTest::newRow("from the last attempt") << words << 10 << 1;
        QTest::newRow("past the last attempt") << words << 11 << 0;
        // With no word to draw, the predicate is never called, whatever the attempt number.
        QTest::newRow("lines without words") << QList<QStringList>{{}, {}} << 0 << 0;
        QTest::newRow("no lines") << QList<QStringList>{} << 0 << 0;
    }

    void elevenAttemptsAtMost()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(int, firstAttempt);
        QFETCH(int, lookUps);
        RandomGenerator random;
        random.startFrom(3);
        QStringList looked;
        const auto pick = WordChoice::pickWord(
            lines, random,
            [&](const QString& word) {
                looked.append(word);
                return false;
            },
            firstAttempt);
        QVERIFY(!pick);
        QCOMPARE(looked.size(), lookUps);
    }

    void theVocabularyDecides()
    {
        // Only 好 is known: whichever attempt draws it ends the search.
        const QList<QStringList> lines = {{QStringLiteral("我"), QStringLiteral("很")},
                                          {QStringLiteral("好")}};
        RandomGenerator random;
        int found = 0;
        for (quint32 s = 1; s <= 30; ++s) {
            random.startFrom(s);
            const auto pick = WordChoice::pickWord(
                lines, random, [](const QString& word) { return word == QStringLiteral("好"); });
            if (pick) {
                QCOMPARE(pick->text, QStringLiteral("好"));
                ++found;
            }
        }
        // Attempts are limited, so not every seed reaches 好, but at least one of the 30 must.
        QVERIFY(found > 0);
    }
};

QTEST_GUILESS_MAIN(TestWordChoice)
#include "tst_wordchoice.moc"
