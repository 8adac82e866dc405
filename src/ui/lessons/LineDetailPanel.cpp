/*
 * Builds and runs the floating word panel: a caption bar with a close label and a Compare button,
 * a three-column grid, and a bottom bar with a size grip. ShowLineDetail rebuilds the grid's
 * header row and word rows from LineDetail::rows over the line's words. Each word's Pinyin and
 * English come from the words data set through AddDetailRow, and each word's syllable range is
 * kept on its Chinese cell; fitGrid then widens the columns and the panel before the panel is
 * placed beside the tool and shown. The Compare click reads that range back from the selected row
 * and emits compareRequested. One event filter on the bars, the labels and the grid's viewport
 * turns mouse presses, moves and releases into moving, resizing, hiding and the grid's tooltip,
 * sharing the m_moving and m_sizing flags and the drag origins.
 */
#include "lessons/LineDetailPanel.h"

#include "app/Fonts.h"
#include "content/DataSet.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineDefs.h"
#include "lessons/LineDetail.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>

namespace {

// The panel's usual size: each ShowLineDetail starts from it, and fitGrid may widen the panel
// beyond kWidth but always puts the height back to kHeight.
constexpr int kWidth = 369;
constexpr int kHeight = 169;
// Height of the caption and bottom bars; the grid gets what lies between them, so at 369 by 169 it
// is 367 wide and 169 - 2 - 30 = 137 tall.
constexpr int kBarHeight = 15;

// Draws the Pinyin column in the lesson's Pinyin font, 2 pixels in from the
// cell's left; the header row and the other columns keep the grid's drawing.
class PinyinDelegate final : public QStyledItemDelegate
{
public:
    PinyinDelegate(TLessons* lessons, QObject* parent)
        : QStyledItemDelegate(parent), m_lessons(lessons)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        // Column 1 below row 0 holds a word's Pinyin; row 0 is the header row, so it and the other
        // two columns fall back to the default painting.
        if (index.column() != 1 || index.row() < 1) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's background and selection as the grid draws them, then
        // the text in the Pinyin font.
        QStyleOptionViewItem plain = option;
        // initStyleOption fills in the cell's own data, background and selection; the text is
        // cleared so the style paints the cell without it, since it would otherwise appear twice,
        // once in each font.
        initStyleOption(&plain, index);
        plain.text.clear();
        const QWidget* view = option.widget;
        // option.widget can be null when no view is given, so the application's style stands in.
        QStyle* style = view ? view->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, view);
        // Save and restore keep this cell's font, pen and clip from reaching the next cells; the
        // clip stops a long syllable from running into the English column.
        painter->save();
        painter->setClipRect(option.rect);
        painter->setFont(
            pointFont(m_lessons->settings().SpellFontName, m_lessons->settings().SpellFontSize));
        // The pen follows the selection, so a selected row's Pinyin stays readable on the
        // highlight colour.
        painter->setPen(option.state & QStyle::State_Selected
                            ? option.palette.highlightedText().color()
                            : option.palette.text().color());
        // Centred in the row like the other columns, so that no tail is cut.
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

private:
    // The settings are read at every paint, so a changed Pinyin font shows on the next repaint.
    TLessons* m_lessons;
};

// Makes one of the two drag bars. The object name also scopes the style sheet's selector to this
// widget alone, so the colour does not spread to the labels and buttons inside it.
// WA_StyledBackground lets a plain QWidget paint a style-sheet background. The drag itself happens
// in eventFilter.
QWidget* bar(QWidget* parent, const char* name, const QString& color)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setFixedHeight(kBarHeight);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(
        QStringLiteral("#%1 { background: %2; }").arg(QString::fromLatin1(name), color));
    w->setCursor(Qt::SizeAllCursor);
    return w;
}

} // namespace

