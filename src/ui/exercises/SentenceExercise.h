#pragma once

#include <QList>
#include <QObject>

class AnswerBox;
class AppFrame;
class CourseSession;
class ExerciseTile;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

// The word-ordering exercise on the lower half of a lesson's Exercise page: one
// line of the lesson cut into word tiles, scattered, to be dragged into the
// numbered boxes in the order of the sentence. The tiles and boxes are the
// frame's ExerciseWords and ExerciseBoxes lists.
class SentenceExercise final : public QObject
{
    Q_OBJECT

public:
    // page: the Exercise page (its width bounds the rows of boxes); panel: the
    // exercise's own panel; background: the picture that fills it.
    SentenceExercise(CourseSession& session, AppFrame& frame, QWidget* page, QWidget* panel,
                     QLabel* background);

    QLabel* lblLCCJ = nullptr;
    // Hint property: the line's start (decimal text); tag property: its end.
    QToolButton* sbPlayExercise1 = nullptr;
    QLabel* lblAnswer = nullptr;
    QPushButton* btnMakeExercise = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnViewAnswer = nullptr;

    // Builds a new exercise from the open lesson, advancing the progress window.
    void MakeSentenceExercise();
    // Judges the boxes and tells the learner; Yes after a right answer builds anew.
    void CheckSentenceExercise();
    // Places the boxes in rows under the tiles, in word order.
    void LayoutAnswerBoxes();
    void btnViewAnswerClick();
    void sbPlayExercise1Click();

    // Lets tiles be dropped on area: into it when it is an answer box, else
    // onto the exercise's panel at the drop point taken in area's coordinates.
    void acceptTileDrops(QWidget* area);
    // The two drops: into a box (which widens to the tile), or onto the panel
    // with the tile's top left at pos.
    void dropOnBox(ExerciseTile* tile, AnswerBox* box);
    void dropAt(ExerciseTile* tile, QPoint pos);

    // The tiles in the order they were scattered; the boxes in word order.
    QList<ExerciseTile*> tiles() const;
    QList<AnswerBox*> boxes() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void freeExercise();
    void setExerciseShown(bool shown);

    CourseSession& m_session;
    AppFrame& m_frame;
    QWidget* m_page;
    QWidget* m_panel;
};
