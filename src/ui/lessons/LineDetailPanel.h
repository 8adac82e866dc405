#pragma once

#include "lessons/LineDefs.h"

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QRect>

class DataSet;
class QLabel;
class QScrollArea;
class QTableWidget;
class QToolButton;

// The floating panel that lists a line's words with their Pinyin and English.
// It lies on the Text page, so it scrolls with the lines; it is moved by its
// caption and bottom bars, resized by the grip at the bottom right and hidden
// by a click on it or on its close label. Once the line is recorded, its
// caption bar offers Compare for the selected word: that word's syllables of
// the learner's take against the model's.
class LineDetailPanel final : public QFrame
{
    Q_OBJECT

public:
    LineDetailPanel(QWidget* textPage, QScrollArea* scrollBox, TLessons* lessons, DataSet* words);

    QWidget* rzpnlDetailCaption = nullptr;
    QLabel* rzlblDetailCaption = nullptr; // "  X  "
    QTableWidget* rzsgDetail = nullptr;
    QWidget* RzPanel1 = nullptr; // bottom bar
    QLabel* RzLabel7 = nullptr;  // "  S  " size grip
    QToolButton* sbDetailCompare = nullptr;

    // Fills the grid with the line's words and shows the panel beside sender
    // (where the line's Detail tool lies on the page), kept inside the
    // visible part of the page.
    void ShowLineDetail(const QRect& sender, TLine* line, const QString& chinese);
    // Adds a row for word unless it is listed; false when it was.
    bool AddDetailRow(const QString& word, const QString& pinyin, int rowCount);
    // Compare's click: the selected word (the first when none is).
    void sbDetailCompareClick();

signals:
    // Syllables first to first + count - 1 of the line heard in line, to be compared.
    void compareRequested(TLine* line, int first, int count);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QFont pinyinFont() const;
    void fitGrid();
    void rzsgDetailMouseUp(const QPoint& pos);

    QScrollArea* m_scrollBox;
    QPointer<TLine> m_line;
    TLessons* m_lessons;
    DataSet* m_words;
    QPoint m_dragStart;
    QPoint m_panelStart;
    bool m_moving = false;
    bool m_sizing = false;
    QPoint m_lastGlobal;
};
