#pragma once

#include "exercises/MsgBox.h"
#include "RecordingDialogs.h"

#include <QLabel>
#include <QPushButton>

// What the feedback box showed when the learner answered it.
struct FeedbackShown
{
    QString caption;
    QString message;
    bool thumbUp = false;
    bool thumbDown = false;
    QStringList buttons; // the visible ones, by name
};

// Answers every feedback box as the learner would: the box shows (and so
// arranges itself), what it shows is noted, and the named button is pressed.
inline void answerFeedback(RecordingDialogs& dialogs, const QString& button,
                           QList<FeedbackShown>* shown = nullptr)
{
    dialogs.answerDialog = [button, shown](QObject& dialog) {
        auto& box = static_cast<TfrmMsgBox&>(dialog);
        box.show();
        if (shown) {
            FeedbackShown s{box.windowTitle(),
                            box.Label1->text(),
                            box.Image1->isVisible(),
                            box.Image2->isVisible(),
                            {}};
            for (QPushButton* b : {box.btnYes, box.btnNo, box.btnOK}) {
                if (b->isVisible())
                    s.buttons.append(b->objectName());
            }
            shown->append(s);
        }
        box.findChild<QPushButton*>(button)->click();
        return box.result();
    };
}
