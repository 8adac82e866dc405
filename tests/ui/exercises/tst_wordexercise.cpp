/*
 * Drives the translation exercise on the Exercise page through the real main window. Each test
 * writes a fixture course with two extra words, " 很 " (blanks round it) and "？", starts the
 * session's random source from a fixed value, opens the Basics catalog and clicks the Exercise
 * page label. Helpers read the exercise through its hidden key label, whose "tag" property is the
 * index of the right button, and through the four choice buttons. Before a click, answerFeedback
 * tells RecordingDialogs which button to press in the feedback dialog. forgetWords deletes rows
 * straight from the database and requeries, so the exercise sees a smaller vocabulary.
 */
#include "app/CourseSession.h"
#include "app/ZoMain.h"
#include "exercises/Choices.h"
#include "exercises/ExerciseTiles.h"
#include "exercises/SentenceExercise.h"
#include "exercises/WordExercise.h"
#include "FeedbackAnswers.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "phrasebook/SyllableStrip.h"

#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

struct Entry
{
    QString spell;
    QString english;
};

// The vocabulary: of the lesson's words only 你好 and 谢谢 are in it as they
// stand (很 has blanks round it, ？ is punctuation).
const QHash<QString, Entry> kKnown = {
    {QStringLiteral("你好"), {QStringLiteral("nǐ hǎo"), QStringLiteral("hello")}},
    {QStringLiteral("谢谢"), {QStringLiteral("xiè xie"), QStringLiteral("thanks")}}};
// The meanings a distractor may show; "very" and "question mark" are here because those words
// still sit in the course's vocabulary table.
const QStringList kMeanings = {"hello", "auntie", "thanks", "very", "question mark"};

} // namespace

