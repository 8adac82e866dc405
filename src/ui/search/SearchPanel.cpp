/*
 * Builds a tab widget of three pages, each a vertical splitter with a coloured detail area over a
 * ListGrid bound to one of m_results' data sets. actSearchExecute asks for a keyword; RunSearch
 * fills m_results, shows only the grids with rows and brings a first page forward. Each grid's
 * "tag" property, its page index plus one, ties it to its Source and decides which fields, play
 * buttons and syllable strip its detail shows. Cell clicks, tab changes and record changes lead to
 * rzdbgdSearchResultVelmoraCellClick and showBoundFields, and grid resizes reach
 * SizeSearchResultColumns through the event filter.
 */
#include "search/SearchPanel.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/ListGrid.h"
#include "audio/MediaPlayer.h"
#include "content/CoursePaths.h"
#include "phrasebook/Phrasebook.h"
#include "search/Search.h"

#include <cmath>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

using Search::Source;

namespace {

const QColor kSkyBlue(166, 202, 240);
constexpr int kStripTop = 8;
constexpr int kStripLeft = 56;
constexpr int kLabelWidth = 945;

// Chinese fields can carry underscores between words; the syllable strip gets them removed.
QString withoutUnderscores(QString text)
{
    return text.remove(u'_');
}

// A field of the current record; empty when the data set has no rows.
QString field(const DataSet& rows, const char* name)
{
    // The empty result clears a page's detail when its source found nothing.
    return rows.isEmpty() ? QString() : rows.text(QString::fromLatin1(name));
}

// Widths take the nearest integer, halves going to the even one.
int nearest(double value)
{
    // std::nearbyint uses the default rounding mode, nearest with ties to even: 91.5 gives 92 and
    // 92.5 also gives 92.
    return int(std::nearbyint(value));
}

} // namespace

