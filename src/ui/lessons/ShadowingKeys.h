#pragma once

#include <QObject>

class QScrollArea;
class QWidget;
class TLessons;
class TLine;

// Shadowing a dialogue from the keyboard on the Text page. The lesson's
// current line (TLessons::currentLine, marked in the page's margin) moves
// with Up and Down, and the page scrolls to show it; Space listens, R records
// and stops, P replays and stops, C compares. Each key clicks the current
// line's tool, so it does what the mouse does, and nothing while that tool is
// disabled.
//
// The keys are read on the Text page and on the scroll box around it, and
// only when the Text page shows: a focused control that uses a key itself
// (the line detail's grid, a check box's Space) keeps it, and keys typed
// anywhere else (a text field, another panel) never reach here. Keys with
// Ctrl, Alt or Meta are left to the window's shortcuts.
class ShadowingKeys final : public QObject
{
    Q_OBJECT

public:
    ShadowingKeys(TLessons* lessons, QScrollArea* scrollBox, QWidget* textPage);

    // Acts on one key; false when it is none of the loop's.
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    // Makes line index current and scrolls the page to show all of it.
    void moveTo(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showLine(const TLine* line);

    TLessons* m_lessons;
    QScrollArea* m_scrollBox;
    QWidget* m_page;
};
