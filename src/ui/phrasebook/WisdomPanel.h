#pragma once

#include "phrasebook/Phrasebook.h"

#include <QWidget>

class AppFrame;
class CourseSession;
class LetterTabs;
class ListGrid;
class PhraseExercises;
class QLabel;
class QPlainTextEdit;
class QSplitter;
class QStackedLayout;
class QStackedWidget;
class QToolButton;
class SlangToolbar;

// The page of the idiomatic phrases and the vocabulary: letter tabs over the
// list of the entries whose Pinyin begins with the letter, the selected
// entry's detail above the list (its syllable strip, English, and for a
// phrase the example, two "Listen." buttons and the phrase toolbar), and,
// in front of all that when asked for, the two phrase exercises.
//
// The phrase list is tblSLang, the vocabulary list tblWords, each reopened on
// the letter's rows; the exercises reopen tblSLang as well, so the phrase list
// loads again whenever it is shown.
class WisdomPanel final : public QWidget
{
    Q_OBJECT

public:
    WisdomPanel(CourseSession& session, AppFrame& frame, QWidget* parent);

    using Mode = Phrasebook::Mode;
    Mode mode() const { return m_mode; }

    // Navigation: the phrase list, the vocabulary, the phrase exercises.
    void rgSlangItems0Click();
    void rgWordsItems0Click();
    void rgSlangItems1Click();

    // The marker leaves the tab left and goes to the one entered.
    void rztcWisdomChanging(int index);
    // Loads the list of the current letter in the current mode.
    void rztcWisdomChange();
    // Shows the strip of grid's current row (and moves the toolbar beside it).
    void rzdbgdSlangCellClick(ListGrid* grid, int column);
    // Plays the phrase, or its example sentence (phrase list only).
    void sbPlay1Click();
    void sbPlay2Click();

    LetterTabs* tabs() const { return m_tabs; }
    ListGrid* phraseGrid() const { return rzdbgdSlang; }
    ListGrid* wordGrid() const { return rzdbgdWords; }
    SlangToolbar* toolbar() const { return pnlSlangToolbar; }
    PhraseExercises* exercises() const { return m_exercises; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void open(Mode mode);
    void showBoundTexts();
    void sizeColumns();
    void playPhrase(bool example);

    CourseSession& m_session;
    AppFrame& m_frame;
    Mode m_mode = Mode::Phrases;

    QStackedLayout* m_front = nullptr; // the letter tabs, or the exercises
    QWidget* m_lists = nullptr;        // the letter tabs over the two lists
    LetterTabs* m_tabs = nullptr;
    QStackedWidget* m_pages = nullptr;

    QWidget* pnlWisdomSub = nullptr;
    QWidget* rzpnlSlangTop = nullptr;
    QLabel* DBText7 = nullptr;
    QLabel* DBText8 = nullptr;
    QLabel* DBText9 = nullptr;
    QToolButton* sbPlay1 = nullptr;
    QToolButton* sbPlay2 = nullptr;
    SlangToolbar* pnlSlangToolbar = nullptr;
    ListGrid* rzdbgdSlang = nullptr;

    QWidget* pnlWordsSub = nullptr;
    QWidget* rzpnlWords = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QLabel* RzDBLabel4 = nullptr;
    ListGrid* rzdbgdWords = nullptr;

    PhraseExercises* m_exercises = nullptr;
};
