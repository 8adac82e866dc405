/*
 * Shows course pages in a text browser whose link clicks are routed by followLink: Pinyin links
 * become the spellClicked signal, local files open in the view and other links go to the desktop
 * browser. ShowPage and openShellLink resolve their names against the course folder through
 * CoursePaths::join.
 */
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
    // Links are followed here: local pages stay in the view, web links go to
    // the desktop browser, and a Pinyin link ("spell:mā") sounds its syllable.
    WebBrowser->setOpenLinks(false);
    connect(WebBrowser, &QTextBrowser::anchorClicked, this, &KnowledgePanel::followLink);
    layout->addWidget(WebBrowser);
}

QString KnowledgePanel::VendorWebPrefix()
{
    return QStringLiteral("https://www.velmora.example/");
}

bool KnowledgePanel::ShowPage(const QString& address)
{
    // The vendor check comes first and compares the lower-cased address, so a vendor address in
    // any case still leaves the application.
    if (address.toLower().startsWith(VendorWebPrefix()))
        return QDesktopServices::openUrl(QUrl(address));
    // Blank or missing pages return false and leave the current page shown.
    if (address.trimmed().isEmpty())
        return false;
    const QString path = CoursePaths::join(address);
    if (!QFileInfo(path).isFile())
        return false;
    WebBrowser->setSource(QUrl::fromLocalFile(path));
    return true;
}

void KnowledgePanel::followLink(const QUrl& link)
{
    if (link.scheme() == QLatin1String("spell")) {
        emit spellClicked(link.path());
        return;
    }
    // Relative links resolve against the page now shown, so a page can link to its neighbours in
    // the same folder.
    const QUrl target = WebBrowser->source().resolved(link);
    // A link to a missing local file is ignored rather than blanking the view.
    if (target.isLocalFile()) {
        if (QFileInfo(target.toLocalFile()).isFile())
            WebBrowser->setSource(target);
        return;
    }
    QDesktopServices::openUrl(target);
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
            // mid(4) drops the "URL=" key; only the first such line is used.
            QDesktopServices::openUrl(QUrl(line.mid(4)));
            return;
        }
    }
}
