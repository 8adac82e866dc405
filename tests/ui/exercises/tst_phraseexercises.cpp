/*
 * Drives the two phrase exercises of the wisdom panel through the real main window, using a
 * fixture course. init adds three phrases and two sound files, then seeds the session's random
 * source so every build repeats from run to run. It then shows the window and clicks the second
 * Slang item, which opens the exercises; cleanup tears down the window, the dialogs and the
 * course. The helpers read a choice set through its key label. The key's "tag" property holds the
 * index of the right button, so a test can click a right or a wrong answer without knowing the
 * phrases. Feedback boxes are answered through RecordingDialogs with answerFeedback.
 */
#include "app/CourseSession.h"
#include "app/GroupBar.h"
#include "app/ListGrid.h"
#include "app/ZoMain.h"
#include "exercises/Choices.h"
#include "exercises/PhraseExercises.h"
#include "exercises/WordExercise.h"
#include "FeedbackAnswers.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "phrasebook/LetterTabs.h"
#include "phrasebook/WisdomPanel.h"
#include "RecordingDialogs.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

// The two phrase exercises through the real window: what they show, the
// answer cycle, and which exercise a Yes rebuilds.
class TestPhraseExercises : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    // Every test reaches the exercises through the wisdom panel.
    PhraseExercises* ex() const { return m_main->wisdomPanel()->exercises(); }

    // The key label's "tag" property is the index, 0 to 3, of the button holding the right answer.
    static ChoiceButton* right(const std::array<ChoiceButton*, 4>& buttons, const QLabel* key)
    {
        return buttons[size_t(key->property("tag").toInt())];
    }
    static ChoiceButton* wrong(const std::array<ChoiceButton*, 4>& buttons, const QLabel* key)
    {
        // The next index, taken round 4, is always a different button and so a wrong one. For
        // example, tag 3 gives button 0.
        return buttons[size_t((key->property("tag").toInt() + 1) % 4)];
    }
    // The snapshot holds the key's text and tag, then each button's caption, tag and checked flag.
    // Two equal snapshots mean the set was neither rebuilt nor answered in between.
    static QStringList state(const std::array<ChoiceButton*, 4>& buttons, const QLabel* key)
    {
        QStringList s{key->text(), key->property("tag").toString()};
        for (ChoiceButton* b : buttons)
            s << b->text() << QString::number(b->tag()) << QString::number(b->isChecked());
        return s;
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // Two lengths shared by several phrases, and one length alone.
        m_course->course.phrases.append({3, QStringLiteral("3"), QStringLiteral("加油"),
                                         QStringLiteral("jiā yóu"), QStringLiteral("come on"),
                                         QStringLiteral("明天考试，加油！"), QString()});
        m_course->course.phrases.append({4, QStringLiteral("4"), QStringLiteral("吃醋"),
                                         QStringLiteral("chī cù"), QStringLiteral("be jealous"),
                                         QStringLiteral("他吃醋了。"), QString()});
        m_course->course.phrases.append(
            {5, QStringLiteral("5"), QStringLiteral("没关系"), QStringLiteral("méi guān xi"),
             QStringLiteral("never mind"), QStringLiteral("没关系，没关系。"), QString()});
        // The course and its new phrases are written before the window reads the folder, so the
        // window is created only after this.
        m_course->write();
        // Sounds for the phrase with SNO 12 only.
        m_course->addFile(QStringLiteral("Slang/12.mp3"), "x");
        m_course->addFile(QStringLiteral("Slang/12-1.mp3"), "x");
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        // Starting the random source at 7 makes each build draw the same phrases on every run,
        // which keeps the fixed indexes below stable.
        m_main->session().random().startFrom(7);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Item 1 of the Slang group brings the exercises to the front; item 0 brings the phrase
        // list, as the last test uses.
        m_main->groupBar()->group(TfrmZoMain::rgSlang)->items()[1]->click();
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation, so the window goes before the dialogs and
        // the course folder it was built on.
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // The wisdom panel is in front with the exercises shown and the phrase list control rztcWisdom
    // hidden.
    void openingShowsBothExercises()
    {
        QCOMPARE(m_main->frontPanel(), static_cast<QWidget*>(m_main->wisdomPanel()));
        QVERIFY(ex()->isVisible());
        QVERIFY(!findControl<QWidget>(m_main.get(), "rztcWisdom")->isVisible());
        QCOMPARE(ex()->lblExercise1Title->text(),
                 QStringLiteral("Fill in the blank with the proper word:"));
        QCOMPARE(ex()->lblExercise2Title->text(),
                 QStringLiteral("Play the sound and find the matching word:"));
        QVERIFY(!ex()->lblExercise2T->isVisible());
        // Exercise 2's key label stays hidden until Button1 reveals it with some text.
        ex()->Button1->click();
        QVERIFY(ex()->lblExercise2T->isVisible());
        QVERIFY(!ex()->lblExercise2T->text().isEmpty());
        // Building a new exercise 2 hides the key again.
        ex()->btnNextExercise2->click();
        QVERIFY(!ex()->lblExercise2T->isVisible());
    }

    // Over many builds: the right answer shows the target, the others
    // phrases of its length; the sentence holds the blank where the phrase
    // was; a play button is enabled exactly when its file exists.
    void whatTheExercisesShow()
    {
        // Thirty builds of each exercise, drawn from the seeded source, cover many phrases of each
        // length.
        for (int i = 0; i < 30; ++i) {
            ex()->btnNextExercise1->click();
            ex()->btnNextExercise2->click();
            // Both sets are checked the same way: rbExercise3 is keyed by the sentence label, and
            // rbExercise4 by the hidden label lblExercise2T.
            for (const auto& [buttons, key] : {std::pair{ex()->rbExercise3, ex()->lblExercise1},
                                               std::pair{ex()->rbExercise4, ex()->lblExercise2T}}) {
                const QString target = right(buttons, key)->text();
                QVERIFY(!target.isEmpty());
                for (ChoiceButton* b : buttons) {
                    // Every choice has as many characters as the target. If the target is 没关系,
                    // each of the four buttons shows three characters.
                    QCOMPARE(b->text().size(), target.size());
                    QVERIFY(b->isEnabled());
                    QVERIFY(!b->isChecked());
                    if (b != right(buttons, key)) {
                        // Every button but the keyed one carries Choices::DistractorTag and a text
                        // other than the target.
                        QCOMPARE(b->tag(), Choices::DistractorTag);
                        QVERIFY(b->text() != target);
                    }
                }
            }
            const QString sentence = ex()->lblExercise1->text();
            // The blank is four spaces in brackets. On failure, the sentence is printed.
            QVERIFY2(sentence.contains(QStringLiteral("(    )")), qPrintable(sentence));
            QVERIFY(!sentence.contains(right(ex()->rbExercise3, ex()->lblExercise1)->text()));
            // Only SNO 12 has sound files from init, so a play button must be enabled exactly when
            // its "tag" is "12".
            const bool twelve1 = ex()->sbExercixe1Play->property("tag").toString() == u"12";
            QCOMPARE(ex()->sbExercixe1Play->isEnabled(), twelve1);
            const bool twelve2 = ex()->sbExercise2Play->property("tag").toString() == u"12";
            QCOMPARE(ex()->sbExercise2Play->isEnabled(), twelve2);
            // Exercise 2's key shows the right answer as its tooltip, whether the key is visible
            // or not.
            QCOMPARE(ex()->lblExercise2T->toolTip(),
                     right(ex()->rbExercise4, ex()->lblExercise2T)->text());
        }
    }

    // The list shown grows across the whole test, so its indexes run 0 to 3 in answer order.
    void theAnswerCycle()
    {
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnOK"), &shown);
        // Exercise 2 is recorded before any answer, to show later that a Yes on exercise 1 leaves
        // it alone.
        const QStringList second = state(ex()->rbExercise4, ex()->lblExercise2T);
        ChoiceButton* w = wrong(ex()->rbExercise3, ex()->lblExercise1);
        QTest::mouseClick(w, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].message, QStringLiteral("Sorry, please check it again."));
        // Pressing OK on the Sorry box does not rebuild, so the wrong choice stays checked.
        QVERIFY(w->isChecked());

        answerFeedback(*m_dialogs, QStringLiteral("btnNo"), &shown);
        ChoiceButton* r = right(ex()->rbExercise3, ex()->lblExercise1);
        // A right answer asks whether to go on; No keeps the exercise, so the same button r can be
        // clicked again below.
        QTest::mouseClick(r, Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].message,
                 QStringLiteral("Congratulations, do you want another exercise?"));
        QVERIFY(r->isChecked());

        // Yes: only the answered exercise is built again.
        answerFeedback(*m_dialogs, QStringLiteral("btnYes"), &shown);
        // Answering right a second time with Yes installed rebuilds exercise 1, so all of its
        // buttons come back unchecked.
        QTest::mouseClick(r, Qt::LeftButton);
        QCOMPARE(shown.size(), 3);
        for (ChoiceButton* b : ex()->rbExercise3)
            QVERIFY(!b->isChecked());
        // The snapshot taken before any answer still matches, so exercise 2 was not rebuilt.
        QCOMPARE(state(ex()->rbExercise4, ex()->lblExercise2T), second);

        // The same for exercise 2.
        const QStringList first = state(ex()->rbExercise3, ex()->lblExercise1);
        // The key is revealed first, so the check below can show that the rebuild hides it again.
        ex()->Button1->click();
        QTest::mouseClick(right(ex()->rbExercise4, ex()->lblExercise2T), Qt::LeftButton);
        QCOMPARE(shown.size(), 4);
        QCOMPARE(shown[3].caption, QStringLiteral("Congratulations"));
        // The hook still presses Yes, so exercise 2 was rebuilt and its key is hidden again, while
        // exercise 1 keeps its state.
        QVERIFY(!ex()->lblExercise2T->isVisible());
        QCOMPARE(state(ex()->rbExercise3, ex()->lblExercise1), first);
    }

    // The phrase list loads again after the exercises used its data set.
    void thePhraseListAfterTheExercises()
    {
        WisdomPanel* panel = m_main->wisdomPanel();
        // Item 0 of the Slang group switches to the phrase list and hides the exercises.
        m_main->groupBar()->group(TfrmZoMain::rgSlang)->items()[0]->click();
        QVERIFY(!ex()->isVisible());
        QVERIFY(!panel->phraseGrid()->isVisible()); // nothing begins with "a"
        // Choosing the tab for "m" fills the grid with two rows.
        panel->tabs()->setCurrentIndex(int(Phrasebook::letters().indexOf(QStringLiteral("m"))));
        QVERIFY(panel->phraseGrid()->isVisible());
        QCOMPARE(panel->phraseGrid()->model()->rowCount(), 2);
    }
};

QTEST_MAIN(TestPhraseExercises)
#include "tst_phraseexercises.moc"
