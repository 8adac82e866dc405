#pragma once

#include "app/DialogService.h"

#include <functional>
#include <QList>
#include <QStringList>

// Answers every box for the learner and remembers what was shown. Installed
// for its lifetime.
class RecordingDialogs final : public DialogService
{
public:
    struct Box
    {
        QString caption;
        QString text;
        Icon icon;
    };

    RecordingDialogs();
    ~RecordingDialogs() override;

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    QString openExistingFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    int runDialog(QObject& dialog) override;

    QList<Box> boxes;     // messages, in order
    QList<Box> questions; // Yes/No questions, in order
    QList<FileRequest> fileRequests;
    bool answerYes = false; // the answer to every question
    QString fileToOpen;     // the answer to every open-file dialog
    QString fileToSave;     // the answer to every save-file dialog
    // Plays the learner's part in a dialog and returns its result; without
    // one, every dialog is cancelled.
    std::function<int(QObject& dialog)> answerDialog;
    QStringList dialogsRun; // object names of the dialogs run, in order

    QStringList texts() const; // the texts of the messages
};
