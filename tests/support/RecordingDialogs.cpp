/*
 * Installs itself as the dialog service for its lifetime and logs each message, question, file
 * request and dialog in order. Each call returns the answer the test set beforehand.
 */
#include "RecordingDialogs.h"

#include <QObject>

RecordingDialogs::RecordingDialogs()
{
    setDialogService(this);
}

RecordingDialogs::~RecordingDialogs()
{
    // Clearing the service keeps later code from reaching this object after it is destroyed.
    setDialogService(nullptr);
}

void RecordingDialogs::message(const QString& caption, const QString& text, Icon icon)
{
    boxes.append({caption, text, icon});
}

bool RecordingDialogs::askYesNo(const QString& caption, const QString& text)
{
    questions.append({caption, text, Icon::Question});
    return answerYes;
}

QString RecordingDialogs::openExistingFile(const FileRequest& request)
{
    fileRequests.append(request);
    return fileToOpen;
}

QString RecordingDialogs::saveFile(const FileRequest& request)
{
    fileRequests.append(request);
    return fileToSave;
}

int RecordingDialogs::runDialog(QObject& dialog)
{
    dialogsRun.append(dialog.objectName());
    // Without an answerDialog function, every dialog returns 0.
    return answerDialog ? answerDialog(dialog) : 0;
}

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Box& b : boxes)
        result.append(b.text);
    return result;
}
