/*
 * Draws the button pictures in code rather than loading files. make lays out one 16 × 16 cell per
 * state and calls a draw function with the blue and red pair for cell 0 and greys for every later
 * cell. LoadGlyphs fills the shared Glyphs object that glyphs() returns, and state() cuts a single
 * cell back out. toolbarIcon paints the larger toolbar pictures the same way on a 24 × 24 pixmap.
 */
#include "app/Glyphs.h"

#include <QPainter>
#include <QPainterPath>

namespace {

using Draw = void (*)(QPainter&, const QColor& main, const QColor& accent);

// Every draw function paints in 0..16 coordinates, and the translate shifts it into cell s.
// Example: states 2 gives a 32 × 16 pixmap, with the normal picture at x 0 and the grey one at x
// 16.
QPixmap make(int states, Draw draw)
{
    QPixmap pm(16 * states, 16);
    // The transparent fill lets the unpainted parts of each cell show the button behind.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    for (int s = 0; s < states; ++s) {
        // save and restore around each cell stop the translate, and any pen or brush the draw
        // function set, from carrying into the next cell.
        p.save();
        p.translate(16 * s, 0);
        if (s == 0)
            draw(p, QColor(0x20, 0x50, 0xa0), QColor(0xd0, 0x20, 0x20));
        else
            draw(p, QColor(0xa0, 0xa0, 0xa0), QColor(0xb8, 0xb8, 0xb8));
        p.restore();
    }
    return pm;
}

void drawSpeaker(QPainter& p, const QColor& main, const QColor&)
{
    p.setPen(Qt::NoPen);
    p.setBrush(main);
    QPainterPath body;
    body.moveTo(2, 6);
    body.lineTo(5, 6);
    body.lineTo(9, 2.5);
    body.lineTo(9, 13.5);
    body.lineTo(5, 10);
    body.lineTo(2, 10);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(main, 1.3));
    // Qt arc angles are in sixteenths of a degree, so both arcs run from -60° to +60°, to the
    // right of the speaker body.
    p.drawArc(QRectF(7, 5, 5, 6), -60 * 16, 120 * 16);
    p.drawArc(QRectF(6, 3, 8.5, 10), -60 * 16, 120 * 16);
}

// drawAdd ignores both colours it is passed, so a grey cell drawn with it would look the same as
// the normal one; it is only used for a one-cell glyph.
void drawAdd(QPainter& p, const QColor&, const QColor&)
{
    const QColor green(0x20, 0x90, 0x30);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    p.setBrush(QColor(0xff, 0xf4, 0xc0));
    p.drawRect(QRectF(1.5, 2.5, 9, 11));
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1));
    for (double y : {5.5, 8.0, 10.5})
        p.drawLine(QPointF(3, y), QPointF(9, y));
    p.setPen(QPen(green, 2.2));
    p.drawLine(QPointF(12, 7), QPointF(12, 15));
    p.drawLine(QPointF(8, 11), QPointF(16, 11));
}

void drawDetail(QPainter& p, const QColor& main, const QColor&)
{
    p.setPen(QPen(main, 1.6));
    p.setBrush(QColor(0xe0, 0xf0, 0xff));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(0x60, 0x40, 0x20), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
}

