/*
 * Draws the course's generated pictures with QPainter: one splash image, a set of small strip
 * pictures, and a background for each lesson. Each picture starts from a white canvas and is
 * painted with gradients and paths. Its random choices come from a QRandomGenerator seeded from
 * the picture's number, or from a fixed seed for the splash, so a given number repeats the same
 * choices on every build. The Strips table pairs each scene's drawing function with a seal
 * character; strip() picks an entry by index, runs its drawing, then adds the seal and a frame on
 * top.
 */
#include "CoursePictures.h"

#include <algorithm>
#include <cmath>
#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>

namespace CoursePictures {

namespace {

// Turns degrees into radians for the petal, fan and wave angles below.
constexpr double Pi = 3.14159265358979323846;

// One scene of the strip set: the character stamped in its seal and the function that paints the
// scene with the strip's own seeded generator.
struct Strip
{
    const char* name;
    char16_t seal;
    void (*draw)(QPainter&, QRandomGenerator&);
};

// RGB32 has no alpha channel, so every pixel is opaque; the white fill sets every pixel to white
// before anything is drawn.
QImage canvas(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// Stop positions run from 0 at the top edge of r to 1 at its bottom edge; with a 110 px tall rect,
// a stop at 0.6 lands at y = 66.
void verticalGradient(QPainter& p, const QRectF& r,
                      std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    for (const auto& [at, colour] : stops)
        g.setColorAt(at, colour);
    p.fillRect(r, g);
}

// A chain of rounded peaks of uneven width from left to right above baseline.
QPainterPath hills(QRandomGenerator& rnd, double width, double baseline, double low, double high,
                   int peaks)
{
    // The outline starts at the bottom left, rises to the valley height and joins a first peak
    // that starts up to one mean width left of 0, so the left edge does not always fall in a
    // valley. Each step is 0.6 to 1.4 mean widths wide: with width 160 and 4 peaks, steps run from
    // 24 to 56 px.
    QPainterPath path(QPointF(0, baseline));
    const double mean = width / peaks;
    double x = -mean * rnd.generateDouble();
    path.lineTo(0, baseline - low);
    path.lineTo(x, baseline - low);
    // The last peak may end past the right edge; the path then drops to the baseline there, and
    // the fill is cut off at the canvas edge.
    while (x < width) {
        const double step = mean * (0.6 + 0.8 * rnd.generateDouble());
        const double top = baseline - low - (high - low) * rnd.generateDouble();
        // Valleys sit between low and half of low above the baseline, so the ridge never dips to
        // the baseline between peaks.
        const double valley = baseline - low * (0.5 + 0.5 * rnd.generateDouble());
        // Shifts both control points by up to 5% of the step, which tilts each peak slightly left
        // or right.
        const double lean = 0.1 * (rnd.generateDouble() - 0.5);
        path.cubicTo(QPointF(x + step * (0.25 + lean), top), QPointF(x + step * (0.55 + lean), top),
                     QPointF(x + step, valley));
        x += step;
    }
    path.lineTo(width, baseline);
    path.closeSubpath();
    return path;
}

QString chineseFamily()
{
    // The static is filled once per process. The order of preference is a family whose name
    // contains "Serif CJK SC", then any "CJK SC" family, then the first Simplified Chinese family;
    // it is empty when none is installed.
    static const QString family = [] {
        const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
        for (const QString& f : families) {
            if (f.contains(QStringLiteral("Serif CJK SC")))
                return f;
        }
        for (const QString& f : families) {
            if (f.contains(QStringLiteral("CJK SC")))
                return f;
        }
        return families.isEmpty() ? QString() : families.first();
    }();
    return family;
}

// The red seal in the lower right corner of a strip picture.
void seal(QPainter& p, QChar ch)
{
    // A 22 px square whose right and bottom edges sit 8 px inside the picture's edges.
    const QRectF box(StripSize.width() - 30, StripSize.height() - 30, 22, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB2, 0x22, 0x22));
    p.drawRoundedRect(box, 3, 3);
    const QString family = chineseFamily();
    // With no Chinese font the seal is drawn as a plain red square with no character.
    if (family.isEmpty())
        return;
    QFont font(family);
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0xFF, 0xF4, 0xE0));
    p.drawText(box, Qt::AlignCenter, QString(ch));
}