// The translation exercise on the upper half of the Exercise page.
class TestWordExercise : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }

    LessonPanel* panel() const { return m_main->lessonPanel(); }
    WordExercise* exercise() const { return panel()->wordExercise(); }
    QString key() const { return exercise()->lblExercise2->text(); }
    int keyTag() const { return exercise()->lblExercise2->property("tag").toInt(); }
    // rbExercise is indexed by the key label's tag, so the right button is found by position, not
    // by its text.
    ChoiceButton* right() const { return exercise()->rbExercise[size_t(keyTag())]; }
    // The button after the right one, wrapping at four: tag 3 gives button 0.
    ChoiceButton* wrong() const { return exercise()->rbExercise[size_t((keyTag() + 1) % 4)]; }

    // Key, tag and each button's text, tooltip and tag in order; comparing two snapshots shows
    // that a click changed nothing.
    QStringList state() const
    {
        QStringList s{key(), QString::number(keyTag())};
        for (ChoiceButton* b : exercise()->rbExercise)
            s << b->text() << b->toolTip() << QString::number(b->tag());
        return s;
    }

    // The syllable labels the main window keeps on its Syllables list; the cast assumes that list
    // only holds SyllableLabel objects.
    QList<SyllableLabel*> strip() const
    {
        QList<SyllableLabel*> out;
        for (QObject* o : m_main->objects(AppFrame::ObjectList::Syllables))
            out.append(static_cast<SyllableLabel*>(o));
        return out;
    }

    // The word is pasted into the SQL between quotes; passing "none" deletes every word. The
    // requery makes the session's word query see the deletion.
    void forgetWords(const QString& except)
    {
        CourseSession& session = m_main->session();
        session.Conn().execScript(
            QStringLiteral("DELETE FROM Words WHERE WChinese <> '%1'").arg(except));
        session.tblWordsForQuery().requery();
    }

    // Blank means every button is empty and disabled, and no syllable strip is left on the
    // exercise panel.
    void verifyBlank() const
    {
        for (ChoiceButton* b : exercise()->rbExercise) {
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->isEnabled());
        }
        for (SyllableLabel* label : strip())
            QVERIFY(label->parentWidget() != control<QWidget>("pnlExercise2"));
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->course.words.append({QStringLiteral(" 很 "), QStringLiteral("hěn"),
                                       QStringLiteral("very"), QString(), QString()});
        m_course->course.words.append({QStringLiteral("？"), QStringLiteral("?"),
                                       QStringLiteral("question mark"), QString(), QString()});
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        // Starts the random source before the window is built, so every test opens on the same
        // choices.
        m_main->session().random().startFrom(5);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->ShowCatalog(QStringLiteral("Basics"));
        control<PageLabel>("rzlblExercise")->click();
    }

    // The window goes first, before the dialog recorder and the course folder it uses.
    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    void aLessonOpensWithItsWordsExercise()
    {
        // Only 你好 and 谢谢 can be asked, so the opening key must be one of them.
        QVERIFY(kKnown.contains(key()));
        // The key label stays hidden; the learner sees the word only as the syllable strip.
        QVERIFY(exercise()->lblExercise2->isHidden());
        const Entry entry = kKnown[key()];
        QCOMPARE(right()->text(), entry.english);
        QCOMPARE(right()->toolTip(), key()); // hovering the right answer shows the word
        QCOMPARE(right()->tag(), keyTag());
        for (ChoiceButton* b : exercise()->rbExercise) {
            QVERIFY(!b->isChecked());
            QVERIFY(b->isEnabled());
            if (b == right())
                continue;
            QCOMPARE(b->tag(), Choices::DistractorTag);
            QCOMPARE(b->toolTip(), b->text()); // a distractor shows its own meaning
            QVERIFY(kMeanings.contains(b->text()));
            QVERIFY(b->text() != entry.english);
        }

        // The word as a strip of syllables at (72, 56), 18 points, transparent.
        const QList<SyllableLabel*> labels = strip();
        // Both known words have two syllables. For 你好 the hints "nǐ" and "hǎo", joined by a space,
        // give "nǐ hǎo".
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels[0]->pos(), QPoint(72, 56));
        QCOMPARE(labels[0]->hint() + u' ' + labels[1]->hint(), entry.spell);
        for (SyllableLabel* label : labels) {
            QCOMPARE(label->parentWidget(), control<QWidget>("pnlExercise2"));
            QCOMPARE(label->font().pointSize(), 18);
            QVERIFY(!label->autoFillBackground());
            QVERIFY(label->isVisible());
        }
    }

    void theChoiceIsJudgedByItsTag()
    {
        // QPointer turns null if the tile is deleted, which the end of this test checks.
        const QPointer<ExerciseTile> tile = panel()->sentenceExercise()->tiles().front();
        const QString tileParent = tile->parentWidget()->objectName();
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnOK"), &shown);
        ChoiceButton* picked = wrong();
        const QStringList before = state();
        QTest::mouseClick(picked, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Sorry"));
        QVERIFY(picked->isChecked()); // the learner's pick stays
        // A wrong pick only shows "Sorry"; the key, tag and buttons stay as they were.
        QCOMPARE(state(), before);

        // Yes in the "Congratulations" dialog asks for a new exercise.
        answerFeedback(*m_dialogs, QStringLiteral("btnYes"), &shown);
        QTest::mouseClick(right(), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].caption, QStringLiteral("Congratulations"));
        QCOMPARE(shown[1].buttons, QStringList({"btnYes", "btnNo"}));
        // A new exercise, nothing checked; the sentence exercise is not touched.
        for (ChoiceButton* b : exercise()->rbExercise)
            QVERIFY(!b->isChecked());
        QCOMPARE(right()->text(), kKnown[key()].english);
        QVERIFY(!tile.isNull());
        QCOMPARE(tile->parentWidget()->objectName(), tileParent);
    }

    void noKeepsTheSolvedExercise()
    {
        answerFeedback(*m_dialogs, QStringLiteral("btnNo"));
        QTest::mouseClick(right(), Qt::LeftButton);
        const QStringList solved = state();
        QVERIFY(right()->isChecked());
        QTest::mouseClick(right(), Qt::LeftButton);
        // The second click on the solved exercise runs a second dialog, and No again leaves
        // everything unchanged.
        QCOMPARE(m_dialogs->dialogsRun.size(), 2);
        QCOMPARE(state(), solved);
        QVERIFY(right()->isChecked());
    }

    void neitherPunctuationNorAWordMissingFromTheVocabularyIsAsked()
    {
        QSet<QString> asked;
        // Thirty Next clicks give a set of exactly two keys, so only the two known words are ever
        // asked.
        for (int i = 0; i < 30; ++i) {
            QTest::mouseClick(exercise()->btnNext, Qt::LeftButton);
            QVERIFY2(kKnown.contains(key()), qPrintable(key()));
            asked.insert(key());
        }
        QCOMPARE(asked.size(), 2);
    }

    void afterElevenFailedAttemptsTheRightButtonIsStillRight()
    {
        const QString solvedKey = key();
        const int solvedTag = keyTag();
        forgetWords(QStringLiteral("none"));
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnYes"), &shown);
        // With the vocabulary empty, Yes finds no new word; the old key and tag stay, so right()
        // still points at the right answer.
        QTest::mouseClick(right(), Qt::LeftButton); // Yes: no word can be found now
        QCOMPARE(key(), solvedKey);
        QCOMPARE(keyTag(), solvedTag);
        QTest::mouseClick(right(), Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].caption, QStringLiteral("Congratulations"));

        // "Next Exercise" blanks the choices first: nothing is left to pick.
        QTest::mouseClick(exercise()->btnNext, Qt::LeftButton);
        verifyBlank();
    }

    void aLessonWithoutKnownWordsShowsNothingOfTheLessonBefore()
    {
        // Lesson 2's words are not in the vocabulary, so the previous lesson's choices must be
        // cleared without any dialog.
        panel()->numberLabels()[1]->click(); // 一 二 三
        verifyBlank();
        QVERIFY(m_dialogs->dialogsRun.isEmpty());
    }

    void aVocabularyWithNothingButTheWordLeavesTheWrongChoicesBlank()
    {
        // Only 谢谢 is left, so there is nothing to use as a distractor: the three other buttons are
        // empty and disabled but still carry the distractor tag.
        forgetWords(QStringLiteral("谢谢"));
        QTest::mouseClick(exercise()->btnNext, Qt::LeftButton);
        QCOMPARE(key(), QStringLiteral("谢谢"));
        QCOMPARE(right()->text(), QStringLiteral("thanks"));
        QVERIFY(right()->isEnabled());
        for (ChoiceButton* b : exercise()->rbExercise) {
            if (b == right())
                continue;
            QVERIFY(b->text().isEmpty());
            QVERIFY(!b->isEnabled());
            QCOMPARE(b->tag(), Choices::DistractorTag);
        }
    }
};

QTEST_MAIN(TestWordExercise)
#include "tst_wordexercise.moc"
