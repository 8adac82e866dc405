#include "exercises/ExerciseTiles.h"

#include "app/Fonts.h"
#include "exercises/WordOrder.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMouseEvent>

ExerciseTile::ExerciseTile(const WordOrder::Tile& tile, const QFont& font, QWidget* parent)
    : QLabel(parent), m_hint(tile.word), m_caption(tile.caption())
{
    setText(tile.spell + u'\n' + tile.chinese);
    setAccessibleName(QString(tile.spell + u' ' + tile.chinese).trimmed());
    setFont(font);
    setTextColor(this, Qt::blue);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    setPalette(pal);
    setAutoFillBackground(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setAcceptDrops(true);
    adjustSize();
}

void ExerciseTile::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
}

void ExerciseTile::mouseReleaseEvent(QMouseEvent*)
{
    m_pressed = false;
}

void ExerciseTile::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPos).manhattanLength() <
            QApplication::startDragDistance())
        return;
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(new TileMimeData(this, m_pressPos));
    drag->setPixmap(grab());
    drag->setHotSpot(m_pressPos);
    // The tile travels as its picture; hidden meanwhile, it is not in the way
    // of a drop right beside where it lay.
    const QPointer<ExerciseTile> self(this);
    hide();
    drag->exec(Qt::MoveAction);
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
    event->ignore();
}

TileMimeData::TileMimeData(ExerciseTile* tile, QPoint grab) : m_tile(tile), m_grab(grab)
{
    setText(tile->hint());
}

ExerciseTile* TileMimeData::tileOf(const QMimeData* data)
{
    const auto* tileData = qobject_cast<const TileMimeData*>(data);
    return tileData ? tileData->tile() : nullptr;
}

AnswerBox::AnswerBox(int number, int height, QWidget* parent) : QLabel(parent)
{
    setText(QString::number(number));
    setAccessibleName(QStringLiteral("Box %1").arg(number));
    setAlignment(Qt::AlignCenter);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xa6, 0xca, 0xf0));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(height, height);
}
