#pragma once

#include "app/AppError.h"

#include <QString>
#include <QStringList>

class QObject;

// Every modal box of the program goes through this one interface: the
// application installs an implementation with real dialogs, tests install a
// recorder that answers for the learner, so nothing ever blocks on a dialog.
class DialogService
{
public:
    enum class Icon { Error, Warning, Information, Question };

    struct FileRequest
    {
        QString title;
        QString filter;           // "Name|*.ext|Name|*.*" pairs, as the program writes them
        QString defaultExtension; // with its dot, e.g. ".txt"
        QString folder;
    };

    virtual ~DialogService() = default;

    // A message box with one OK button.
    virtual void message(const QString& caption, const QString& text, Icon icon) = 0;
    // A Yes/No question; true for Yes.
    virtual bool askYesNo(const QString& caption, const QString& text) = 0;
    // An open-file dialog that accepts only an existing file; empty when cancelled.
    virtual QString openExistingFile(const FileRequest& request) = 0;
    // A save-file dialog (asking before it replaces a file); empty when cancelled.
    virtual QString saveFile(const FileRequest& request) = 0;
    // Runs one of the program's own dialogs (a QDialog: the about box, the
    // Add to My Sentences dialog, the exercise feedback box) modally and
    // returns its result code.
    virtual int runDialog(QObject& dialog) = 0;
};

// The service in use. Before one is installed a quiet default swallows every
// box and answers No (and cancels every dialog), so a headless run can never
// hang on a dialog.
DialogService& dialogs();
// Installs a service (not owned); nullptr restores the quiet default.
void setDialogService(DialogService* service);

// The error display: the product title as caption, the error icon and the
// message with its full-stop rule applied.
void showError(const QString& message);
void showError(const AppError& error);

// Runs a handler; an error it raises ends it and is shown in the error box.
// Returns whether the handler ran to its end.
template <typename Fn> bool guarded(Fn&& handler)
{
    try {
        handler();
        return true;
    } catch (const AppError& e) {
        showError(e);
    } catch (const std::exception& e) {
        showError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}
