/*
 * Tests the sentence exercise. The learner drags tiles, one for each word of a lesson line, into
 * numbered answer boxes and checks the order with btnOK. init adds a Basics lesson to the fixture
 * course, seeds the random source with 5, shows the window and opens the Basics catalog and then
 * the Exercise page. So each test starts on a built exercise of the "Greetings" line in kWords.
 * Drags are simulated by sending enter, move and drop events straight to a widget with a
 * TileMimeData payload, with no real drag loop. Feedback boxes are answered through
 * answerFeedback. The words exercise on the same page is recorded before and after, to show that
 * this exercise never rebuilds it.
 */
#include "app/CourseSession.h"
#include "app/Progress.h"
#include "app/ZoMain.h"
#include "exercises/ExerciseTiles.h"
#include "exercises/SentenceExercise.h"
#include "exercises/WordExercise.h"
#include "FeedbackAnswers.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The one line of "Greetings" with five to twelve words.
const QStringList kWords = {QStringLiteral("我"), QStringLiteral("很"),   QStringLiteral("好"),
                            QStringLiteral("，"), QStringLiteral("谢谢"), QStringLiteral("。")};
// kWords joined with no separator; the hidden answer label must show exactly this.
const QString kAnswer = QStringLiteral("我很好，谢谢。");

// Sends a drag of the tile onto target at (target's coordinates), the tile
// held at grab, and drops it there; false when target does not take it.
bool drop(ExerciseTile* tile, QWidget* target, QPoint at, QPoint grab = {})
{
    // The payload names the tile and the point where it is held. A drop on the panel places the
    // tile at the drop point less this grab offset.
    TileMimeData data(tile, grab);
    // The enter is sent first, because a widget that refuses it is not given the drop; false then
    // means the target refused the tile.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    // The drop goes to the same widget at the same point. Its accepted flag tells whether the
    // target took the tile.
    QDropEvent dropped(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &dropped);
    return dropped.isAccepted();
}