SearchPanel::SearchPanel(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QWidget(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlSearch"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rzpcSearchResult = new QTabWidget(this);
    rzpcSearchResult->setObjectName(QStringLiteral("rzpcSearchResult"));
    rzpcSearchResult->setFont(pixelFont(QStringLiteral("Verdana"), 11));
    rzpcSearchResult->setStyleSheet(QStringLiteral("QTabBar::tab { height: 19px; padding: 0 8px; }"
                                                   "QTabBar::tab:selected { font-weight: bold; }"));
    layout->addWidget(rzpcSearchResult);

    // makePage binds page index k to Source(k), so the three calls must stay in the order of
    // Search::Source: lesson lines, phrases, vocabulary.
    m_pages[0] = makePage(0, "TabSheet1", QStringLiteral("Orventa"), "pnlSearchResultKestro", 159,
                          "rzdbgdSearchResultVelmora",
                          {QStringLiteral("LChinese"), QStringLiteral("LEnglish")}, 444);
    m_pages[1] = makePage(1, "TabSheet2", QStringLiteral("Idiomatic Phrases"),
                          "rzpnlSearchResultSlang", 199, "rzdbgdSearchIdiomaticPhrases",
                          {QStringLiteral("SChinese"), QStringLiteral("SEnglish")}, 404);
    m_pages[2] = makePage(
        2, "TabSheet3", QStringLiteral("Vocabulary"), "rzpnlSearchResultWords", 119,
        "rzdbgdSearchVocabulary",
        {QStringLiteral("WChinese"), QStringLiteral("WSpell"), QStringLiteral("WEnglish")}, 484);

    // Detail widgets are placed at absolute positions inside each page's detail area, right of the
    // 56 px column where the play buttons sit.
    QWidget* lines = m_pages[0].detail;
    // The tag passed here is what sbPlaySearchResultVMRClick uses to pick which recording plays.
    sbPlaySearchResultVMR = playButton(lines, "sbPlaySearchResultVMR", 1, 8);
    RzDBLabel7 = boundLabel(lines, "RzDBLabel7", 112, 41);

    QWidget* phrases = m_pages[1].detail;
    sbSearchResultSlang = playButton(phrases, "sbSearchResultSlang", 2, 8);
    RzDBLabel10 = boundLabel(phrases, "RzDBLabel10", 64, 49);
    sbSearchResultSlangExample = playButton(phrases, "sbSearchResultSlangExample", 3, 112);
    RzDBLabel11 = boundLabel(phrases, "RzDBLabel11", 112, 41);
    RzDBLabel12 = boundLabel(phrases, "RzDBLabel12", 152, 41);

    // The vocabulary page shows its English in a read-only memo rather than a label; it is filled
    // by the cell-click handler, not by showBoundFields.
    DBMemo2 = new QPlainTextEdit(m_pages[2].detail);
    DBMemo2->setObjectName(QStringLiteral("DBMemo2"));
    DBMemo2->setAccessibleName(QStringLiteral("English"));
    DBMemo2->setReadOnly(true);
    DBMemo2->setFrameShape(QFrame::NoFrame);
    DBMemo2->setFont(pixelFont(QStringLiteral("SimSun"), 13));
    DBMemo2->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    DBMemo2->document()->setDocumentMargin(0); // its text starts under the strip's left edge
    DBMemo2->setGeometry(kStripLeft, 59, kLabelWidth, 49);

    // The play buttons stay hidden until a search finds rows for their source.
    for (QToolButton* b : {sbPlaySearchResultVMR, sbSearchResultSlang, sbSearchResultSlangExample})
        b->hide();

    // Switching tabs shows the detail of the new page's current row.
    connect(rzpcSearchResult, &QTabWidget::currentChanged, this,
            &SearchPanel::rzpcSearchResultChange);
}

SearchPanel::Page SearchPanel::makePage(int index, const char* sheetName, const QString& caption,
                                        const char* detailName, int detailHeight,
                                        const char* gridName, const QStringList& fields,
                                        int gridHeight)
{
    Page page;
    page.sheet = new QWidget(rzpcSearchResult);
    page.sheet->setObjectName(QString::fromLatin1(sheetName));
    auto* layout = new QVBoxLayout(page.sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Vertical, page.sheet);
    // Neither pane may collapse, so the detail area keeps at least its 48 px minimum.
    splitter->setChildrenCollapsible(false);
    layout->addWidget(splitter);

    page.detail = new QWidget(splitter);
    page.detail->setObjectName(QString::fromLatin1(detailName));
    page.detail->setAutoFillBackground(true);
    QPalette pal = page.detail->palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    page.detail->setPalette(pal);
    page.detail->setMinimumHeight(48);

    page.grid = new ListGrid(QString::fromLatin1(gridName), fields, splitter);
    // The tag is index + 1 so tagOf's values 1 to 3 match the play-button tags and the cell-click
    // switch.
    page.grid->setProperty("tag", index + 1);
    page.grid->setDataSet(&m_results.rows(Source(index)));
    // Grids stay hidden until a search gives them rows.
    page.grid->hide();
    // The panel watches the grid's resize events to reset its column widths.
    page.grid->installEventFilter(this);
    splitter->addWidget(page.detail);
    splitter->addWidget(page.grid);
    splitter->setSizes({detailHeight, gridHeight});

    ListGrid* grid = page.grid;
    // The clicked column is passed on but does not change what the detail shows.
    connect(grid, &ListGrid::cellClicked, this,
            [this, grid](int column) { rzdbgdSearchResultVelmoraCellClick(grid, column); });
    // A change of current record refreshes the English labels of both lesson lines and phrases.
    connect(grid, &ListGrid::recordChanged, this, [this] { showBoundFields(); });
    rzpcSearchResult->addTab(page.sheet, caption);
    return page;
}

QToolButton* SearchPanel::playButton(QWidget* panel, const char* name, int tag, int top)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setProperty("tag", tag);
    // Only tag 3, the phrase example, gets its own accessible name.
    b->setAccessibleName(tag == 3 ? QStringLiteral("Listen to the example")
                                  : QStringLiteral("Listen"));
    b->setToolTip(QStringLiteral("Listen."));
    b->setAutoRaise(true);
    b->setGeometry(8, top, 41, 41);
    b->setIcon(QIcon(Glyphs::state(glyphs().GlyphListen, 0)));
    b->setIconSize(QSize(24, 24));
    connect(b, &QToolButton::clicked, this, [this, tag] { sbPlaySearchResultVMRClick(tag); });
    return b;
}

