/*
 * Builds and drives the phrase and vocabulary page. The constructor lays out a stacked front: the
 * letter tabs over two list pages, or the phrase exercises. Each list page is a splitter with a
 * detail panel over a ListGrid. A tab change, or open, reopens tblSLang or tblWords on the
 * letter's rows and hands that table to the grid. It then shows the current row's syllable strip
 * and bound texts, which grid clicks and record changes redo. Resize events of the detail panels
 * and grids pass through eventFilter, which widens the texts and sizes the columns.
 */
#include "phrasebook/WisdomPanel.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/ListGrid.h"
#include "audio/Recorder.h"
#include "content/CoursePaths.h"
#include "content/Statements.h"
#include "exercises/PhraseExercises.h"
#include "phrasebook/LetterTabs.h"
#include "phrasebook/SlangToolbar.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The detail texts start here and reach to the panel's right edge less this.
constexpr int kTextLeft = 32;
// Example: a detail panel 640 wide gives texts 600 wide (640 - 32 - 8), the same width they start
// with.
constexpr int kRightMargin = 8;

// A word-wrapping, top-left label at kTextLeft. Its width follows the panel through eventFilter
// and its height stays fixed. Plain text keeps field contents from being read as rich text.
QLabel* boundText(const char* name, const QFont& font, int top, int height, QWidget* panel)
{
    auto* l = new QLabel(panel);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    l->setGeometry(kTextLeft, top, 600, height);
    setTextColor(l, Qt::black);
    return l;
}

// An auto-raised Listen button in the left gutter at x 8, left of the texts at kTextLeft.
QToolButton* listenButton(const char* name, int top, QWidget* panel)
{
    auto* b = new QToolButton(panel);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QStringLiteral("Listen."));
    b->setAccessibleName(QStringLiteral("Listen."));
    b->setAutoRaise(true);
    b->setIcon(QIcon(Glyphs::state(glyphs().GlyphListen, 0)));
    b->setIconSize(QSize(16, 16));
    b->setGeometry(8, top, 19, 18);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QString fieldOf(const DataSet* ds, const QString& name)
{
    // Returns an empty string when there is no dataset, when it is closed or has no rows, or when
    // it lacks the field. Callers can therefore show the result without checks.
    return ds && ds->isOpen() && !ds->isEmpty() && ds->hasField(name) ? ds->text(name) : QString();
}

} // namespace