// Uses no random values, so every index that maps to this scene gets the same lantern.
void drawLantern(QPainter& p, QRandomGenerator&)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0x2E, 0x1A, 0x47)}, {1, QColor(0x8E, 0x3B, 0x5B)}});
    p.setPen(QPen(QColor(0xD4, 0xA0, 0x3C), 1.5));
    p.drawLine(QPointF(70, 0), QPointF(70, 22));
    QRadialGradient glow(QPointF(70, 55), 50);
    glow.setColorAt(0, QColor(255, 180, 80, 110));
    glow.setColorAt(1, QColor(255, 180, 80, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(70, 55), 50, 50);
    QRadialGradient body(QPointF(62, 45), 42);
    body.setColorAt(0, QColor(0xFF, 0x5A, 0x3C));
    body.setColorAt(1, QColor(0xB0, 0x10, 0x10));
    p.setBrush(body);
    p.drawEllipse(QRectF(40, 28, 60, 52));
    p.setPen(QPen(QColor(0x80, 0x10, 0x10), 1));
    p.setBrush(Qt::NoBrush);
    // Three inner ribs, each 15 px narrower and shifted right by 7.5 px, so all stay centred on x
    // = 70: widths 45, 30 and 15.
    for (int i = 1; i < 4; ++i)
        p.drawEllipse(QRectF(40 + i * 7.5, 28, 60 - i * 15, 52));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0xB8, 0x4A));
    p.drawRoundedRect(QRectF(56, 22, 28, 8), 2, 2);
    p.drawRoundedRect(QRectF(56, 78, 28, 8), 2, 2);
    p.setPen(QPen(QColor(0xE8, 0xB8, 0x4A), 1.2));
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(62 + i * 4, 86), QPointF(62 + i * 4, 102));
}

void drawMountains(QPainter& p, QRandomGenerator& rnd)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xFD, 0xE8, 0xC8)}, {1, QColor(0xF6, 0xF1, 0xE4)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0x8C, 0x5A));
    p.drawEllipse(QPointF(112, 34), 14, 14);
    const QColor layers[] = {QColor(0x9F, 0xB4, 0xB8), QColor(0x6E, 0x8C, 0x91),
                             QColor(0x3C, 0x5A, 0x60)};
    // Layers are drawn back to front. Each nearer layer has lower peaks (60, 48, then 36 px at
    // most) and more of them (4, 5, then 6), and covers the one behind it.
    for (int i = 0; i < 3; ++i) {
        p.setBrush(layers[i]);
        p.drawPath(hills(rnd, 160, 110, 18 + i * 4, 60 - i * 12, 4 + i));
    }
}

void drawBamboo(QPainter& p, QRandomGenerator& rnd)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xEE, 0xF6, 0xE4)}, {1, QColor(0xD8, 0xEB, 0xC8)}});
    for (int s = 0; s < 3; ++s) {
        // Stalks start at x = 32, 74 and 116, each moved right by 0 to 7 px.
        const double x = 32 + s * 42 + rnd.bounded(8);
        const QColor green = QColor::fromHsv(100 + s * 8, 150, 150 - s * 20);
        p.setPen(Qt::NoPen);
        p.setBrush(green);
        p.drawRect(QRectF(x, 0, 7, 110));
        p.setBrush(green.darker(140));
        // Node bands repeat every 30 px from a start staggered per stalk (14, 23, 32), so the
        // nodes of neighbouring stalks do not line up.
        for (double y = 14 + s * 9; y < 110; y += 30)
            p.drawRect(QRectF(x - 1, y, 9, 2.5));
        for (int l = 0; l < 3; ++l) {
            p.save();
            p.translate(x + 7, 20 + l * 30 + s * 6);
            // Leaf angles rise by 25 degrees per leaf from -30, plus 0 to 9 degrees of jitter.
            p.rotate(-30 + l * 25 + rnd.bounded(10));
            p.setBrush(green.lighter(115));
            p.drawEllipse(QRectF(0, -3, 26, 6));
            p.restore();
        }
    }
}

