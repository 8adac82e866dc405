/*
 * Keeps the installed dialog service behind one global pointer, falling back to a silent service,
 * and sends every error through it with the product caption and the full-stop rule.
 */
#include "app/DialogService.h"

#include "app/AppError.h"
#include "app/ErrorText.h"

namespace {

class QuietDialogs final : public DialogService
{
public:
    void message(const QString&, const QString&, Icon) override {}
    bool askYesNo(const QString&, const QString&) override { return false; }
    QString openExistingFile(const FileRequest&) override { return {}; }
    QString saveFile(const FileRequest&) override { return {}; }
    int runDialog(QObject&) override { return 0; }
};

QuietDialogs g_quiet;
DialogService* g_service = nullptr;

} // namespace

DialogService& dialogs()
{
    // Resolved on each call, so installing or clearing a service takes effect from the next box
    // on.
    return g_service ? *g_service : g_quiet;
}

void setDialogService(DialogService* service)
{
    g_service = service;
}

void showError(const QString& message)
{
    dialogs().message(productTitle(), errorDisplayText(message), DialogService::Icon::Error);
}

void showError(const AppError& error)
{
    showError(error.message());
}
