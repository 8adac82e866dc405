/*
 * Word tiles paint their own two lines of text and start a drag once the left button has moved the
 * platform's drag distance from the press point. The drag carries a TileMimeData that points back
 * at the tile and at the grabbed point. The tile is hidden while the drag runs and shown again
 * afterwards if it still exists. Tiles accept a drag entering them but refuse every move, so
 * nothing is ever dropped on a tile. Answer boxes paint their number on a fixed blue.
 */
#include "exercises/ExerciseTiles.h"

#include "exercises/WordOrder.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>
#include <QPainter>

ExerciseTile::ExerciseTile(const WordOrder::Tile& tile, const QFont& font, QWidget* parent)
    : QWidget(parent), m_hint(tile.word),
      m_caption(tile.caption()), m_lines{tile.spell, tile.chinese}, m_font(font)
{
    // Pinyin and characters are joined by a space; trimming removes the stray space when one of
    // them is empty.
    setAccessibleName(QString(tile.spell + u' ' + tile.chinese).trimmed());
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    const QFontMetrics metrics(m_font);
    resize(qMax(metrics.horizontalAdvance(m_lines[0]), metrics.horizontalAdvance(m_lines[1])),
           2 * metrics.height());
}

void ExerciseTile::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    p.setFont(m_font);
    p.setPen(Qt::blue);
    // Each line gets half the current height, so both lines stay centred in their halves whatever
    // size the tile has.
    const int line = height() / 2;
    p.drawText(QRect(0, 0, width(), line), Qt::AlignCenter, m_lines[0]);
    p.drawText(QRect(0, line, width(), line), Qt::AlignCenter, m_lines[1]);
}

void ExerciseTile::mousePressEvent(QMouseEvent* event)
{
    // Only a left press arms a drag; a press with any other button disarms it.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
}

void ExerciseTile::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void ExerciseTile::mouseMoveEvent(QMouseEvent* event)
{
    // A drag needs an armed press, the left button still held, and a Manhattan distance of at
    // least startDragDistance. With a distance of 10, a move of 4 right and 5 down (9) returns
    // here, while 4 and 6 (10) starts the drag.
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPos).manhattanLength() <
            QApplication::startDragDistance())
        return;
    // Disarming first means the next drag needs a fresh press.
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(new TileMimeData(this, m_pressPos));
    drag->setPixmap(grab());
    // The picture is the tile's current look, and the hot spot at the press point keeps the spot
    // that was grabbed under the pointer.
    drag->setHotSpot(m_pressPos);
    // The tile travels as its picture; hidden meanwhile, it is not in the way
    // of a drop right beside where it lay.
    const QPointer<ExerciseTile> self(this);
    hide();
    drag->exec(Qt::MoveAction);
    // exec runs its own event loop, and the tile may be destroyed during it. The QPointer is then
    // null and show is skipped.
    if (self)
        show();
}

void ExerciseTile::dragEnterEvent(QDragEnterEvent* event)
{
    // Taking the enter keeps the drag from passing on to the box or panel
    // below; the moves are refused, so a tile never lands on another.
    event->setAccepted(TileMimeData::tileOf(event->mimeData()) != nullptr);
}

void ExerciseTile::dragMoveEvent(QDragMoveEvent* event)
{
    // Ignoring every move refuses the drop, even though the enter event was taken.
    event->ignore();
}

TileMimeData::TileMimeData(ExerciseTile* tile, QPoint grab) : m_tile(tile), m_grab(grab)
{
    // The plain-text payload is the hint, so a text target receives the word.
    setText(tile->hint());
}

ExerciseTile* TileMimeData::tileOf(const QMimeData* data)
{
    const auto* tileData = qobject_cast<const TileMimeData*>(data);
    // Other mime data gives null here, and tile() is null as well once the dragged tile has been
    // deleted.
    return tileData ? tileData->tile() : nullptr;
}

AnswerBox::AnswerBox(int number, int height, QWidget* parent)
    : QWidget(parent), m_number(QString::number(number))
{
    setAccessibleName(QStringLiteral("Box %1").arg(number));
    // Starts as a square whose side is the given height.
    resize(height, height);
}

void AnswerBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xa6, 0xca, 0xf0));
    p.drawText(rect(), Qt::AlignCenter, m_number);
}