void drawTea(QPainter& p, QRandomGenerator&)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xF8, 0xEE, 0xDD)}, {1, QColor(0xE4, 0xD2, 0xB4)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA8, 0x85, 0x5C));
    p.drawRect(QRectF(0, 88, 160, 22));
    const QColor clay(0x8B, 0x45, 0x2A);
    p.setBrush(clay);
    QPainterPath spout;
    spout.moveTo(40, 62);
    spout.cubicTo(28, 60, 22, 48, 16, 42);
    spout.lineTo(21, 40);
    spout.cubicTo(28, 48, 34, 54, 42, 54);
    // The spout and handle are drawn before the pot's body, which covers the ends where they join
    // it.
    p.drawPath(spout);
    p.setPen(QPen(clay, 5));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree; starting at -90 and spanning 180 draws the
    // right half of the ellipse, the handle.
    p.drawArc(QRectF(78, 46, 24, 28), -90 * 16, 180 * 16);
    p.setPen(Qt::NoPen);
    QRadialGradient body(QPointF(52, 58), 40);
    body.setColorAt(0, clay.lighter(135));
    body.setColorAt(1, clay.darker(120));
    p.setBrush(body);
    p.drawEllipse(QRectF(34, 44, 52, 44));
    p.setBrush(clay.darker(110));
    p.drawEllipse(QRectF(48, 38, 24, 10));
    p.drawEllipse(QRectF(56, 32, 8, 8));
    p.setBrush(QColor(0xF4, 0xF1, 0xEA));
    p.drawRoundedRect(QRectF(100, 70, 24, 18), 4, 4);
    p.setBrush(QColor(0x9C, 0xA8, 0x4C));
    p.drawEllipse(QRectF(102, 68, 20, 5));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1.5));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 2; ++i) {
        QPainterPath steam(QPointF(108 + i * 7, 64));
        steam.cubicTo(QPointF(104 + i * 7, 56), QPointF(114 + i * 7, 52), QPointF(109 + i * 7, 44));
        p.drawPath(steam);
    }
}

void drawPagoda(QPainter& p, QRandomGenerator&)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xF9, 0xC5, 0x8D)},
                      {0.6, QColor(0xF2, 0x8F, 0x6B)},
                      {1, QColor(0xB8, 0x5C, 0x6E)}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xFF, 0xE7, 0xB0));
    p.drawEllipse(QPointF(40, 74), 20, 20);
    const QColor ink(0x3A, 0x22, 0x30);
    p.setBrush(ink);
    const double cx = 96;
    double y = 100;
    // Each tier is 6 px narrower and 1 px lower than the one below it, and y rises by the tier's
    // height plus 4 px for its roof. From y = 100 the tiers sit at 100, 84, 69, 55 and 42, ending
    // at y = 30, where the spire goes from 20 to 30.
    for (int tier = 0; tier < 5; ++tier) {
        const double w = 40 - tier * 6;
        const double h = 12 - tier;
        p.drawRect(QRectF(cx - w / 2 + 4, y - h, w - 8, h));
        QPainterPath roof;
        roof.moveTo(cx - w / 2 - 6, y - h + 1);
        roof.quadTo(QPointF(cx - w / 2, y - h - 2), QPointF(cx - w / 2 + 4, y - h - 4));
        roof.lineTo(cx + w / 2 - 4, y - h - 4);
        roof.quadTo(QPointF(cx + w / 2, y - h - 2), QPointF(cx + w / 2 + 6, y - h + 1));
        roof.closeSubpath();
        p.drawPath(roof);
        y -= h + 4;
    }
    p.drawRect(QRectF(cx - 1, y - 10, 2, 10));
    // The ground is drawn last and covers the bottom of the lowest tier.
    p.drawRect(QRectF(0, 100, 160, 10));
}

void drawMoon(QPainter& p, QRandomGenerator& rnd)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0x0F, 0x1C, 0x3F)}, {1, QColor(0x2C, 0x4A, 0x7A)}});
    p.setPen(Qt::NoPen);
    // Stars are kept in the top 70 px with alpha 100 to 219, so they vary in brightness.
    for (int i = 0; i < 18; ++i) {
        p.setBrush(QColor(255, 255, 230, 100 + rnd.bounded(120)));
        p.drawEllipse(QPointF(rnd.bounded(160), rnd.bounded(70)), 0.8, 0.8);
    }
    QRadialGradient glow(QPointF(104, 40), 40);
    glow.setColorAt(0, QColor(255, 245, 200, 120));
    glow.setColorAt(1, QColor(255, 245, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(104, 40), 40, 40);
    p.setBrush(QColor(0xFF, 0xF3, 0xC4));
    p.drawEllipse(QPointF(104, 40), 20, 20);
    p.setBrush(QColor(0xE0, 0xE6, 0xF2, 210));
    for (int c = 0; c < 2; ++c) {
        const double x = 20 + c * 60;
        const double y = 64 + c * 14;
        p.drawRoundedRect(QRectF(x, y, 56, 10), 5, 5);
        p.drawEllipse(QPointF(x + 18, y + 1), 10, 8);
        p.drawEllipse(QPointF(x + 34, y - 1), 12, 10);
    }
}

