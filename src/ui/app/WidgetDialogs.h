#pragma once

#include "app/DialogService.h"

class QWidget;

// The dialog service of the running program: real modal message boxes and
// file dialogs, parented to the main window; the program's own dialogs run
// in their modal loop.
class WidgetDialogs final : public DialogService
{
public:
    void setParentWidget(QWidget* parent) { m_parent = parent; }

    void message(const QString& caption, const QString& text, Icon icon) override;
    bool askYesNo(const QString& caption, const QString& text) override;
    QString openExistingFile(const FileRequest& request) override;
    QString saveFile(const FileRequest& request) override;
    int runDialog(QObject& dialog) override;

    // "Text File|*.txt|All|*.*" as a Qt file dialog filter.
    static QString qtFilter(const QString& filter);

private:
    QString runFileDialog(const FileRequest& request, bool save);

    QWidget* m_parent = nullptr;
};