// Whether target takes a drag: the enter picks the target, the moves over it
// say whether a drop is welcome.
bool takesDrag(QWidget* target, QMimeData* data)
{
    // The points (2, 2) and (3, 3) lie inside any box or tile, so only the payload decides the
    // answer.
    QDragEnterEvent enter(QPoint(2, 2), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    // A target can accept the enter and still refuse the move, so the move's answer is the result.
    QDragMoveEvent move(QPoint(3, 3), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    return move.isAccepted();
}

} // namespace

// The word-ordering exercise on the lower half of the Exercise page, driven
// through the window as the learner drives it.
class TestSentenceExercise : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    // Finds a named control anywhere under the main window.
    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }

    LessonPanel* panel() const { return m_main->lessonPanel(); }
    SentenceExercise* exercise() const { return panel()->sentenceExercise(); }
    WordExercise* words() const { return panel()->wordExercise(); }

    // A tile's hint holds its word, so tiles are found by hint. The result is null when no tile
    // carries that word.
    ExerciseTile* tileOf(const QString& word) const
    {
        for (ExerciseTile* t : exercise()->tiles()) {
            if (t->hint() == word)
                return t;
        }
        return nullptr;
    }

    // Lays each word's tile on the box of the same index, which is the right answer.
    void dropInOrder()
    {
        const QList<AnswerBox*> boxes = exercise()->boxes();
        for (int i = 0; i < kWords.size(); ++i)
            QVERIFY(drop(tileOf(kWords[i]), boxes[i], QPoint(3, 3)));
    }

    // What the words exercise shows: captions, tags, key and strip.
    QStringList wordsExerciseState() const
    {
        // The choice buttons' captions and tags come first, then the key label's text and tag.
        QStringList s;
        for (ChoiceButton* b : words()->rbExercise)
            s << b->text() << QString::number(b->tag());
        s << words()->lblExercise2->text() << words()->lblExercise2->property("tag").toString();
        // Syllable labels are compared by address, so new label objects show a rebuilt strip even
        // when their texts match.
        for (QObject* label : m_main->objects(AppFrame::ObjectList::Syllables))
            s << QString::number(quintptr(label));
        return s;
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // An extra Basics lesson (key and folder 3, titled "Silent"), written with the rest of the
        // course before the window reads the folder.
        CourseLesson silent;
        silent.key = 3;
        silent.folder = 3;
        silent.catalog = QStringLiteral("Basics");
        silent.title = QStringLiteral("Silent");
        m_course->course.lessons.append(silent);
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        // Seed 5 fixes which qualifying line the exercise is built from, and where its tiles are
        // laid out.
        m_main->session().random().startFrom(5);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // The catalog opens first, then the Exercise page label is clicked, which builds the
        // exercise each test starts from.
        m_main->ShowCatalog(QStringLiteral("Basics"));
        control<PageLabel>("rzlblExercise")->click();
    }

    void cleanup()
    {
        // Teardown runs in reverse order of creation.
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    void aLessonOpensWithItsExercise()
    {
        // The answer is set at once but stays hidden until View Answer is pressed.
        QCOMPARE(exercise()->lblAnswer->text(), kAnswer);
        QVERIFY(exercise()->lblAnswer->isHidden());
        QCOMPARE(exercise()->btnViewAnswer->text(), QStringLiteral("View Answer"));
        QCOMPARE(exercise()->sbPlayExercise1->property("hint").toString(), QStringLiteral("2400"));
        QCOMPARE(exercise()->sbPlayExercise1->property("tag").toInt(), 3600);

        // Boxes 1 to 6 in word order, square of their tile's height, in a row at 230.
        const QList<AnswerBox*> boxes = exercise()->boxes();
        QCOMPARE(boxes.size(), kWords.size());
        // Box x starts at 10, and each next box sits at the previous x plus its width plus a gap
        // of 10. A first box 40 wide puts box 2 at 60.
        int x = 10;
        for (int i = 0; i < boxes.size(); ++i) {
            QCOMPARE(boxes[i]->text(), QString::number(i + 1));
            QCOMPARE(boxes[i]->parentWidget(), control<QWidget>("pnlExercise1"));
            // Each box is a square whose side is the height of the tile for the word at its index.
            QCOMPARE(boxes[i]->size(),
                     QSize(tileOf(kWords[i])->height(), tileOf(kWords[i])->height()));
            QCOMPARE(boxes[i]->pos(), QPoint(x, 230));
            // An empty hint marks a box that no tile has been dropped on yet.
            QVERIFY(boxes[i]->hint().isEmpty());
            x += boxes[i]->width() + 10;
        }

        // One tile per word: Pinyin over characters, the full-width comma keeping its line.
        QStringList captions;
        for (ExerciseTile* t : exercise()->tiles()) {
            captions.append(t->caption());
            QCOMPARE(t->parentWidget(), control<QWidget>("pnlExercise1"));
            QVERIFY(t->isVisible());
            // Tiles lie in the area from y 96 down, above the row of boxes at y 230; the first
            // tile sits at (10, 96).
            QVERIFY(t->y() >= 96);
            QVERIFY(t->toolTip().isEmpty()); // hints carry data only here
        }
        QCOMPARE(exercise()->tiles().front()->pos(), QPoint(10, 96));
        // Tile order is not checked, so both lists are sorted before they are compared.
        captions.sort();
        // Each caption is the Pinyin, then "\n\r", then the characters. A two-character word has
        // its characters spaced, as in 谢 谢.
        QStringList expected = {QStringLiteral("wǒ\n\r我"),         QStringLiteral("hěn\n\r很"),
                                QStringLiteral("hǎo\n\r好"),        QStringLiteral("，\n\r，"),
                                QStringLiteral("xiè xie\n\r谢 谢"), QStringLiteral("。\n\r。")};
        expected.sort();
        QCOMPARE(captions, expected);

        // Every control of the page can be told apart by a screen reader.
        for (QWidget* half : {control<QWidget>("pnlExercise1"), control<QWidget>("pnlExercise2")}) {
            // Only visible widgets of both halves are checked; a failure names the object.
            for (QWidget* w : half->findChildren<QWidget*>()) {
                if (w->isVisible())
                    QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
    }

    void tilesDroppedInOrderAreRightAndYesMakesANewExercise()
    {
        // The right answer is laid before the words exercise is recorded and the old tiles are
        // taken.
        dropInOrder();
        const QStringList otherBefore = wordsExerciseState();
        // A QPointer turns null once its tile is deleted, so the old tiles can be watched across
        // the rebuild.
        QList<QPointer<ExerciseTile>> old;
        for (ExerciseTile* t : exercise()->tiles())
            old.append(t);
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnYes"), &shown);
        QTest::mouseClick(exercise()->btnOK, Qt::LeftButton);

        // dialogsRun lists the object name of each dialog run; checking once gives exactly one
        // feedback box.
        QCOMPARE(m_dialogs->dialogsRun, QStringList{QStringLiteral("frmMsgBox")});
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Congratulations"));
        QCOMPARE(shown[0].message,
                 QStringLiteral("Congratulations, do you want another exercise?"));
        QVERIFY(shown[0].thumbUp && !shown[0].thumbDown);
        QCOMPARE(shown[0].buttons, QStringList({"btnYes", "btnNo"}));

        // A new exercise of the same line: fresh tiles, empty square boxes.
        for (const QPointer<ExerciseTile>& t : old)
            QTRY_VERIFY(t.isNull());
        // The QTRY_VERIFY loop above turns the event loop until every old tile is deleted, so
        // deferred deletion passes too. The new set again has one tile per word.
        QCOMPARE(exercise()->tiles().size(), kWords.size());
        for (AnswerBox* box : exercise()->boxes()) {
            QVERIFY(box->hint().isEmpty());
            QCOMPARE(box->width(), box->height());
        }
        for (ExerciseTile* t : exercise()->tiles())
            QCOMPARE(t->parentWidget(), control<QWidget>("pnlExercise1"));
        // The words exercise above is not touched.
        QCOMPARE(wordsExerciseState(), otherBefore);
    }

    void noKeepsTheSolvedExerciseAndAWrongCheckAfterItSaysSorry()
    {
        dropInOrder();
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnNo"), &shown);
        QTest::mouseClick(exercise()->btnOK, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        // After No, the solved exercise stays: each tile still has its own box as its parent.
        for (int i = 0; i < kWords.size(); ++i)
            QCOMPARE(tileOf(kWords[i])->parentWidget(), exercise()->boxes()[i]);

        // 谢谢 laid on box 6 as well: box 6 now says 谢谢.
        answerFeedback(*m_dialogs, QStringLiteral("btnOK"), &shown);
        // The tile moves, but box 5 keeps its hint, as aBoxKeepsTheWordOfTheLastTileDroppedOnIt
        // shows. So boxes 5 and 6 both read 谢谢 and the check fails.
        QVERIFY(drop(tileOf(kWords[4]), exercise()->boxes()[5], QPoint(1, 1)));
        QCOMPARE(exercise()->boxes()[5]->hint(), kWords[4]);
        QTest::mouseClick(exercise()->btnOK, Qt::LeftButton);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[1].caption, QStringLiteral("Sorry"));
        QCOMPARE(shown[1].message, QStringLiteral("Sorry, please check it again."));
        QVERIFY(!shown[1].thumbUp && shown[1].thumbDown);
        // A wrong check offers only OK, with the thumb down.
        QCOMPARE(shown[1].buttons, QStringList{QStringLiteral("btnOK")});
    }

    void aWrongAnswerLeavesTheTilesWhereTheyAre()
    {
        const QList<AnswerBox*> boxes = exercise()->boxes();
        // The first two words are swapped and the third is dropped loose on the panel, giving a
        // wrong answer with a free tile.
        QVERIFY(drop(tileOf(kWords[1]), boxes[0], QPoint(2, 2)));
        QVERIFY(drop(tileOf(kWords[0]), boxes[1], QPoint(2, 2)));
        QVERIFY(drop(tileOf(kWords[2]), control<QWidget>("pnlExercise1"), QPoint(400, 300)));
        // The layout is recorded as each tile's parent name and position, then each box's hint, x
        // and width.
        const auto where = [this] {
            QStringList s;
            for (ExerciseTile* t : exercise()->tiles())
                s << t->parentWidget()->objectName() << QString::number(t->x())
                  << QString::number(t->y());
            for (AnswerBox* b : exercise()->boxes())
                s << b->hint() << QString::number(b->x()) << QString::number(b->width());
            return s;
        };
        const QStringList before = where();
        QList<FeedbackShown> shown;
        answerFeedback(*m_dialogs, QStringLiteral("btnOK"), &shown);
        QTest::mouseClick(exercise()->btnOK, Qt::LeftButton);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Sorry"));
        // The Sorry box moves no tile, resizes no box and leaves the answer hidden.
        QCOMPARE(where(), before);
        QVERIFY(exercise()->lblAnswer->isHidden());
    }

    void aDropOnABoxWidensItAndPushesTheBoxesAfterIt()
    {
        const QList<AnswerBox*> boxes = exercise()->boxes();
        // 谢谢 is the tile that must be wider than a box is high, so the drop has to widen the box.
        ExerciseTile* wide = tileOf(kWords[4]);
        const int height = boxes[0]->height();
        QVERIFY(wide->width() > height);
        QVERIFY(drop(wide, boxes[0], QPoint(5, 5)));
        QCOMPARE(wide->parentWidget(), boxes[0]);
        // The tile is reparented into the box at its top-left corner.
        QCOMPARE(wide->pos(), QPoint(0, 0));
        // The box takes the tile's width and keeps its own height.
        QCOMPARE(boxes[0]->size(), QSize(wide->width(), height));
        // Box 2 moves right to 10 for the first x, plus the new width, plus the gap of 10. A tile
        // 70 wide puts box 2 at x 90.
        QCOMPARE(boxes[1]->pos(), QPoint(10 + wide->width() + 10, 230));
    }

    void aBoxKeepsTheWordOfTheLastTileDroppedOnIt()
    {
        const QList<AnswerBox*> boxes = exercise()->boxes();
        ExerciseTile* first = tileOf(kWords[0]);
        QVERIFY(drop(first, boxes[0], QPoint(2, 2)));
        // Moving the tile on to box 2 leaves box 1's hint in place.
        QVERIFY(drop(first, boxes[1], QPoint(2, 2)));
        QCOMPARE(boxes[0]->hint(), kWords[0]);
        QCOMPARE(boxes[1]->hint(), kWords[0]);
        QVERIFY(drop(tileOf(kWords[1]), boxes[0], QPoint(2, 2)));
        // Only a later drop on box 1 replaces its hint.
        QCOMPARE(boxes[0]->hint(), kWords[1]);
    }

    void aDropElsewhereLandsOnTheExercisePanelWhereItWasLetGo_data()
    {
        // The drop targets are the exercise panel, its picture, and two controls that belong to
        // the words exercise.
        QTest::addColumn<QString>("target");
        QTest::newRow("the exercise panel") << "pnlExercise1";
        QTest::newRow("its picture") << "imgExerciseBG";
        QTest::newRow("the words exercise's shape") << "Shape3";
        QTest::newRow("the words exercise's picture") << "Image2";
    }

    void aDropElsewhereLandsOnTheExercisePanelWhereItWasLetGo()
    {
        QFETCH(QString, target);
        // The target is looked up under pnlExercise, the page that holds both halves.
        auto* area = control<QWidget>("pnlExercise")->findChild<QWidget*>(target);
        QVERIFY(area);
        ExerciseTile* tile = tileOf(kWords[2]);
        // The tile is first put in a box, so the drop below has to take it out again.
        QVERIFY(drop(tile, exercise()->boxes()[0], QPoint(1, 1)));
        // The grab offset is taken from the drop point: (300 − 4, 120 − 6) gives (296, 114). Every
        // target in the table must give this same spot on pnlExercise1.
        QVERIFY(drop(tile, area, QPoint(300, 120), QPoint(4, 6)));
        QCOMPARE(tile->parentWidget(), control<QWidget>("pnlExercise1"));
        QCOMPARE(tile->pos(), QPoint(296, 114));
        // The last child is drawn on top, so the dropped tile lies in front of the others.
        QCOMPARE(control<QWidget>("pnlExercise1")->children().last(), tile); // in front
        QVERIFY(tile->isVisible());
    }

    void onlyTilesAreTakenAndATileTakesNothing()
    {
        QMimeData text;
        // A plain text payload must be refused by both the panel and a box.
        text.setText(kWords[0]);
        QVERIFY(!takesDrag(control<QWidget>("pnlExercise1"), &text));
        QVERIFY(!takesDrag(exercise()->boxes()[0], &text));
        TileMimeData tile(tileOf(kWords[0]), {});
        // A tile payload is taken by a box.
        QVERIFY(takesDrag(exercise()->boxes()[0], &tile));
        // A tile refuses a drop of another tile.
        QVERIFY(!takesDrag(tileOf(kWords[1]), &tile));
    }

    void viewAnswerShowsAndHidesTheSentence()
    {
        // Each click toggles both the label's visibility and the button's caption.
        QTest::mouseClick(exercise()->btnViewAnswer, Qt::LeftButton);
        QVERIFY(exercise()->lblAnswer->isVisible());
        QCOMPARE(exercise()->btnViewAnswer->text(), QStringLiteral("Hide Answer"));
        QTest::mouseClick(exercise()->btnViewAnswer, Qt::LeftButton);
        QVERIFY(exercise()->lblAnswer->isHidden());
        QCOMPARE(exercise()->btnViewAnswer->text(), QStringLiteral("View Answer"));
        // A new exercise starts with the answer hidden.
        QTest::mouseClick(exercise()->btnViewAnswer, Qt::LeftButton);
        // The answer is left showing when the new exercise is built, which must hide it again.
        QTest::mouseClick(exercise()->btnMakeExercise, Qt::LeftButton);
        QVERIFY(exercise()->lblAnswer->isHidden());
        QCOMPARE(exercise()->btnViewAnswer->text(), QStringLiteral("View Answer"));
    }

    void nextExerciseReplacesOnlyThisExercise()
    {
        const QStringList otherBefore = wordsExerciseState();
        // Watching one old tile is enough to tell that the set was replaced.
        const QPointer<ExerciseTile> old = exercise()->tiles().front();
        QTest::mouseClick(exercise()->btnMakeExercise, Qt::LeftButton);
        QTRY_VERIFY(old.isNull());
        QCOMPARE(exercise()->tiles().size(), kWords.size());
        QCOMPARE(wordsExerciseState(), otherBefore);
        // Building asks nothing of the learner: no dialog runs.
        QVERIFY(m_dialogs->dialogsRun.isEmpty());
    }

    void aLessonWithoutAQualifyingLineLeavesNoExercise_data()
    {
        // numberLabels index 1 is a lesson of three-word lines and index 2 a lesson with no lines.
        // Neither has a line that qualifies.
        QTest::addColumn<int>("lesson");
        QTest::newRow("three words a line") << 1;
        QTest::newRow("no lines") << 2;
    }

    void aLessonWithoutAQualifyingLineLeavesNoExercise()
    {
        QFETCH(int, lesson);
        const QPointer<ExerciseTile> old = exercise()->tiles().front();
        // Clicking the lesson's number label loads it and rebuilds the exercise, which drops the
        // old tiles.
        panel()->numberLabels()[lesson]->click();
        QTRY_VERIFY(old.isNull());
        // The state is checked twice: once after the lesson loads, and once after btnMakeExercise
        // tries to build again and must also find nothing.
        for (int twice = 0; twice < 2; ++twice) {
            QVERIFY(exercise()->tiles().isEmpty());
            QVERIFY(exercise()->boxes().isEmpty());
            // Nothing of the lesson before is left to play, show or check.
            QVERIFY(exercise()->lblAnswer->text().isEmpty());
            QVERIFY(exercise()->sbPlayExercise1->property("hint").toString().isEmpty());
            QVERIFY(!exercise()->sbPlayExercise1->isEnabled());
            QVERIFY(!exercise()->btnOK->isEnabled());
            QVERIFY(!exercise()->btnViewAnswer->isEnabled());
            QTest::mouseClick(exercise()->btnMakeExercise, Qt::LeftButton);
        }
        // With nothing to check, no feedback box is ever run.
        QVERIFY(m_dialogs->dialogsRun.isEmpty());
    }

    void buildingAdvancesTheProgressByFivePlusTwoPerWord()
    {
        // Every line qualifies, so the first line drawn is taken.
        m_main->session().settings().ExerciseWordsMin = 1;
        TfrmProcess* progress = m_main->frmProcess();
        // The bar is shown and starts at 0, so its value afterwards counts only this build.
        progress->showProgress();
        QCOMPARE(progress->value(), 0);
        exercise()->MakeSentenceExercise();
        // The build adds five, plus two for each box. A line of six words gives 5 + 12 = 17.
        QCOMPARE(progress->value(), 5 + 2 * int(exercise()->boxes().size()));
        progress->hideProgress();
    }
};

QTEST_MAIN(TestSentenceExercise)
#include "tst_sentenceexercise.moc"
