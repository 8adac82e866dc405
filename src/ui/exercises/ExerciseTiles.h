#pragma once

#include <QFont>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

namespace WordOrder {
struct Tile;
}

// A word tile of the word-ordering exercise: the word's Pinyin over its
// characters, blue on the button face, sized to them. Pressing and moving the
// mouse on it drags it; nothing can be dropped on it. It paints itself: a
// lesson opens with a fresh set of tiles, so they must be cheap to make.
class ExerciseTile final : public QWidget
{
    Q_OBJECT

public:
    ExerciseTile(const WordOrder::Tile& tile, const QFont& font, QWidget* parent);

    // The word it stands for (data, never shown).
    QString hint() const { return m_hint; }
    // Pinyin, a line feed and a carriage return, the characters.
    QString caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;

private:
    QString m_hint;
    QString m_caption;
    QString m_lines[2];
    QFont m_font;
    QPoint m_pressPos;
    bool m_pressed = false;
};

// What a dragged tile carries: the tile, and the point of it the pointer holds.
class TileMimeData final : public QMimeData
{
    Q_OBJECT

public:
    TileMimeData(ExerciseTile* tile, QPoint grab);

    // Null once the tile is gone.
    ExerciseTile* tile() const { return m_tile; }
    QPoint grab() const { return m_grab; }
    // The tile a drag carries; null for anything else.
    static ExerciseTile* tileOf(const QMimeData* data);

private:
    QPointer<ExerciseTile> m_tile;
    QPoint m_grab;
};

// An answer box: its number on sky blue, square of its tile's height until a
// tile is dropped on it. It keeps the word of the last tile dropped on it,
// even after that tile has been dragged away.
class AnswerBox final : public QWidget
{
    Q_OBJECT

public:
    AnswerBox(int number, int height, QWidget* parent);

    // Its caption, the number.
    QString text() const { return m_number; }
    QString hint() const { return m_hint; }
    void setHint(const QString& word) { m_hint = word; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_number;
    QString m_hint;
};