LineDetailPanel::LineDetailPanel(QWidget* textPage, QScrollArea* scrollBox, TLessons* lessons,
                                 DataSet* words)
    : QFrame(textPage), m_scrollBox(scrollBox), m_lessons(lessons), m_words(words)
{
    setObjectName(QStringLiteral("rzpnlDetail"));
    // The id selector keeps the border and rounded corners on the frame only, not on every child
    // widget.
    setStyleSheet(QStringLiteral("#rzpnlDetail { background: #fffbf0; border: 1px solid #00ff00;"
                                 " border-radius: 4px; }"));
    resize(kWidth, kHeight);

    rzpnlDetailCaption = bar(this, "rzpnlDetailCaption", QStringLiteral("#c0dcc0"));
    rzlblDetailCaption = new QLabel(QStringLiteral("  X  "), rzpnlDetailCaption);
    rzlblDetailCaption->setObjectName(QStringLiteral("rzlblDetailCaption"));
    rzlblDetailCaption->setCursor(Qt::PointingHandCursor);
    rzlblDetailCaption->setFont(pixelFont(QStringLiteral("Tahoma"), 11, true));
    rzlblDetailCaption->adjustSize();
    rzlblDetailCaption->installEventFilter(this);
    rzpnlDetailCaption->installEventFilter(this);

    sbDetailCompare = new QToolButton(rzpnlDetailCaption);
    sbDetailCompare->setObjectName(QStringLiteral("sbDetailCompare"));
    sbDetailCompare->setText(QStringLiteral("Compare"));
    sbDetailCompare->setToolTip(QStringLiteral("Compare my recording of the selected word."));
    sbDetailCompare->setAccessibleName(QStringLiteral("Compare my recording of the selected word."));
    sbDetailCompare->setAutoRaise(true);
    sbDetailCompare->setFont(pixelFont(QStringLiteral("Tahoma"), 11, true));
    sbDetailCompare->setCursor(Qt::PointingHandCursor);
    sbDetailCompare->setFocusPolicy(Qt::NoFocus);
    // Compare sits at the left end of the caption bar, away from the close label at the right; it
    // stays hidden until ShowLineDetail finds a recording.
    sbDetailCompare->setGeometry(2, 0, 64, kBarHeight);
    sbDetailCompare->hide();
    connect(sbDetailCompare, &QToolButton::clicked, this, [this] { sbDetailCompareClick(); });

    // Two rows, the header and one empty row; ShowLineDetail rebuilds both each time it runs.
    rzsgDetail = new QTableWidget(2, 3, this);
    rzsgDetail->setObjectName(QStringLiteral("rzsgDetail"));
    rzsgDetail->horizontalHeader()->hide();
    rzsgDetail->verticalHeader()->hide();
    rzsgDetail->verticalHeader()->setDefaultSectionSize(22);
    rzsgDetail->verticalHeader()->setMinimumSectionSize(22);
    // The same widths as the minimum table in fitGrid, which only ever widens them.
    rzsgDetail->setColumnWidth(0, 100);
    rzsgDetail->setColumnWidth(1, 104);
    rzsgDetail->setColumnWidth(2, 100);
    // Whole-row single selection gives one current row, the word Compare acts on.
    rzsgDetail->setSelectionBehavior(QAbstractItemView::SelectRows);
    rzsgDetail->setSelectionMode(QAbstractItemView::SingleSelection);
    rzsgDetail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rzsgDetail->setShowGrid(true);
    rzsgDetail->setFont(pixelFont(QStringLiteral("SimSun"), 16));
    rzsgDetail->setItemDelegate(new PinyinDelegate(lessons, rzsgDetail));
    // Cell clicks arrive at the viewport, not at the table, so the filter goes there to see the
    // release for the tooltip.
    rzsgDetail->viewport()->installEventFilter(this);

    RzPanel1 = bar(this, "RzPanel1", QStringLiteral("#c0dcc0"));
    RzLabel7 = new QLabel(QStringLiteral("  S  "), RzPanel1);
    RzLabel7->setObjectName(QStringLiteral("RzLabel7"));
    RzLabel7->setCursor(Qt::SizeFDiagCursor);
    RzLabel7->setFont(pixelFont(QStringLiteral("Tahoma"), 11, true));
    RzLabel7->adjustSize();
    // A press on RzLabel7 starts sizing; a press on the bar around it starts moving.
    RzLabel7->installEventFilter(this);
    RzPanel1->installEventFilter(this);
    hide();
}

void LineDetailPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Children are laid inside the 1-pixel border: the caption bar at the top, the bottom bar at
    // the bottom, the grid between them. The close label and the grip stay at the right ends of
    // their bars, so a 369-wide panel gets 367-wide bars.
    rzpnlDetailCaption->setGeometry(1, 1, width() - 2, kBarHeight);
    rzlblDetailCaption->move(rzpnlDetailCaption->width() - rzlblDetailCaption->width(), 0);
    rzsgDetail->setGeometry(1, 1 + kBarHeight, width() - 2, height() - 2 - 2 * kBarHeight);
    RzPanel1->setGeometry(1, height() - 1 - kBarHeight, width() - 2, kBarHeight);
    RzLabel7->move(RzPanel1->width() - RzLabel7->width(), 0);
}

void LineDetailPanel::ShowLineDetail(const QRect& sender, TLine* line, const QString&)
{
    // Undoes any earlier widening or resizing by the learner before fitGrid measures again.
    resize(kWidth, kHeight);
    // clearContents leaves the rows in place; setRowCount(2) then drops the word rows of the line
    // shown before.
    rzsgDetail->clearContents();
    rzsgDetail->setRowCount(2);
    const QStringList headers = {QStringLiteral("Chinese"), QStringLiteral("Pinyin"),
                                 QStringLiteral("English")};
    for (int c = 0; c < 3; ++c) {
        auto* item = new QTableWidgetItem(headers[c]);
        item->setBackground(QColor(166, 202, 240));
        // Header cells are enabled but not selectable.
        item->setFlags(Qt::ItemIsEnabled);
        rzsgDetail->setItem(0, c, item);
        // Empty placeholder for row 1; the first word added overwrites it, since AddDetailRow is
        // first called with a row count of 2.
        rzsgDetail->setItem(1, c, new QTableWidgetItem);
    }

    // The row count once the next word is added: the first word goes to row 1 with a count of 2. A
    // repeated word is refused and leaves the count as it is, so the next word takes the same
    // slot.
    int rowCount = 2;
    const auto spell = [line](int k) {
        return line->SpellText(k);
    };
    for (const LineDetail::Row& row : LineDetail::rows(line->Words(), spell)) {
        // The leading space is trimmed off again before the lookup in AddDetailRow.
        if (AddDetailRow(row.word, QStringLiteral(" ") + row.key, rowCount)) {
            // The word's syllables in the line, for Compare.
            rzsgDetail->item(rowCount - 1, 0)->setData(
                Qt::UserRole, QPoint(row.firstSyllable, row.syllableCount));
            ++rowCount;
        }
    }
    // m_line is a QPointer, so if the line widget is deleted first, the Compare click sees null
    // and does nothing.
    m_line = line;
    sbDetailCompare->setVisible(line->hasRecording());

    fitGrid();
    // The panel's top-left corner goes to the sender's bottom-right corner.
    move(sender.x() + sender.width(), sender.y() + sender.height());
    // The scroll offsets turn page coordinates into view coordinates. With h = 0, an
    // 800-pixel-wide view and a 369-wide panel at x = 600, 969 > 800, so the panel moves to x =
    // 800 - 369 - 50 = 381.
    const int h = m_scrollBox->horizontalScrollBar()->value();
    const int v = m_scrollBox->verticalScrollBar()->value();
    const QSize visible = m_scrollBox->viewport()->size();
    // Keep the panel inside the visible part of the page: 50 pixels in from
    // the right edge, or above the tool near the bottom.
    if (x() + width() - h > visible.width())
        move(visible.width() + h - width() - 50, y());
    // Near the bottom of the view the panel flips above the sender, with 10 pixels between them.
    if (y() + height() - v > visible.height())
        move(x(), sender.y() - height() - 10);
    // A flip above a tool near the top, or a panel wider than the view, could give a negative
    // position; this keeps the panel on the page.
    move(qMax(0, x()), qMax(0, y()));
    show();
    // Puts the panel above the line widgets, which share the Text page with it.
    raise();
}

