#include "app/WidgetDialogs.h"

#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Puts a dialog at the centre of its parent's window as it is shown, once its
// size is final. (Left to itself a dialog guesses the height of a title bar,
// and lands that much off centre when there is none.)
class CentreOnParent final : public QObject
{
public:
    explicit CentreOnParent(QWidget* dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* dialog = static_cast<QWidget*>(watched);
        if (event->type() != QEvent::Show || !dialog->parentWidget())
            return false;
        // The dialog takes its final size as it handles the event (a message
        // box fits its text then), before the display maps it.
        static_cast<QObject*>(dialog)->event(event);
        const QWidget* owner = dialog->parentWidget()->window();
        const QPoint centre = owner->mapToGlobal(owner->rect().center());
        dialog->move(centre - dialog->rect().center());
        return true;
    }
};

} // namespace

void WidgetDialogs::message(const QString& caption, const QString& text, Icon icon)
{
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    switch (icon) {
    case Icon::Error:
        boxIcon = QMessageBox::Critical;
        break;
    case Icon::Warning:
        boxIcon = QMessageBox::Warning;
        break;
    case Icon::Question:
        boxIcon = QMessageBox::Question;
        break;
    case Icon::Information:
        break;
    }
    QMessageBox box(boxIcon, caption, text, QMessageBox::Ok, m_parent);
    CentreOnParent centre(&box);
    box.exec();
}

bool WidgetDialogs::askYesNo(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    m_parent);
    box.setDefaultButton(QMessageBox::Yes);
    CentreOnParent centre(&box);
    return box.exec() == QMessageBox::Yes;
}

// Runs a file dialog for the request in the given mode; the chosen file, or
// an empty text when cancelled.
QString WidgetDialogs::runFileDialog(const FileRequest& request, bool save)
{
    QFileDialog dialog(m_parent, request.title, request.folder, qtFilter(request.filter));
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!save)
        dialog.setOption(QFileDialog::ReadOnly, false);
    QString suffix = request.defaultExtension;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}

QString WidgetDialogs::openExistingFile(const FileRequest& request)
{
    return runFileDialog(request, false);
}

QString WidgetDialogs::saveFile(const FileRequest& request)
{
    return runFileDialog(request, true);
}

int WidgetDialogs::runDialog(QObject& dialog)
{
    auto* d = qobject_cast<QDialog*>(&dialog);
    if (!d)
        return QDialog::Rejected;
    if (!d->parentWidget() && m_parent)
        d->setParent(m_parent, d->windowFlags());
    CentreOnParent centre(d);
    return d->exec();
}

QString WidgetDialogs::qtFilter(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        entries.append(parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') +
                       u')');
    return entries.join(QStringLiteral(";;"));
}