WisdomPanel::WisdomPanel(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QWidget(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlWisdom"));
    // Two layers: the lists first, and the exercises, which are added at the end of the
    // constructor.
    m_front = new QStackedLayout(this);

    auto* lists = new QWidget(this);
    lists->setObjectName(QStringLiteral("pnlWisdomLists"));
    m_lists = lists;
    auto* listsLayout = new QVBoxLayout(lists);
    listsLayout->setContentsMargins(0, 0, 0, 0);
    listsLayout->setSpacing(0);
    m_tabs = new LetterTabs(Phrasebook::letters(), lists);
    m_tabs->setObjectName(QStringLiteral("rztcWisdom"));
    m_tabs->setProperty("tag", int(m_mode));
    listsLayout->addWidget(m_tabs);
    m_pages = new QStackedWidget(lists);
    listsLayout->addWidget(m_pages, 1);
    // The marker moves at once. The load is guarded, so its failure is shown rather than passed
    // on.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        rztcWisdomChanging(index);
        guarded([this] { rztcWisdomChange(); });
    });

    // Phrases: the detail over the list.
    pnlWisdomSub = new QWidget(m_pages);
    pnlWisdomSub->setObjectName(QStringLiteral("pnlWisdomSub"));
    auto* phraseSplit = new QSplitter(Qt::Vertical, pnlWisdomSub);
    auto* phraseLayout = new QVBoxLayout(pnlWisdomSub);
    phraseLayout->setContentsMargins(0, 0, 0, 0);
    phraseLayout->addWidget(phraseSplit);
    rzpnlSlangTop = filledPanel(phraseSplit, "rzpnlSlangTop", Qt::white);
    rzpnlSlangTop->setMinimumHeight(240);
    rzpnlSlangTop->installEventFilter(this);
    DBText7 = boundText("DBText7", pixelFont(QStringLiteral("Arial"), 16), 56, 65, rzpnlSlangTop);
    DBText8 = boundText("DBText8", pixelFont(QStringLiteral("SimSun"), 16), 128, 49, rzpnlSlangTop);
    DBText9 = boundText("DBText9", pixelFont(QStringLiteral("Arial"), 16), 184, 49, rzpnlSlangTop);
    sbPlay1 = listenButton("sbPlay1", 16, rzpnlSlangTop);
    sbPlay2 = listenButton("sbPlay2", 128, rzpnlSlangTop);
    connect(sbPlay1, &QToolButton::clicked, this, [this] { guarded([this] { sbPlay1Click(); }); });
    connect(sbPlay2, &QToolButton::clicked, this, [this] { guarded([this] { sbPlay2Click(); }); });
    pnlSlangToolbar = new SlangToolbar(session, frame, rzpnlSlangTop);
    rzdbgdSlang =
        new ListGrid(QStringLiteral("rzdbgdSlang"),
                     {QStringLiteral("SChinese"), QStringLiteral("SEnglish")}, phraseSplit);
    phraseSplit->addWidget(rzpnlSlangTop);
    phraseSplit->addWidget(rzdbgdSlang);
    // The detail panel keeps its height and the list takes any extra. Neither can be collapsed.
    phraseSplit->setStretchFactor(0, 0);
    phraseSplit->setStretchFactor(1, 1);
    phraseSplit->setChildrenCollapsible(false);

    // Vocabulary: the same, without sounds.
    pnlWordsSub = new QWidget(m_pages);
    pnlWordsSub->setObjectName(QStringLiteral("pnlWordsSub"));
    auto* wordSplit = new QSplitter(Qt::Vertical, pnlWordsSub);
    auto* wordLayout = new QVBoxLayout(pnlWordsSub);
    wordLayout->setContentsMargins(0, 0, 0, 0);
    wordLayout->addWidget(wordSplit);
    rzpnlWords = filledPanel(wordSplit, "rzpnlWords", Qt::white);
    rzpnlWords->setMinimumHeight(120);
    rzpnlWords->installEventFilter(this);
    DBMemo1 = new QPlainTextEdit(rzpnlWords);
    DBMemo1->setObjectName(QStringLiteral("DBMemo1"));
    DBMemo1->setAccessibleName(QStringLiteral("English"));
    DBMemo1->setReadOnly(true);
    DBMemo1->setFrameShape(QFrame::NoFrame);
    DBMemo1->setFont(pixelFont(QStringLiteral("SimSun"), 16));
    DBMemo1->setGeometry(kTextLeft, 48, 600, 33);
    RzDBLabel4 =
        boundText("RzDBLabel4", pixelFont(QStringLiteral("SimSun"), 16), 80, 33, rzpnlWords);
    rzdbgdWords = new ListGrid(QStringLiteral("rzdbgdWords"),
                               {QStringLiteral("WChinese"), QStringLiteral("WEnglish")}, wordSplit);
    wordSplit->addWidget(rzpnlWords);
    wordSplit->addWidget(rzdbgdWords);
    wordSplit->setStretchFactor(0, 0);
    wordSplit->setStretchFactor(1, 1);
    wordSplit->setChildrenCollapsible(false);

    for (ListGrid* grid : {rzdbgdSlang, rzdbgdWords}) {
        grid->installEventFilter(this);
        connect(grid, &ListGrid::cellClicked, this,
                [this, grid](int column) { guarded([&] { rzdbgdSlangCellClick(grid, column); }); });
        // A new current record refreshes the English and example texts.
        connect(grid, &ListGrid::recordChanged, this, [this] { showBoundTexts(); });
    }
    // Page order: phrases at 0, vocabulary at 1.
    m_pages->addWidget(pnlWisdomSub);
    m_pages->addWidget(pnlWordsSub);

    m_exercises = new PhraseExercises(session, frame, this);
    m_front->addWidget(m_lists);
    m_front->addWidget(m_exercises);
}

