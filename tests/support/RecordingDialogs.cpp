#include "RecordingDialogs.h"

RecordingDialogs::RecordingDialogs()
{
    setDialogService(this);
}

RecordingDialogs::~RecordingDialogs()
{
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

QStringList RecordingDialogs::texts() const
{
    QStringList result;
    for (const Box& b : boxes)
        result.append(b.text);
    return result;
}
