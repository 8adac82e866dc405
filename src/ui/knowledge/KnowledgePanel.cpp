#include "knowledge/KnowledgePanel.h"

#include "content/CoursePaths.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

KnowledgePanel::KnowledgePanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlKnowledge"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    WebBrowser = new QTextBrowser(this);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // Links to local pages stay in the view; web links go to the desktop browser.
    WebBrowser->setOpenExternalLinks(true);
    layout->addWidget(WebBrowser);
}

QString KnowledgePanel::VendorWebPrefix()
{
    return QStringLiteral("https://www.velmora.example/");
}

bool KnowledgePanel::ShowPage(const QString& address)
{
    if (address.toLower().startsWith(VendorWebPrefix()))
        return QDesktopServices::openUrl(QUrl(address));
    if (address.trimmed().isEmpty())
        return false;
    const QString path = CoursePaths::join(address);
    if (!QFileInfo(path).isFile())
        return false;
    WebBrowser->setSource(QUrl::fromLocalFile(path));
    return true;
}

QString KnowledgePanel::currentFile() const
{
    return WebBrowser->source().toLocalFile();
}

void KnowledgePanel::openShellLink(const QString& relative)
{
    // A shell link names its target in its URL= line.
    QFile file(CoursePaths::join(relative));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1String("URL="), Qt::CaseInsensitive)) {
            QDesktopServices::openUrl(QUrl(line.mid(4)));
            return;
        }
    }
}
