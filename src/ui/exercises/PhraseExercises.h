#pragma once

#include <array>
#include <QScrollArea>

class AppFrame;
class ChoiceButton;
class CourseSession;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;

// The two idiomatic-phrase exercises, one above the other in a scroll box:
// fill the blank in a phrase's example sentence, and find the phrase that was
// heard. Each exercise is the state of its controls: its key label's tag holds
// the right answer's button, each play button's tag the phrase's number.
class PhraseExercises final : public QScrollArea
{
    Q_OBJECT

public:
    PhraseExercises(CourseSession& session, AppFrame& frame, QWidget* parent);

    QFrame* rzpnlSlangExercise1 = nullptr;
    QLabel* lblExercise1Title = nullptr;
    QLabel* lblExercise1 = nullptr;             // the blanked sentence; "tag": the right answer
    QToolButton* sbExercixe1Play = nullptr;     // "tag": the phrase's number
    std::array<ChoiceButton*, 4> rbExercise3{}; // rbExercise31 ... rbExercise34
    QPushButton* btnNextExercise1 = nullptr;

    QFrame* rzpnlSlangExercise2 = nullptr;
    QLabel* lblExercise2Title = nullptr;
    QToolButton* sbExercise2Play = nullptr;
    QLabel* lblExercise2T = nullptr; // the Pinyin, hidden until Help; "tag": the right answer
    std::array<ChoiceButton*, 4> rbExercise4{}; // rbExercise41 ... rbExercise44
    QPushButton* btnNextExercise2 = nullptr;
    QPushButton* Button1 = nullptr; // Help

    void MakePhraseExercise1();
    void MakePhraseExercise2();
    void rbExercise31Click(ChoiceButton* button);
    void rbExercise44Click(ChoiceButton* button);
    void sbExercixe1PlayClick();
    void sbExercise2PlayClick();
    void Button1Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFrame* exercisePanel(const char* name, int top, int height, QWidget* parent);
    QLabel* titleLabel(const char* name, const QString& text, QWidget* panel);
    QToolButton* playButton(const char* name, QWidget* panel);
    std::array<ChoiceButton*, 4> choiceButtons(int exercise, int top, QWidget* panel);

    CourseSession& m_session;
    AppFrame& m_frame;
};