void drawPlum(QPainter& p, QRandomGenerator& rnd)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xF4, 0xF1, 0xEC)}, {1, QColor(0xE6, 0xE0, 0xD8)}});
    QPainterPath branch(QPointF(0, 96));
    branch.cubicTo(QPointF(40, 86), QPointF(60, 50), QPointF(108, 40));
    branch.moveTo(60, 64);
    branch.cubicTo(QPointF(80, 70), QPointF(100, 80), QPointF(140, 78));
    branch.moveTo(90, 44);
    branch.cubicTo(QPointF(96, 30), QPointF(100, 20), QPointF(120, 10));
    p.setPen(QPen(QColor(0x3B, 0x2A, 0x22), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(branch);
    const QPointF blossoms[] = {{34, 86},  {62, 62},  {86, 48},  {108, 40}, {96, 74},
                                {126, 78}, {104, 24}, {118, 12}, {140, 78}};
    p.setPen(Qt::NoPen);
    for (const QPointF& c : blossoms) {
        // The five petals sit 72 degrees apart at radius 4 around each blossom's centre. A turn
        // between 0 and 72 degrees covers every orientation, since the flower looks the same after
        // a further 72 degrees.
        const double turn = rnd.generateDouble() * 72;
        p.setBrush(QColor(0xE8, 0x5D, 0x8A));
        for (int k = 0; k < 5; ++k) {
            const double a = (turn + k * 72) * Pi / 180;
            p.drawEllipse(QPointF(c.x() + 4 * std::cos(a), c.y() + 4 * std::sin(a)), 3.4, 3.4);
        }
        p.setBrush(QColor(0xFF, 0xD8, 0x6A));
        p.drawEllipse(c, 1.6, 1.6);
    }
}

void drawFan(QPainter& p, QRandomGenerator&)
{
    verticalGradient(p, QRectF(0, 0, 160, 110),
                     {{0, QColor(0xD8, 0xEE, 0xF8)}, {1, QColor(0xB8, 0xDC, 0xEC)}});
    const QPointF pivot(80, 100);
    p.setPen(Qt::NoPen);
    const int folds = 12;
    for (int i = 0; i < folds; ++i) {
        // Folds span 200 to 340 degrees. With y growing downwards, the sine is negative there, so
        // the fan opens above the pivot, in 12 folds of about 11.7 degrees between radius 24 and
        // 84.
        const double a0 = (200 + i * 140.0 / folds) * Pi / 180;
        const double a1 = (200 + (i + 1) * 140.0 / folds) * Pi / 180;
        QPainterPath fold(QPointF(pivot.x() + 24 * std::cos(a0), pivot.y() + 24 * std::sin(a0)));
        fold.lineTo(pivot.x() + 84 * std::cos(a0), pivot.y() + 84 * std::sin(a0));
        fold.lineTo(pivot.x() + 84 * std::cos(a1), pivot.y() + 84 * std::sin(a1));
        fold.lineTo(pivot.x() + 24 * std::cos(a1), pivot.y() + 24 * std::sin(a1));
        fold.closeSubpath();
        p.setBrush(i % 2 ? QColor(0xC8, 0x3C, 0x3C) : QColor(0xDE, 0x5A, 0x4E));
        p.drawPath(fold);
    }
    p.setPen(QPen(QColor(0x6B, 0x3E, 0x1E), 2));
    // Runs to folds inclusive: 13 ribs, one on each fold edge, from the pivot out to radius 26.
    for (int i = 0; i <= folds; ++i) {
        const double a = (200 + i * 140.0 / folds) * Pi / 180;
        p.drawLine(pivot, QPointF(pivot.x() + 26 * std::cos(a), pivot.y() + 26 * std::sin(a)));
    }
    p.setPen(QPen(QColor(0xF5, 0xD0, 0x7A), 1.5));
    p.setBrush(Qt::NoBrush);
    // Qt measures arc angles counterclockwise on screen, the reverse of the y-down angles used for
    // the folds. Starting at -200 and spanning -140 therefore draws the same sweep, at radius 70.
    p.drawArc(QRectF(pivot.x() - 70, pivot.y() - 70, 140, 140), -200 * 16, -140 * 16);
}

const Strip Strips[] = {
    {"lantern", u'灯', drawLantern}, {"mountains", u'山', drawMountains},
    {"bamboo", u'竹', drawBamboo},   {"tea", u'茶', drawTea},
    {"pagoda", u'塔', drawPagoda},   {"moon", u'月', drawMoon},
    {"plum", u'梅', drawPlum},       {"fan", u'扇', drawFan},
};

} // namespace

