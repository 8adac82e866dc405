/*
 * Tests how multiple-choice questions are filled. The right answer's button fixes where the three
 * wrong ones go, and sameText decides which texts count as equal. PickDistractor draws a record
 * whose text differs from the target. Most tests feed PickDistractor from a QStringList through a
 * callback and seed RandomGenerator for repeatable draws. The last test uses the DataSet overload
 * on a real course and checks that the cursor is left on the record drawn.
 */
#include "app/CourseSession.h"
#include "app/RandomGenerator.h"
#include "content/Statements.h"
#include "exercises/Choices.h"
#include "FixtureCourse.h"

#include <QSet>
#include <QTest>

namespace {

// Record numbers are 1-based, so record r reads source[r - 1]. The result is the record drawn, or
// 0 when none can be.
int pick(const QStringList& source, const QString& target, RandomGenerator& random)
{
    return PickDistractor(
        int(source.size()), [&](int record) { return source.at(record - 1); }, target, random);
}

} // namespace

// Where the right answer goes among four buttons, and which records may stand
// beside it as wrong answers.
class TestChoices : public QObject
{
    Q_OBJECT

private slots:
    void distractorsFillTheOtherButtonsInTheirOrder_data()
    {
        QTest::addColumn<int>("c");
        QTest::addColumn<QList<int>>("buttons");
        // Buttons are 0 to 3. The distractors take 1, 2, 3 in order, with 0 standing in the right
        // answer's place, e.g. c = 2 gives 1, 0, 3.
        QTest::newRow("right on 1") << 0 << QList<int>{1, 2, 3};
        QTest::newRow("right on 2") << 1 << QList<int>{0, 2, 3};
        QTest::newRow("right on 3") << 2 << QList<int>{1, 0, 3};
        QTest::newRow("right on 4") << 3 << QList<int>{1, 2, 0};
    }

    void distractorsFillTheOtherButtonsInTheirOrder()
    {
        QFETCH(int, c);
        QFETCH(QList<int>, buttons);
        const std::array<int, 3> order = Choices::distractorButtons(c);
        QCOMPARE(QList<int>(order.begin(), order.end()), buttons);
        QVERIFY(!buttons.contains(c));
        // The tag differs from every button index 0 to 3.
        QVERIFY(Choices::DistractorTag > 3);
    }

    void sameTextIgnoresOnlyAsciiCase_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("ascii case") << "Thank You"
                                    << "tHANK yOU" << true;
        QTest::newRow("chinese") << QStringLiteral("谢谢") << QStringLiteral("谢谢") << true;
        // Only A–Z and a–z fold. Ä, Ā and full-width letters must match exactly.
        QTest::newRow("latin-1 case")
            << QStringLiteral("Äpfel") << QStringLiteral("äpfel") << false;
        QTest::newRow("tone-marked capital")
            << QStringLiteral("Āyí") << QStringLiteral("āyí") << false;
        QTest::newRow("full-width case")
            << QStringLiteral("ＡＢ") << QStringLiteral("ａｂ") << false;
        QTest::newRow("surrounding blank") << "thanks "
                                           << "thanks" << false;
        QTest::newRow("different lengths") << "ab"
                                           << "abc" << false;
        QTest::newRow("empty") << ""
                               << "" << true;
    }

    void sameTextIgnoresOnlyAsciiCase()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(Choices::sameText(a, b), same);
        // Both orders are checked, so the comparison must not depend on which text is the target.
        QCOMPARE(Choices::sameText(b, a), same);
    }

    void aDistractorNeverMatchesTheTarget_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QString>("target");
        // The 1-based records whose text is not sameText as the target.
        QTest::addColumn<QList<int>>("drawable");
        QTest::newRow("target in every ASCII case")
            << QStringList{"OK", "ok", "Ok", "oK", QStringLiteral("好")} << "ok" << QList<int>{5};
        QTest::newRow("blanks make a record differ")
            << QStringList{"tea", " tea", "tea "} << "TEA" << QList<int>{2, 3};
        QTest::newRow("a non-ASCII capital differs")
            << QStringList{QStringLiteral("Āyí"), QStringLiteral("āyí")} << QStringLiteral("āyí")
            << QList<int>{1};
        QTest::newRow("repeats among few others")
            << QStringList{"x", "x", "x", "y", "x", "z", "x", "x"} << "X" << QList<int>{4, 6};
    }

    void aDistractorNeverMatchesTheTarget()
    {
        QFETCH(QStringList, source);
        QFETCH(QString, target);
        QFETCH(QList<int>, drawable);
        RandomGenerator random;
        QSet<int> drawn;
        // Across 200 seeds, every draw must come from drawable.
        for (quint32 s = 1; s <= 200; ++s) {
            random.startFrom(s);
            const int record = pick(source, target, random);
            QVERIFY2(drawable.contains(record), qPrintable(QString::number(record)));
            drawn.insert(record);
        }
        // Every record that differs can be drawn.
        QCOMPARE(drawn.size(), drawable.size());
    }

    void aSourceWithoutAnotherRecordEnds_data()
    {
        QTest::addColumn<QStringList>("source");
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("record");
        QTest::newRow("one record, the target") << QStringList{"Tea"} << "tea" << 0;
        QTest::newRow("only the target in several cases")
            << QStringList{"TEA", "tea", "Tea"} << "tEa" << 0;
        QTest::newRow("empty source") << QStringList{} << "tea" << 0;
        QTest::newRow("one record, another") << QStringList{"coffee"} << "tea" << 1;
    }

    void aSourceWithoutAnotherRecordEnds()
    {
        QFETCH(QStringList, source);
        QFETCH(QString, target);
        QFETCH(int, record);
        RandomGenerator random;
        random.startFrom(7);
        QCOMPARE(pick(source, target, random), record);
    }

    void theOneOtherRecordOfALargeSourceIsFound()
    {
        // Random draws almost never hit it; the bounded search still does.
        QStringList source(5000, QStringLiteral("tea"));
        source[3217] = QStringLiteral("coffee");
        RandomGenerator random;
        for (quint32 s = 1; s <= 5; ++s) {
            random.startFrom(s);
            QCOMPARE(pick(source, QStringLiteral("TEA"), random), 3218);
        }
    }

    // Uses the fixture's default words. Every seed must return a record above 0 whose WChinese
    // differs from 谢谢, with the set left on it.
    void theDataSetStaysOnTheRecordDrawn()
    {
        FixtureCourse course;
        course.write();
        CourseSession session;
        session.open();
        DataSet& words = session.tblWords();
        words.open(session.Conn(), Sql::allWords());
        RandomGenerator random;
        for (quint32 s = 1; s <= 20; ++s) {
            random.startFrom(s);
            const int record =
                PickDistractor(words, QStringLiteral("WChinese"), QStringLiteral("谢谢"), random);
            QVERIFY(record > 0);
            QCOMPARE(words.recNo(), record);
            QVERIFY(words.text(QStringLiteral("WChinese")) != QStringLiteral("谢谢"));
        }
    }
};

QTEST_GUILESS_MAIN(TestChoices)
#include "tst_choices.moc"