void WisdomPanel::rgSlangItems0Click()
{
    open(Mode::Phrases);
}

void WisdomPanel::rgWordsItems0Click()
{
    open(Mode::Words);
}

void WisdomPanel::open(Mode mode)
{
    m_frame.showPanel(this);
    m_front->setCurrentWidget(m_lists);
    m_pages->setCurrentWidget(mode == Mode::Phrases ? pnlWisdomSub : pnlWordsSub);
    m_mode = mode;
    m_tabs->setProperty("tag", int(mode));
    {
        // One load, below, whichever tab was current.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(0);
    }
    // Called by hand because the blocked signal never fires. It also covers the case where tab 0
    // was already current, when no signal would fire anyway.
    rztcWisdomChanging(0);
    // Only the vocabulary hides the Listen buttons here. For phrases, rztcWisdomChange shows them
    // only when the letter has rows.
    if (mode == Mode::Words) {
        sbPlay1->hide();
        sbPlay2->hide();
    }
    rztcWisdomChange();
    // Columns are sized after the load, from the grids' widths at that moment.
    sizeColumns();
}

void WisdomPanel::rgSlangItems1Click()
{
    m_frame.showPanel(this);
    // The exercises reopen tblSLang: the list lets go of it until it loads again.
    rzdbgdSlang->setDataSet(nullptr);
    m_front->setCurrentWidget(m_exercises);
    // Both exercises are made, in this order, on every visit.
    m_exercises->MakePhraseExercise1();
    m_exercises->MakePhraseExercise2();
}

void WisdomPanel::rztcWisdomChanging(int index)
{
    m_tabs->moveMarker(index);
}

void WisdomPanel::rztcWisdomChange()
{
    // The letter is the current tab's text, handed to the SQL builders.
    const QString letter = m_tabs->tabText(m_tabs->currentIndex());
    if (m_mode == Mode::Phrases) {
        DataSet& phrases = m_session.tblSLang();
        phrases.open(m_session.Conn(), Sql::phrasesOfLetter(letter));
        // Whether the letter has phrases decides the Listen buttons, the toolbar's buttons and the
        // list itself.
        const bool any = !phrases.isEmpty();
        rzdbgdSlang->setDataSet(&phrases);
        sbPlay1->setVisible(any);
        sbPlay2->setVisible(any);
        pnlSlangToolbar->setListHasRows(any);
        rzdbgdSlang->setVisible(any);
        // Called as if column 1 were clicked, to show the strip of whatever row is current after
        // the load.
        rzdbgdSlangCellClick(rzdbgdSlang, 1);
    } else {
        DataSet& words = m_session.tblWords();
        words.open(m_session.Conn(), Sql::wordsOfLetter(letter));
        rzdbgdWords->setDataSet(&words);
        rzdbgdWords->setVisible(!words.isEmpty());
        rzdbgdSlangCellClick(rzdbgdWords, 1);
    }
    showBoundTexts();
}