// A relative path with Windows separators.
QString splashPath()
{
    return QStringLiteral("Images\\splash.jpg");
}

int stripCount()
{
    return int(std::size(Strips));
}

QString stripPath(int index)
{
    // index counts from zero and the file names from one: index 0 gives strip1.bmp.
    return QStringLiteral("Images\\strip%1.bmp").arg(index + 1);
}

QImage lessonBackground(int number)
{
    // The seed and the hue both come from number, so a lesson's background is the same on every
    // build. The hue steps 67 degrees per lesson: lesson 1 gets 217 and lesson 2 gets 284.
    QRandomGenerator rnd(quint32(number) * 7919u + 17u);
    const int hue = (number * 67 + 150) % 360;
    QImage image = canvas(LessonSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(QPointF(0, 0), QSizeF(LessonSize));
    QLinearGradient base(all.topLeft(), all.bottomRight());
    base.setColorAt(0, QColor::fromHsv(hue, 14, 253));
    base.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 34, 245));
    p.fillRect(all, base);

    // Soft discs, kept pale so that black text stays readable over them.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 9; ++i) {
        const QPointF c(rnd.bounded(LessonSize.width()), rnd.bounded(LessonSize.height()));
        const double r = 50 + rnd.bounded(170);
        QRadialGradient g(c, r);
        // Each disc's tint is within 30 degrees of the lesson's hue; adding 360 before the modulo
        // keeps a negative offset in the 0 to 359 range.
        const QColor tint = QColor::fromHsv((hue + rnd.bounded(60) - 30 + 360) % 360, 80, 255);
        g.setColorAt(0, QColor(tint.red(), tint.green(), tint.blue(), 95));
        g.setColorAt(1, QColor(tint.red(), tint.green(), tint.blue(), 0));
        p.setBrush(g);
        p.drawEllipse(c, r, r);
    }
    // Gentle waves along the bottom.
    for (int w = 0; w < 3; ++w) {
        const double base_y = LessonSize.height() - 120 + w * 36;
        const double amp = 10 + w * 4;
        const double phase = rnd.generateDouble() * 2 * Pi;
        QPainterPath wave(QPointF(0, LessonSize.height()));
        for (int x = 0; x <= LessonSize.width(); x += 10)
            wave.lineTo(x, base_y + amp * std::sin(phase + x * 2 * Pi / (360 + w * 90)));
        wave.lineTo(LessonSize.width(), LessonSize.height());
        wave.closeSubpath();
        p.setBrush(QColor::fromHsv((hue + 20 * w) % 360, 60 + w * 12, 240 - w * 6, 70));
        p.drawPath(wave);
    }
    // A sprinkle of small rings for texture.
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 14; ++i) {
        p.setPen(QPen(QColor::fromHsv(hue, 50, 230, 70), 2));
        const double r = 6 + rnd.bounded(14);
        // Rings are kept out of the bottom 140 px, where the waves lie.
        p.drawEllipse(
            QPointF(rnd.bounded(LessonSize.width()), rnd.bounded(LessonSize.height() - 140)), r, r);
    }
    return image;
}