void drawReplay(QPainter& p, const QColor& main, const QColor&)
{
    p.setPen(QPen(main, 1.8));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 60° and sweeps 280°, leaving a gap at the top right where the arrowhead is
    // drawn.
    p.drawArc(QRectF(2, 2, 12, 12), 60 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(main);
    p.drawPolygon(QPolygonF({QPointF(6.5, 5.5), QPointF(6.5, 10.5), QPointF(10.5, 8)}));
    p.drawPolygon(QPolygonF({QPointF(9.5, 0.5), QPointF(12.5, 3.5), QPointF(8.5, 4.5)}));
}

void drawRecord(QPainter& p, const QColor&, const QColor& accent)
{
    // The record dot uses the accent colour: red in the normal cell, the lighter grey in the
    // disabled one.
    p.setPen(QPen(accent.darker(130), 1));
    p.setBrush(accent);
    p.drawEllipse(QRectF(3, 3, 10, 10));
}

void drawStop(QPainter& p, const QColor& main, const QColor&)
{
    p.setPen(QPen(main.darker(130), 1));
    p.setBrush(main);
    p.drawRoundedRect(QRectF(3.5, 3.5, 9, 9), 1.5, 1.5);
}

// Two pitch contours, the model's and the learner's, over a base line.
void drawCompare(QPainter& p, const QColor& main, const QColor& accent)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(main.lighter(150), 1));
    p.drawLine(QPointF(1.5, 14.5), QPointF(14.5, 14.5));
    QPainterPath model;
    model.moveTo(1.5, 11);
    model.cubicTo(5, 11, 7, 3, 14.5, 3);
    p.setPen(QPen(main, 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(model);
    QPainterPath learner;
    learner.moveTo(1.5, 12.5);
    learner.cubicTo(6, 12.5, 8, 7, 14.5, 6.5);
    p.setPen(QPen(accent, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(learner);
}

} // namespace

void Glyphs::LoadGlyphs()
{
    // The glyphs built with 2 cells get a grey disabled picture; the two built with 1 cell have
    // only the normal picture.
    GlyphListen = make(2, drawSpeaker);
    GlyphAddToMySentence = make(1, drawAdd);
    GlyphDetail = make(1, drawDetail);
    GlyphReplay = make(2, drawReplay);
    GlyphRecord = make(2, drawRecord);
    GlyphStop = make(2, drawStop);
    GlyphCompare = make(2, drawCompare);
}

QPixmap Glyphs::state(const QPixmap& glyph, int index)
{
    // The width divided by 16 gives the cell count, at least 1. The index is clamped to the last
    // cell, so asking a one-cell glyph for state 1 returns its normal picture.
    const int states = qMax(1, glyph.width() / 16);
    return glyph.copy(16 * qMin(index, states - 1), 0, 16, 16);
}

Glyphs& glyphs()
{
    // This function-local static is built on the first call and then shared; its pixmaps stay null
    // until LoadGlyphs runs.
    static Glyphs g;
    return g;
}

// Each call paints a fresh pixmap, and a value with no case below yields a fully transparent icon.
QIcon toolbarIcon(ToolbarIcon which)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor blue(0x1f, 0x4e, 0x9c);
    switch (which) {
    case ToolbarIcon::Search:
        p.setPen(QPen(blue, 2.5));
        p.setBrush(QColor(0xe4, 0xf0, 0xff));
        p.drawEllipse(QRectF(3, 3, 12, 12));
        p.setPen(QPen(QColor(0x70, 0x48, 0x20), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(14, 14), QPointF(21, 21));
        break;
    case ToolbarIcon::LeftMenu:
        p.setPen(QPen(blue, 1.5));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 4.5, 19, 15));
        p.setBrush(QColor(0xa6, 0xca, 0xf0));
        p.drawRect(QRectF(2.5, 4.5, 7, 15));
        p.setPen(QPen(blue, 1.2));
        for (double y : {8.0, 11.0, 14.0})
            p.drawLine(QPointF(4, y), QPointF(8, y));
        break;
    case ToolbarIcon::Help: {
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(2, 2, 20, 20));
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(16);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        // The bold question mark is centred in the same 20 × 20 square as the disc.
        p.drawText(QRect(2, 2, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
        break;
    }
    case ToolbarIcon::Exit:
        p.setPen(QPen(QColor(0x60, 0x40, 0x20), 1.5));
        p.setBrush(QColor(0xc8, 0x96, 0x5a));
        p.drawRect(QRectF(4.5, 2.5, 11, 19));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        // The seven points form an arrow pointing right, out of the door.
        p.drawPolygon(QPolygonF({QPointF(13, 9), QPointF(18, 9), QPointF(18, 6), QPointF(23, 12),
                                 QPointF(18, 18), QPointF(18, 15), QPointF(13, 15)}));
        break;
    }
    return QIcon(pm);
}
