#pragma once

#include <array>
#include <QObject>
#include <QRadioButton>

class AppFrame;
class CourseSession;
class QFrame;
class QLabel;
class QPushButton;

// One of the four choices of the translation exercise: its tag is the
// position of the right answer (0 to 3) on the button that shows it and
// Choices::DistractorTag on the others; its hint shows under the pointer.
class ChoiceButton final : public QRadioButton
{
    Q_OBJECT

public:
    ChoiceButton(int number, QWidget* parent);

    int tag() const { return m_tag; }
    // Shows a choice, unchecked. A blank distractor (no exercise, or nothing
    // to draw from) cannot be picked.
    void setChoice(const QString& caption, const QString& hint, int tag);

protected:
    // The whole button takes the click, not only its circle and text.
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_number;
    int m_tag = 0;
};

// The translation exercise on the upper half of a lesson's Exercise page: a
// word of the lesson as a syllable strip and four English meanings to choose
// from, three of them drawn from the vocabulary. The exercise is the state of
// its controls: the key label's tag holds the right answer's position.
class WordExercise final : public QObject
{
    Q_OBJECT

public:
    WordExercise(CourseSession& session, AppFrame& frame, QWidget* panel);

    QFrame* Shape3 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lblExercise2 = nullptr; // hidden; "tag" property: the right answer's button
    QPushButton* btnNext = nullptr;
    std::array<ChoiceButton*, 4> rbExercise{}; // rbExercise21 ... rbExercise24

    // Builds a new exercise, trying attempt to the last; when every attempt
    // fails the controls keep what they showed, so key and buttons agree.
    void MakeWordExercise(int attempt);
    // Blanks the choices, then builds.
    void btnNextClick();
    // Judges the clicked button.
    void rbExercise24Click(ChoiceButton* button);
    // A new lesson's exercise: nothing of the lesson before stays, even when
    // this lesson yields none.
    void MakeLessonExercise();

private:
    void blankChoices();

    CourseSession& m_session;
    AppFrame& m_frame;
    QWidget* m_panel;
};