QImage splash()
{
    // A fixed seed makes the splash the same on every build.
    QRandomGenerator rnd(20240611u);
    QImage image = canvas(SplashSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = SplashSize.width();
    const double h = SplashSize.height();
    // The horizon lies 10 px above two thirds of the height. The stars are kept within the top 40%
    // of the sky, and the sun sits 40 px above the horizon at 72% of the width.
    const double horizon = h * 2 / 3 - 10;
    verticalGradient(p, QRectF(0, 0, w, horizon + 1),
                     {{0, QColor(0x14, 0x24, 0x4A)},
                      {0.45, QColor(0x3D, 0x5A, 0x8C)},
                      {0.8, QColor(0xD9, 0x8C, 0x7A)},
                      {1, QColor(0xF6, 0xC8, 0x8E)}});
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        p.setBrush(QColor(255, 255, 240, 90 + rnd.bounded(140)));
        p.drawEllipse(QPointF(rnd.bounded(int(w)), rnd.bounded(int(horizon * 0.4))), 1, 1);
    }
    QRadialGradient sun(QPointF(w * 0.72, horizon - 40), 110);
    sun.setColorAt(0, QColor(0xFF, 0xE2, 0xA0, 230));
    sun.setColorAt(0.35, QColor(0xFF, 0xC8, 0x80, 160));
    sun.setColorAt(1, QColor(0xFF, 0xC0, 0x80, 0));
    p.setBrush(sun);
    p.drawEllipse(QPointF(w * 0.72, horizon - 40), 110, 110);
    p.setBrush(QColor(0xFF, 0xEC, 0xC0));
    p.drawEllipse(QPointF(w * 0.72, horizon - 40), 34, 34);

    // Ink-wash ranges, paler with distance.
    const QColor ranges[] = {QColor(0x8A, 0x7F, 0xA0), QColor(0x5E, 0x5A, 0x80),
                             QColor(0x34, 0x35, 0x5A), QColor(0x1E, 0x22, 0x3E)};
    for (int i = 0; i < 4; ++i) {
        p.setBrush(ranges[i]);
        // The four ranges are drawn from far to near: peaks at most 170, 132, 94 and 56 px high,
        // in 4, 6, 8 and 10 peaks. Their base at horizon + 2 is then covered by the water, so no
        // sky shows between them.
        p.drawPath(hills(rnd, w, horizon + 2, 14 + i * 4, 170 - i * 38, 4 + i * 2));
    }
    // Water in the lower third, where the picture strip runs.
    verticalGradient(p, QRectF(0, horizon, w, h - horizon),
                     {{0, QColor(0x22, 0x2E, 0x52)}, {1, QColor(0x0C, 0x14, 0x2C)}});
    // The sun's reflection: broken strokes that narrow and fade downwards.
    for (int i = 0; i < 16; ++i) {
        // There are 16 rows, 4.5 px apart. The half-width narrows from 70 to 13 px and alpha falls
        // from 150 to 30. Each row is broken into strokes 6 to 27 px long with gaps of 3 to 10 px,
        // and the std::min cuts the last stroke at the row's end.
        const double y = horizon + 5 + i * 4.5;
        const double half = 70 - i * 3.8;
        p.setPen(QPen(QColor(0xFF, 0xD8, 0xA0, 150 - i * 8), 1.6));
        double x = w * 0.72 - half;
        while (x < w * 0.72 + half) {
            const double len = 6 + rnd.bounded(22);
            p.drawLine(QPointF(x, y), QPointF(std::min(x + len, w * 0.72 + half), y));
            x += len + 3 + rnd.bounded(8);
        }
    }
    // A few birds.
    p.setPen(QPen(QColor(0x1A, 0x1A, 0x30), 1.6));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 5; ++i) {
        // The birds are spaced about 34 px apart from x = 120, each a pair of curves meeting at c,
        // with up to 11 px of horizontal jitter and 39 px of vertical jitter.
        const QPointF c(120 + i * 34 + rnd.bounded(12), 150 + rnd.bounded(40));
        QPainterPath bird(QPointF(c.x() - 7, c.y() - 2));
        bird.quadTo(QPointF(c.x() - 3, c.y() - 5), c);
        bird.quadTo(QPointF(c.x() + 3, c.y() - 5), QPointF(c.x() + 7, c.y() - 2));
        p.drawPath(bird);
    }
    return image;
}

QImage strip(int index)
{
    // The modulo lets any non-negative index pick a scene. With 8 scenes, index 9 reuses the scene
    // of index 1, but its seed (index + 101) differs, so the scene's random parts change.
    const Strip& s = Strips[index % stripCount()];
    QRandomGenerator rnd(quint32(index) + 101u);
    QImage image = canvas(StripSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    s.draw(p, rnd);
    // The seal and the frame are drawn after the scene so they lie on top of it.
    seal(p, QChar(s.seal));
    // A thin frame keeps neighbouring pictures apart on the splash.
    p.setPen(QPen(QColor(0xF5, 0xF0, 0xE6), 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1, 1, StripSize.width() - 2, StripSize.height() - 2));
    return image;
}

} // namespace CoursePictures
