/*
 * Tests PhraseChoice::makeQuestion, which builds a phrase question from the course's phrases. A
 * question holds a target, its example with the target blanked, a number, the right answer's
 * button and three distractors. Each test writes a course of chosen phrases and opens a
 * CourseSession. It then draws questions with seeds 1 to runs, so results repeat from run to run.
 * The cases cover phrases spread over lengths, lengths no other phrase shares, a single phrase,
 * messy stored values and a course with no phrases.
 */
#include "app/CourseSession.h"
#include "exercises/Choices.h"
#include "exercises/PhraseChoice.h"
#include "FixtureCourse.h"

#include <QTest>

// The phrase exercises' question: its target, blanked example and number, and
// three distractors of the target's length however the phrases are spread.
class TestPhraseChoice : public QObject
{
    Q_OBJECT

private:
    // Pinyin and English are fixed, and the last field is left empty.
    static CoursePhrase phrase(int id, const QString& sno, const QString& chinese,
                               const QString& example = QString())
    {
        return {id,      sno,      chinese, QStringLiteral("pin yin"), QStringLiteral("english"),
                example, QString()};
    }

    // Questions drawn with seeds 1 to runs on a course of these phrases.
    static QList<PhraseChoice::Question> questions(const QList<CoursePhrase>& phrases,
                                                   int runs = 40)
    {
        FixtureCourse course;
        course.course.phrases = phrases;
        course.write();
        CourseSession session;
        session.open();
        QList<PhraseChoice::Question> out;
        for (int s = 1; s <= runs; ++s) {
            session.random().startFrom(quint32(s));
            const auto q =
                PhraseChoice::makeQuestion(session.Conn(), session.tblSLang(), session.random());
            // One missing question empties the whole list, so the callers' size checks fail
            // instead of passing on fewer questions.
            if (!q)
                return {};
            out.append(*q);
        }
        return out;
    }

private slots:
    void distractorsHaveTheTargetsLength()
    {
        // Lengths 2, 2, 3, 3, 4, 4 and 5, so every target except the five-character one has
        // exactly one partner of its length.
        const QList<CoursePhrase> phrases{
            phrase(1, QStringLiteral("1"), QStringLiteral("加油")),
            phrase(2, QStringLiteral("2"), QStringLiteral("吃醋")),
            phrase(3, QStringLiteral("3"), QStringLiteral("没关系")),
            phrase(4, QStringLiteral("4"), QStringLiteral("慢慢来")),
            phrase(5, QStringLiteral("5"), QStringLiteral("马马虎虎")),
            phrase(6, QStringLiteral("6"), QStringLiteral("一路平安")),
            // Alone in its length: it is never the target, nor anyone's distractor.
            phrase(7, QStringLiteral("7"), QStringLiteral("小菜一碟儿"))};
        const QList<PhraseChoice::Question> qs = questions(phrases);
        QCOMPARE(qs.size(), 40);
        QSet<QString> targets;
        QSet<int> answers;
        for (const PhraseChoice::Question& q : qs) {
            targets.insert(q.target);
            answers.insert(q.answer);
            QVERIFY(q.answer >= 0 && q.answer <= 3);
            QVERIFY(q.target != QStringLiteral("小菜一碟儿"));
            for (const QString& d : q.distractors) {
                QCOMPARE(d.size(), q.target.size());
                QVERIFY(!Choices::sameText(d, q.target));
            }
        }
        QVERIFY(targets.size() > 3);
        // Over 40 seeds, the right answer lands on each of the four buttons.
        QCOMPARE(answers.size(), 4);
    }

    // When no length is shared, the distractors come from the other phrases.
    void noSharedLengthStillGivesDistractors()
    {
        const QList<PhraseChoice::Question> qs =
            questions({phrase(1, QStringLiteral("1"), QStringLiteral("加油")),
                       phrase(2, QStringLiteral("2"), QStringLiteral("没关系")),
                       phrase(3, QStringLiteral("3"), QStringLiteral("马马虎虎"))},
                      10);
        QCOMPARE(qs.size(), 10);
        for (const PhraseChoice::Question& q : qs) {
            for (const QString& d : q.distractors) {
                // With no partner of the same length, the distractors are other phrases: never
                // empty and never the target.
                QVERIFY(!d.isEmpty());
                QVERIFY(d != q.target);
            }
        }
    }

    void aLonePhraseHasNoDistractors()
    {
        const QList<PhraseChoice::Question> qs =
            questions({phrase(1, QStringLiteral("1"), QStringLiteral("加油"))}, 3);
        // A lone phrase still gives a question, with its three distractors left as empty strings.
        QCOMPARE(qs.size(), 3);
        for (const QString& d : qs.front().distractors)
            QVERIFY(d.isEmpty());
        QCOMPARE(qs.front().target, QStringLiteral("加油"));
    }

    // What the question shows of its target: trimmed, its example blanked,
    // its number by the one rule, the distractors as stored.
    void theTargetAsShown()
    {
        // The number follows the observed rule: "007", all digits, is shown as stored, while a
        // blank "   " or "12a" gives the phrase's id (5 and 7). " 加油 " is trimmed to the target,
        // and each "加油" in its trimmed example becomes "(    )".
        const QList<PhraseChoice::Question> qs = questions(
            {phrase(5, QStringLiteral("   "), QStringLiteral(" 加油 "),
                    QStringLiteral(" 明天考试，加油！加油！ ")),
             phrase(6, QStringLiteral("007"), QStringLiteral("吃醋"), QStringLiteral("他吃醋了。")),
             phrase(7, QStringLiteral("12a"), QStringLiteral("入乡随俗"))},
            30);
        bool sawFive = false;
        for (const PhraseChoice::Question& q : qs) {
            if (q.target == QStringLiteral("加油")) {
                sawFive = true;
                QCOMPARE(q.sentence, QStringLiteral("明天考试，(    )！(    )！"));
                QCOMPARE(q.number, QStringLiteral("5"));
            } else if (q.target == QStringLiteral("吃醋")) {
                QCOMPARE(q.sentence, QStringLiteral("他(    )了。"));
                QCOMPARE(q.number, QStringLiteral("007"));
                // The stored " 加油 " is four characters long: not this length.
                for (const QString& d : q.distractors)
                    QVERIFY(d != QStringLiteral(" 加油 "));
            } else {
                QCOMPARE(q.number, QStringLiteral("7"));
            }
        }
        // Proves that at least one of the 30 seeds drew phrase 5, so its checks actually ran.
        QVERIFY(sawFive);
    }

    void noPhrasesNoQuestion()
    {
        FixtureCourse course;
        course.course.phrases.clear();
        course.write();
        CourseSession session;
        session.open();
        // With no phrases, makeQuestion gives no question at all.
        QVERIFY(!PhraseChoice::makeQuestion(session.Conn(), session.tblSLang(), session.random()));
    }
};

QTEST_GUILESS_MAIN(TestPhraseChoice)
#include "tst_phrasechoice.moc"