void WisdomPanel::rzdbgdSlangCellClick(ListGrid* grid, int)
{
    // Case-insensitive, so the grid named rzdbgdSlang matches. Any other grid is taken as the
    // vocabulary and reads W fields.
    const bool phrases = grid->objectName().compare(u"RZDBGdSlang", Qt::CaseInsensitive) == 0;
    const QString prefix = phrases ? QStringLiteral("S") : QStringLiteral("W");
    const DataSet* ds = grid->dataModel()->dataSet();
    const QString chinese = fieldOf(ds, prefix + QStringLiteral("Chinese"));
    const QString spell = fieldOf(ds, prefix + QStringLiteral("Spell"));
    if (!phrases) {
        m_frame.ShowSyllableStrip(rzpnlWords, spell, 0, false, 8, 32, chinese);
        return;
    }
    m_frame.ShowSyllableStrip(rzpnlSlangTop, spell, 0, false, 8, 32, chinese);
    // The toolbar learns of the new phrase even when no strip labels follow, so Compare tracks the
    // current phrase.
    pnlSlangToolbar->phraseChanged();
    const QList<QObject*>& strip = m_frame.objects(AppFrame::ObjectList::Syllables);
    // With no labels in the frame's syllable list, the toolbar stays where it was.
    if (strip.isEmpty())
        return;
    const auto* last = static_cast<const QWidget*>(strip.back());
    // Placed 10 px right of the last label, with the bottoms aligned. Example: a label at (200, 8)
    // sized 40 by 50 and a toolbar 30 high give (250, 28).
    pnlSlangToolbar->move(last->x() + last->width() + 10,
                          last->y() + last->height() - pnlSlangToolbar->height());
    // Raised after the strip's labels, which raise themselves, so the toolbar ends on top.
    pnlSlangToolbar->raise();
}

void WisdomPanel::showBoundTexts()
{
    if (m_mode == Mode::Phrases) {
        // Read through the grid's dataset. fieldOf turns a missing or empty one into blank texts.
        const DataSet* ds = rzdbgdSlang->dataModel()->dataSet();
        DBText7->setText(fieldOf(ds, QStringLiteral("SEnglish")));
        DBText8->setText(fieldOf(ds, QStringLiteral("SExampleC1")));
        DBText9->setText(fieldOf(ds, QStringLiteral("SExampleE1")));
    } else {
        const DataSet* ds = rzdbgdWords->dataModel()->dataSet();
        DBMemo1->setPlainText(fieldOf(ds, QStringLiteral("WEnglish")));
        RzDBLabel4->setText(fieldOf(ds, QStringLiteral("WComment")));
    }
}

void WisdomPanel::sizeColumns()
{
    for (ListGrid* grid : {rzdbgdSlang, rzdbgdWords}) {
        // Widths come from the grid's current width, and the second is held at 0 or more.
        const Phrasebook::ColumnWidths w = Phrasebook::columnWidths(grid->width());
        grid->setColumnWidth(1, w.first);
        grid->setColumnWidth(2, qMax(0, w.second));
    }
}

void WisdomPanel::sbPlay1Click()
{
    playPhrase(false);
}

void WisdomPanel::sbPlay2Click()
{
    playPhrase(true);
}

void WisdomPanel::playPhrase(bool example)
{
    const DataSet& phrases = m_session.tblSLang();
    // Nothing plays outside the phrase mode or with no open phrase row.
    if (m_mode != Mode::Phrases || !phrases.isOpen() || phrases.isEmpty())
        return;
    // The file is named after the current phrase's number, built from SNO and ID by
    // Phrasebook::phraseNumber. The example flag picks between the phrase's sound and its
    // example's sound.
    const QString number = Phrasebook::phraseNumber(phrases.text(QStringLiteral("SNO")),
                                                    phrases.integer(QStringLiteral("ID")));
    const QString relative =
        example ? CoursePaths::phraseExampleAudio(number) : CoursePaths::phraseAudio(number);
    PlayMediaFile(m_session.MP(), CoursePaths::join(relative));
}

bool WisdomPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes matter. Widths are held at 0 or more, so a narrow panel gives no negative size.
    if (event->type() == QEvent::Resize) {
        if (watched == rzpnlSlangTop) {
            for (QLabel* l : {DBText7, DBText8, DBText9})
                l->resize(qMax(0, rzpnlSlangTop->width() - kTextLeft - kRightMargin), l->height());
        } else if (watched == rzpnlWords) {
            const int width = qMax(0, rzpnlWords->width() - kTextLeft - kRightMargin);
            DBMemo1->resize(width, DBMemo1->height());
            RzDBLabel4->resize(width, RzDBLabel4->height());
        } else if (watched == rzdbgdSlang || watched == rzdbgdWords) {
            sizeColumns();
        }
    }
    // Passed on, so the watched widgets still get the event.
    return QWidget::eventFilter(watched, event);
}
