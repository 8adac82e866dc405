/*
 * Paints a letter tab bar in which each tab keeps one width, sized for its bold caption plus the
 * marker. The style draws each tab's shape without text, and then the bar draws its own diamond
 * marker and coloured caption. The marker index is kept apart from currentIndex: moveMarker sets
 * it and repaints, while bold and red always follow the current tab.
 */
#include "phrasebook/LetterTabs.h"

#include <QPainter>
#include <QStyleOptionTab>
#include <QStylePainter>

namespace {

// Room left and right of a caption, and between the marker and the caption.
constexpr int kPadding = 8;
// In pixels: kPadding left and right of each caption, kGap between marker and caption.
constexpr int kGap = 3;

QFont captionFont(const QFont& base, bool bold)
{
    QFont f = base;
    f.setBold(bold);
    return f;
}

} // namespace

LetterTabs::LetterTabs(const QStringList& letters, QWidget* parent) : QTabBar(parent)
{
    setDrawBase(true);
    // No stretching, scroll buttons or eliding, so every tab is shown at exactly its size hint.
    setExpanding(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setFocusPolicy(Qt::TabFocus);
    for (const QString& letter : letters) {
        const int i = addTab(letter);
        setTabToolTip(i, letter);
    }
    setAccessibleName(QStringLiteral("Initial letter"));
}

void LetterTabs::moveMarker(int index)
{
    // A repaint is asked for only when the marked tab really changes.
    if (index == m_marked)
        return;
    m_marked = index;
    update();
}

QColor LetterTabs::captionColor(int index) const
{
    return index == currentIndex() ? QColor(Qt::red) : QColor(Qt::blue);
}

QSize LetterTabs::tabSizeHint(int index) const
{
    // Every tab has room for the marker and the bold caption, so tabs keep
    // their places when the current one changes.
    const QFontMetrics bold(captionFont(font(), true));
    // Worked through for a caption 10 pixels wide in bold: 8 + 6 + 3 + 10 + 8 = 35 pixels wide,
    // and always 18 high.
    const int width =
        kPadding + MarkerSize + kGap + bold.horizontalAdvance(tabText(index)) + kPadding;
    return {width, TabHeight};
}

void LetterTabs::paintEvent(QPaintEvent*)
{
    QStylePainter p(this);
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        // The text is cleared so the style paints only the tab shape. The caption is painted below
        // in this bar's own colour and weight.
        option.text.clear();
        p.drawControl(QStyle::CE_TabBarTabShape, option);

        const QRect r = tabRect(i);
        int x = r.left() + kPadding;
        // Centred vertically: in an 18-pixel tab, the 6-pixel marker starts 6 pixels below the
        // top.
        const int markerTop = r.top() + (r.height() - MarkerSize) / 2;
        if (i == m_marked) {
            // The marker: a small red diamond.
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(Qt::red));
            const QPointF c(x + MarkerSize / 2.0, markerTop + MarkerSize / 2.0);
            const qreal h = MarkerSize / 2.0;
            p.drawPolygon(QPolygonF{
                {c.x(), c.y() - h}, {c.x() + h, c.y()}, {c.x(), c.y() + h}, {c.x() - h, c.y()}});
            // Antialiasing is switched off again, so the next tab's shape is drawn as the style
            // expects.
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        // The marker's room is skipped on every tab, marked or not, so captions keep the same
        // place when the marker moves.
        x += MarkerSize + kGap;
        p.setFont(captionFont(font(), isCaptionBold(i)));
        p.setPen(captionColor(i));
        p.drawText(QRect(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   tabText(i));
    }
}
