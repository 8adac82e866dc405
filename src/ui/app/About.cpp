/*
 * Shows a fixed-size borderless about box on white. The constructor places labels at fixed pixel
 * spots, and paintEvent draws the program picture and a gradient rule under them. The labels let
 * mouse presses through, so a press anywhere reaches mousePressEvent, which closes the box.
 */
#include "app/About.h"

#include "app/Fonts.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

// The label belongs to parent and is sized to its text. It passes mouse events through so that the
// dialog gets the press.
QLabel* label(QWidget* parent, const char* name, const QString& text, const QFont& font, int x,
              int y)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFont(font);
    l->move(x, y);
    l->adjustSize();
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("AboutBox"));
    // The positions below assume this size: the rule runs from x 24 to 449, leaving 24 pixels on
    // each side of 473.
    setFixedSize(473, 211);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // Without this the white palette colour would not be filled in behind the painting.
    setAutoFillBackground(true);

    label(this, "ProductName", QStringLiteral("Orventa"),
          pixelFont(QStringLiteral("Tahoma"), 24, true), 88, 128);
    label(this, "Version", QStringLiteral("V1.5"), pixelFont(QStringLiteral("Tahoma"), 19), 344,
          135);
    label(this, "Maker", QStringLiteral("The Velmora team"),
          pixelFont(QStringLiteral("Tahoma"), 12), 88, 172);
    label(this, "Year", QStringLiteral("2026"), pixelFont(QStringLiteral("Tahoma"), 12), 24, 172);
    label(this, "WebAddress", QStringLiteral("www.velmora.example"),
          pixelFont(QStringLiteral("Tahoma"), 12), 300, 172);
    auto* title = label(this, "Chinese", QStringLiteral("学汉语 · Learn Mandarin"),
                        pixelFont(QStringLiteral("SimHei"), 22), 24, 28);
    // Only the title is coloured; the other labels keep the palette's text colour.
    title->setStyleSheet(QStringLiteral("color: #800000;"));
}

void TAboutBox::paintEvent(QPaintEvent*)
{
    // Paints the dialog's own surface; the child labels are drawn over it.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Program picture at (24, 96), 57 × 57.
    QRectF icon(24, 96, 57, 57);
    // A diagonal gradient, light at the top left and dark at the bottom right.
    QLinearGradient g(icon.topLeft(), icon.bottomRight());
    g.setColorAt(0, QColor(0xd0, 0x30, 0x30));
    g.setColorAt(1, QColor(0x80, 0x00, 0x00));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(icon, 10, 10);
    QFont f = pixelFont(QStringLiteral("SimHei"), 38);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(icon, Qt::AlignCenter, QStringLiteral("中"));
    // Gradient separator at (24, 160), 425 × 4.
    QLinearGradient line(24, 0, 449, 0);
    // The gradient spans the same x range as the rectangle, so the rule fades from blue to white
    // along its length.
    line.setColorAt(0, QColor(0x1f, 0x4e, 0x9c));
    line.setColorAt(1, Qt::white);
    p.fillRect(QRect(24, 160, 425, 4), line);
}

void TAboutBox::mousePressEvent(QMouseEvent*)
{
    // Closes the box with the Accepted result, whichever button was pressed.
    accept();
}