void LineDetailPanel::sbDetailCompareClick()
{
    if (!m_line)
        return;
    // currentRow is -1 when no row is current, and row 0 is the header; both cases fall to row 1,
    // the first word.
    const int row = qMax(1, rzsgDetail->currentRow());
    const QTableWidgetItem* item = rzsgDetail->item(row, 0);
    if (!item)
        return;
    const QPoint range = item->data(Qt::UserRole).toPoint();
    // A count of 0 means the row holds no range, as with the empty placeholder row when the line
    // gave no words.
    if (range.y() > 0)
        emit compareRequested(m_line, range.x(), range.y());
}

QFont LineDetailPanel::pinyinFont() const
{
    // The same font the delegate paints with, so fitGrid measures what is drawn.
    return pointFont(m_lessons->settings().SpellFontName, m_lessons->settings().SpellFontSize);
}

// Rows as tall as the taller of the two fonts, columns at least as wide as
// their widest text; the panel widens with them beyond its usual width.
void LineDetailPanel::fitGrid()
{
    const QFontMetrics grid(rzsgDetail->font());
    const QFontMetrics pinyin(pinyinFont());
    // The row height is the taller font plus 4, and never less than 22: fonts 16 and 20 high give
    // 24.
    const int rowHeight = qMax(22, qMax(grid.height(), pinyin.height()) + 4);
    rzsgDetail->verticalHeader()->setMinimumSectionSize(rowHeight);
    rzsgDetail->verticalHeader()->setDefaultSectionSize(rowHeight);
    for (int r = 0; r < rzsgDetail->rowCount(); ++r)
        rzsgDetail->setRowHeight(r, rowHeight);

    const int minimum[3] = {100, 104, 100};
    int total = 0;
    for (int c = 0; c < 3; ++c) {
        int widest = 0;
        for (int r = 0; r < rzsgDetail->rowCount(); ++r) {
            const QTableWidgetItem* item = rzsgDetail->item(r, c);
            if (!item)
                continue;
            // Pinyin cells below the header are measured in the Pinyin font, just as the delegate
            // paints them.
            const QFontMetrics& fm = c == 1 && r > 0 ? pinyin : grid;
            widest = qMax(widest, fm.horizontalAdvance(item->text()));
        }
        // 10 pixels of padding on the widest text, and never below the column's starting width.
        const int width = qMax(minimum[c], widest + 10);
        rzsgDetail->setColumnWidth(c, width);
        total += width;
    }
    const int scrollBar = rzsgDetail->verticalScrollBar()->sizeHint().width();
    // The columns plus the panel's 2-pixel border, the grid's frame on both sides, a vertical
    // scroll bar and 2 more pixels. With 100 + 104 + 100 = 304, frame 1 and scroll bar 17, that is
    // 327, so the width stays at 369; the height is always kHeight and extra rows scroll.
    resize(qMax(kWidth, total + 2 + 2 * rzsgDetail->frameWidth() + scrollBar + 2), kHeight);
}

