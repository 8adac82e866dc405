#pragma once

#include "app/AppFrame.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The exercise feedback box: a thumb up or down, the message, and Yes/No after
// a right answer or OK after a wrong one, with the matching sound. The main
// window makes one at start and shows it for every exercise.
class TfrmMsgBox final : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmMsgBox(QWidget* parent);

    QLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr; // thumb up: shown for a right answer
    QLabel* Image2 = nullptr; // thumb down
    QPushButton* btnYes = nullptr;
    QPushButton* btnNo = nullptr;
    QPushButton* btnOK = nullptr;

    // Arranges caption, buttons and sound from Image1 alone; runs on every
    // showing, before the box is drawn.
    void FormShow();

protected:
    void showEvent(QShowEvent* event) override;
    // Escape answers with the button on show (No or OK): the box has no close box.
    void reject() override;
};

// The box's two pictures (32 × 32), drawn here.
QPixmap thumbPicture(bool up);

// Sets the outcome and message and shows the box modally through the dialog
// service; the button that closed it.
AppFrame::ExerciseReply ShowExerciseResult(TfrmMsgBox& box, bool isRight, const QString& message);

// The answer cycle every exercise shares: the feedback box with the fixed
// message of the outcome. True when a right answer was followed by Yes, that
// is when the learner wants a new exercise; a wrong answer changes nothing.
bool wantsAnotherExercise(AppFrame& frame, bool isRight);