QLabel* SearchPanel::boundLabel(QWidget* panel, const char* name, int top, int height)
{
    auto* label = new QLabel(panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(pixelFont(QStringLiteral("SimSun"), 13));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setGeometry(kStripLeft, top, kLabelWidth, height);
    return label;
}

void SearchPanel::actSearchExecute()
{
    TfrmSearch dialog(this);
    // Only acceptance runs a search; Cancel leaves the panel and previous results as they are.
    if (dialogs().runDialog(dialog) != QDialog::Accepted)
        return;
    const Search::Request request = dialog.request();
    // The request is copied out before the dialog, a local, is destroyed.
    guarded([&] { RunSearch(request); });
}

void SearchPanel::RunSearch(const Search::Request& request)
{
    // The panel is brought forward before searching, so it shows even when the search throws.
    m_frame.showPanel(this);
    // Each grid is bound again to its data set after every run, and shown only when it has rows;
    // the play buttons follow their sources' rows.
    const auto showRows = [this] {
        for (Source source : Search::kSources) {
            ListGrid* grid = m_pages[int(source)].grid;
            grid->setDataSet(&m_results.rows(source));
            grid->setVisible(!m_results.rows(source).isEmpty());
        }
        sbPlaySearchResultVMR->setVisible(!m_results.rows(Source::Lessons).isEmpty());
        const bool phrases = !m_results.rows(Source::Phrases).isEmpty();
        sbSearchResultSlang->setVisible(phrases);
        sbSearchResultSlangExample->setVisible(phrases);
        showBoundFields();
    };
    // On a failure the rows found so far are shown before the exception goes on to the caller.
    try {
        m_results.run(m_session.Conn(), request);
    } catch (...) {
        showRows(); // the sources searched before the failure show their rows
        throw;
    }
    showRows();

    // The page chosen here can still have no rows when nothing matched, which the branch below
    // handles.
    const Source first = m_results.firstPage();
    const Page& page = m_pages[int(first)];
    {
        // Signals are blocked while the tab changes, so rzpcSearchResultChange does not also show
        // the detail that the branch below shows.
        const QSignalBlocker quiet(rzpcSearchResult);
        rzpcSearchResult->setCurrentWidget(page.sheet);
    }
    // With no rows there is no strip to show, so the frame's syllable objects are passed to
    // FreeObjects instead.
    if (m_results.rows(first).isEmpty())
        AppFrame::FreeObjects(m_frame.objects(AppFrame::ObjectList::Syllables));
    else
        rzdbgdSearchResultVelmoraCellClick(page.grid, 1);
}

int SearchPanel::tagOf(const ListGrid* grid) const
{
    return grid->property("tag").toInt();
}

void SearchPanel::rzdbgdSearchResultVelmoraCellClick(ListGrid* grid, int)
{
    // Tags outside 1 to 3 are ignored, so the Source cast below stays in range.
    const int tag = tagOf(grid);
    if (tag < 1 || tag > 3)
        return;
    // tag - 1 is the Source index, the same mapping makePage used.
    const DataSet& rows = m_results.rows(Source(tag - 1));
    QString chinese, pinyin;
    switch (tag) {
    case 1:
        chinese = field(rows, "LChinese");
        pinyin = field(rows, "LSpell");
        // Play buttons are shown or hidden here too, since this handler also runs on tab changes
        // and after each search.
        sbPlaySearchResultVMR->setVisible(!rows.isEmpty());
        break;
    case 2:
        chinese = field(rows, "SChinese");
        pinyin = field(rows, "SSpell");
        sbSearchResultSlang->setVisible(!rows.isEmpty());
        sbSearchResultSlangExample->setVisible(!rows.isEmpty());
        break;
    default:
        chinese = field(rows, "WChinese");
        pinyin = field(rows, "WSpell");
        DBMemo2->setPlainText(field(rows, "WEnglish"));
        break;
    }
    // The strip is drawn into the page's own detail area at the top-left offsets shared with the
    // labels, with underscores taken out of the Chinese.
    m_frame.ShowSyllableStrip(m_pages[tag - 1].detail, pinyin, 0, false, kStripTop, kStripLeft,
                              withoutUnderscores(chinese));
}

void SearchPanel::rzpcSearchResultChange(int index)
{
    // currentChanged gives -1 when there is no current tab; that and any index past the three
    // pages is ignored.
    if (index >= 0 && index < 3)
        rzdbgdSearchResultVelmoraCellClick(m_pages[index].grid, 1);
}

void SearchPanel::showBoundFields()
{
    // Labels show the current record of lesson lines and phrases, and go empty when their source
    // has no rows.
    const DataSet& lines = m_results.rows(Source::Lessons);
    RzDBLabel7->setText(field(lines, "LEnglish"));
    const DataSet& phrases = m_results.rows(Source::Phrases);
    RzDBLabel10->setText(field(phrases, "SEnglish"));
    RzDBLabel11->setText(field(phrases, "SExampleC1"));
    RzDBLabel12->setText(field(phrases, "SExampleE1"));
}

void SearchPanel::sbPlaySearchResultVMRClick(int tag)
{
    guarded([&] {
        if (tag == 1) {
            const DataSet& lines = m_results.rows(Source::Lessons);
            if (lines.isEmpty())
                return;
            // The lesson's file name is joined to the course path; a missing file plays nothing
            // and shows no error.
            const QString path = CoursePaths::join(field(lines, "LessonFileNameC"));
            if (!QFileInfo::exists(path))
                return;
            MediaPlayer& player = m_session.MP();
            // Open closes what was open, saving a take in progress first.
            player.Open(path);
            // Start and end positions limit playback to this line's part of the lesson recording.
            player.setStartPos(lines.integer(QStringLiteral("LStartChinese")));
            player.setEndPos(lines.integer(QStringLiteral("LEndChinese")));
            player.Play();
            return;
        }
        const DataSet& phrases = m_results.rows(Source::Phrases);
        if (phrases.isEmpty())
            return;
        // The phrase number comes from SNO and ID; tag 2 plays the phrase's audio and tag 3 its
        // example's.
        const QString number =
            Phrasebook::phraseNumber(field(phrases, "SNO"), phrases.integer(QStringLiteral("ID")));
        m_frame.PlayMediaFile(CoursePaths::join(
            tag == 2 ? CoursePaths::phraseAudio(number) : CoursePaths::phraseExampleAudio(number)));
    });
}

void SearchPanel::SizeSearchResultColumns(ListGrid* grid)
{
    const int w = grid->width();
    const int tag = tagOf(grid);
    // Column 1 takes 40% of the width for lesson lines and 30% otherwise; column 0 is left alone
    // and 70 px are kept back.
    const int first = nearest(w * (tag == 1 ? 0.4 : 0.3));
    grid->setColumnWidth(1, first);
    if (tag == 3) {
        grid->setColumnWidth(2, first);
        // Width 500 on the vocabulary page: columns 1 and 2 take 150 each and column 3 gets 500 -
        // 300 - 70 = 130; on the lesson page column 1 takes 200 and column 2 gets 230.
        grid->setColumnWidth(3, w - 2 * first - 70);
    } else {
        grid->setColumnWidth(2, w - first - 70);
    }
}

void SearchPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The English lines end at the panel's right edge on a narrow window.
    const int width = qMin(kLabelWidth, qMax(100, this->width() - kStripLeft - 8));
    for (QWidget* w : std::initializer_list<QWidget*>{RzDBLabel7, RzDBLabel10, RzDBLabel11,
                                                      RzDBLabel12, DBMemo2})
        w->resize(width, w->height());
}

bool SearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only resize events of the three grids are acted on, and every event is passed on to
    // QWidget's filter, so nothing is swallowed.
    if (event->type() == QEvent::Resize) {
        for (const Page& page : m_pages) {
            if (watched == page.grid)
                SizeSearchResultColumns(page.grid);
        }
    }
    return QWidget::eventFilter(watched, event);
}