bool LineDetailPanel::AddDetailRow(const QString& word, const QString& pinyin, int rowCount)
{
    // Starts at row 1 to skip the header. Words that differ only in letter case count as the same
    // word.
    for (int r = 1; r < rzsgDetail->rowCount(); ++r) {
        const QTableWidgetItem* item = rzsgDetail->item(r, 0);
        if (item && item->text().compare(word, Qt::CaseInsensitive) == 0)
            return false;
    }
    // rowCount must be the current count plus one, so this adds exactly one row.
    rzsgDetail->setRowCount(rowCount);
    const int r = rowCount - 1;
    rzsgDetail->setItem(r, 0, new QTableWidgetItem(word));
    QString spell;
    QString english;
    // The key is looked up as a whole value, without regard to letter case,
    // as every text comparison of the course database.
    if (m_words && m_words->isOpen() &&
        m_words->locate(QStringLiteral("WSpell"), pinyin.trimmed(), Qt::CaseInsensitive)) {
        // Reads the record the lookup found; when there is no data set or no match, the Pinyin and
        // English cells are left blank.
        spell = m_words->text(QStringLiteral("WSpell")).toLower();
        english = m_words->text(QStringLiteral("WEnglish"));
    }
    rzsgDetail->setItem(r, 1, new QTableWidgetItem(spell));
    rzsgDetail->setItem(r, 2, new QTableWidgetItem(english));
    return true;
}

void LineDetailPanel::rzsgDetailMouseUp(const QPoint& pos)
{
    const QModelIndex index = rzsgDetail->indexAt(pos);
    // Clicks on the header row or outside the cells leave the tooltip as it was.
    if (!index.isValid() || index.row() < 1)
        return;
    const auto cell = [this, &index](int c) {
        const QTableWidgetItem* item = rzsgDetail->item(index.row(), c);
        return item ? item->text() : QString();
    };
    // The tooltip belongs to the whole grid, so it shows the last clicked row wherever the pointer
    // rests, until another row is clicked.
    rzsgDetail->setToolTip(cell(0) + QStringLiteral("\n\r") + cell(1) + QStringLiteral("\n\r") +
                           cell(2));
}

void LineDetailPanel::mouseReleaseEvent(QMouseEvent* event)
{
    QFrame::mouseReleaseEvent(event);
    // A left-button release that reaches the frame itself closes the panel, as the panel's
    // description says.
    if (event->button() == Qt::LeftButton)
        hide();
}

bool LineDetailPanel::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Only the three mouse event types are handled here; every other event passes on.
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return QFrame::eventFilter(watched, event);
    const auto* me = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (me->button() != Qt::LeftButton)
            break;
        if (watched == RzLabel7) {
            m_sizing = true;
            // Global positions are used because the panel moves under the pointer, and positions
            // local to a bar would shift during the drag.
            m_lastGlobal = me->globalPosition().toPoint();
            return true;
        }
        if (watched == rzpnlDetailCaption || watched == RzPanel1) {
            m_moving = true;
            m_dragStart = me->globalPosition().toPoint();
            // Moving keeps the panel's start and the pointer's start, then places the panel by the
            // total offset, so no error builds up over many moves.
            m_panelStart = pos();
            return true;
        }
        break;
    case QEvent::MouseMove:
        if (m_sizing && watched == RzLabel7) {
            const QPoint now = me->globalPosition().toPoint();
            const QPoint d = now - m_lastGlobal;
            // Sizing adds each step's change and re-bases m_lastGlobal. The floor of 60 by 54 (two
            // bars plus 24) keeps the grips and some grid visible.
            resize(qMax(60, width() + d.x()), qMax(2 * kBarHeight + 24, height() + d.y()));
            m_lastGlobal = now;
            return true;
        }
        if (m_moving) {
            move(m_panelStart + me->globalPosition().toPoint() - m_dragStart);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        if (watched == rzlblDetailCaption && me->button() == Qt::LeftButton) {
            hide();
            return true;
        }
        // The grid's release is not consumed, so the table still handles it after the tooltip is
        // set.
        if (watched == rzsgDetail->viewport())
            rzsgDetailMouseUp(me->position().toPoint());
        // Ends a move or resize and swallows the release, so the bar or grip does not act on it.
        if (m_sizing || m_moving) {
            m_sizing = false;
            m_moving = false;
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}
