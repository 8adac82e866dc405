#pragma once

#include "search/SearchResults.h"

#include <QWidget>

class AppFrame;
class CourseSession;
class ListGrid;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;

// The search panel (pnlSearch): asks for a keyword, runs the search and shows
// its rows on three pages, lesson lines, idiomatic phrases and vocabulary,
// each with a detail area above its list: the hit's syllable strip, its
// English and, for lines and phrases, buttons that play it.
class SearchPanel final : public QWidget
{
    Q_OBJECT

public:
    SearchPanel(CourseSession& session, AppFrame& frame, QWidget* parent);

    // Asks for the keyword in TfrmSearch and runs the search when it closes
    // with OK.
    void actSearchExecute();
    // Runs the three searches, shows the lists that have rows and brings the
    // first page with rows to the front with the detail of its first row.
    void RunSearch(const Search::Request& request);

    // The detail of the current row of a page's list: strip, English, play
    // buttons.
    void rzdbgdSearchResultVelmoraCellClick(ListGrid* grid, int column);
    void rzpcSearchResultChange(int index);
    // The play buttons: 1 the lesson line's part of its recording, 2 the
    // phrase, 3 the phrase's example.
    void sbPlaySearchResultVMRClick(int tag);
    // Column widths of a list from its width.
    void SizeSearchResultColumns(ListGrid* grid);

    const SearchResults& results() const { return m_results; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Page
    {
        QWidget* sheet = nullptr;
        QWidget* detail = nullptr;
        ListGrid* grid = nullptr;
    };

    Page makePage(int index, const char* sheetName, const QString& caption, const char* detailName,
                  int detailHeight, const char* gridName, const QStringList& fields,
                  int gridHeight);
    QToolButton* playButton(QWidget* panel, const char* name, int tag, int top);
    QLabel* boundLabel(QWidget* panel, const char* name, int top, int height);
    void showBoundFields();
    int tagOf(const ListGrid* grid) const;

    CourseSession& m_session;
    AppFrame& m_frame;
    SearchResults m_results;

    QTabWidget* rzpcSearchResult = nullptr;
    Page m_pages[3];
    QToolButton* sbPlaySearchResultVMR = nullptr;
    QToolButton* sbSearchResultSlang = nullptr;
    QToolButton* sbSearchResultSlangExample = nullptr;
    QLabel* RzDBLabel7 = nullptr;  // LEnglish
    QLabel* RzDBLabel10 = nullptr; // SEnglish
    QLabel* RzDBLabel11 = nullptr; // SExampleC1
    QLabel* RzDBLabel12 = nullptr; // SExampleE1
    QPlainTextEdit* DBMemo2 = nullptr;
};
