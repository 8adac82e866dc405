#pragma once

#include <QWidget>

class QTextBrowser;
class QUrl;

// The page view: reference pages and help pages from the course folder. A
// vendor web address opens in the desktop's web browser.
class KnowledgePanel final : public QWidget
{
    Q_OBJECT

public:
    explicit KnowledgePanel(QWidget* parent = nullptr);

    // Lower-case beginning of the vendor's web addresses.
    static QString VendorWebPrefix();

    // Shows a page address: a vendor address goes to the web browser; any other
    // address is a path relative to AppPath and is shown when the file exists;
    // otherwise the view keeps its page. Returns whether a page was shown.
    bool ShowPage(const QString& address);

    // Opens the target of a shell link file (.url, relative to AppPath) in the
    // desktop's browser; a missing or unreadable file does nothing.
    static void openShellLink(const QString& relative);

    QTextBrowser* WebBrowser = nullptr;
    // The file the view shows; empty before the first page.
    QString currentFile() const;

signals:
    // A Pinyin link of a page was clicked: the syllable to sound.
    void spellClicked(const QString& syllable);

private:
    void followLink(const QUrl& link);
};
