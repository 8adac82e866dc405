/*
 * Draws a fixed comparison as a chart over the model's time axis: a legend, a semitone scale, one
 * band per syllable with its Pinyin, its tone's target course and, when there is a verdict, the
 * shape heard and its score, and on top the model's and learner's pitch contours. The constructor
 * fixes the visible time window [m_from, m_to] from the syllables once. paintEvent then maps
 * seconds to x and semitones to y through two lambdas that every later drawing step shares. The
 * widget holds only a reference to the Comparison, so the Comparison must outlive it.
 */
#include "pronunciation/PitchChart.h"

#include "app/Fonts.h"
#include "pronunciation/CompareView.h"

#include <algorithm>
#include <QPainter>
#include <QPainterPath>

namespace {

// Semitones shown above and below the speaker's middle pitch.
constexpr double Reach = 12;
constexpr int Margin = 8;
constexpr int ScaleWidth = 70; // the semitone scale on the left
constexpr int PinyinHeight = 34;  // the band's Pinyin above the plot
constexpr int VerdictHeight = 44; // shape and score below it
constexpr int LegendHeight = 24;

QString toneWord(int tone)
{
    // Out-of-range tones are clamped to 1..5 before the cast, so any int gives a valid Shape.
    return Pronunciation::shapeName(Pronunciation::Shape(std::clamp(tone, 1, 5)));
}

} // namespace

// The time window and the accessible text are computed here once; later changes to the
// Comparison's syllables do not move the window.
PitchChart::PitchChart(const Pronunciation::Comparison& comparison, QWidget* parent)
    : QWidget(parent), m_comparison(comparison)
{
    setObjectName(QStringLiteral("chartCompare"));
    setAccessibleName(QStringLiteral("Pitch of the model and of your recording"));
    // paintEvent fills the whole rectangle white first, so Qt need not erase the background before
    // each paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    const auto& s = comparison.syllables;
    if (!s.empty()) {
        const double first = s.front().modelStart;
        const double last = s.back().modelEnd;
        // Padding is 4% of the syllables' span but at least 0.08 s: a 0.5 to 2.0 s span gives
        // max(0.08, 0.06) = 0.08, so m_from = 0.42.
        const double pad = std::max(0.08, 0.04 * (last - first));
        m_from = std::max(0.0, first - pad);
        // The end is last + pad, capped at the model's duration unless the last syllable already
        // ends past it: last 2.0 with duration 2.5 gives 2.08, with duration 2.03 gives 2.03.
        m_to = std::min(std::max(comparison.model.duration, last), last + pad);
    } else {
        m_to = std::max(0.1, comparison.model.duration);
    }
    // Guarantees a positive span, since the x lambda in paintEvent divides by m_to - m_from.
    if (m_to <= m_from)
        m_to = m_from + 0.1;
    QStringList words;
    for (const Pronunciation::Syllable& y : s) {
        // The first arg call fills %1 to %3 with the strings and the second fills %4 with the
        // score; a syllable with no shape heard reads "nothing".
        words.append(QStringLiteral("%1: should be %2, heard %3, score %4")
                         .arg(y.pinyin, toneWord(y.spoken),
                              y.heard == Pronunciation::Shape::None
                                  ? QStringLiteral("nothing")
                                  : Pronunciation::shapeName(y.heard))
                         .arg(y.score));
    }
    setAccessibleDescription(words.join(QStringLiteral("; ")));
}

// Static, so the colours can be read without a chart; the legend and the contours use the same
// two.
QColor PitchChart::modelColour()
{
    return QColor(0x1f, 0x5f, 0xbf);
}

QColor PitchChart::learnerColour()
{
    return QColor(0xe0, 0x6a, 0x10);
}

QSize PitchChart::sizeHint() const
{
    return {760, 380};
}

QSize PitchChart::minimumSizeHint() const
{
    return {360, 260};
}

void PitchChart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);

    // The plot sits right of the scale and between the Pinyin band and the verdict rows; each side
    // is kept at least 1 pixel so a tiny widget still gives a valid rectangle.
    const QRect plot(ScaleWidth, LegendHeight + PinyinHeight,
                     std::max(1, width() - ScaleWidth - Margin),
                     std::max(1, height() - LegendHeight - PinyinHeight - VerdictHeight));
    // Linear map: m_from lands on plot.left() and m_to on plot.left() + width.
    const auto x = [&](double seconds) {
        return plot.left() + (seconds - m_from) / (m_to - m_from) * plot.width();
    };
    // Pitch is clamped to ±Reach, so +12 maps to the top edge, 0 to the middle and -12 to the
    // bottom; with a 300 px plot, +6 lands (12 - 6) / 24 * 300 = 75 px below the top.
    const auto y = [&](double st) {
        return plot.top() + (Reach - std::clamp(st, -Reach, Reach)) / (2 * Reach) * plot.height();
    };

    // Legend.
    const QFont small = pixelFont(QStringLiteral("Tahoma"), 12);
    p.setFont(small);
    int lx = ScaleWidth;
    // Each entry draws a 24 px sample line, its text 30 px from the start, then advances lx past
    // the text plus a 24 px gap, so the "Tone target" entry drawn after the two calls starts where
    // they end.
    const auto legend = [&](const QColor& colour, const QString& text) {
        p.setPen(QPen(colour, 4));
        p.drawLine(QPointF(lx, 12), QPointF(lx + 24, 12));
        p.setPen(Qt::black);
        p.drawText(QPointF(lx + 30, 16), text);
        lx += 30 + p.fontMetrics().horizontalAdvance(text) + 24;
    };
    legend(modelColour(), QStringLiteral("Model"));
    legend(learnerColour(), QStringLiteral("Your recording"));
    p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2, Qt::DashLine));
    p.drawLine(QPointF(lx, 12), QPointF(lx + 24, 12));
    p.setPen(Qt::black);
    p.drawText(QPointF(lx + 30, 16), QStringLiteral("Tone target"));

    // Scale: the speaker's middle pitch and steps of six semitones.
    p.setPen(QColor(0xdd, 0xdd, 0xdd));
    // Grid lines at -12, -6, 0, +6 and +12 semitones, the same steps the labels below use.
    for (int st = -12; st <= 12; st += 6)
        p.drawLine(QPointF(plot.left(), y(st)), QPointF(plot.right(), y(st)));
    p.setPen(QColor(0x60, 0x60, 0x60));
    for (int st = -12; st <= 12; st += 6) {
        // Only positive steps need the "+" added; arg(st) already writes "-6" for negatives.
        const QString label = st == 0 ? QStringLiteral("middle")
                                      : QStringLiteral("%1%2").arg(st > 0 ? "+" : "").arg(st);
        p.drawText(QRectF(0, y(st) - 8, ScaleWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter,
                   label);
    }
    p.drawText(QRectF(0, plot.bottom() + 4, ScaleWidth - 6, 16), Qt::AlignRight,
               QStringLiteral("semitones"));

    // Syllable bands.
    // DejaVu Sans behind Verdana has every tone-marked vowel: one face for the Pinyin.
    const QFont pinyin = pixelFont(QStringLiteral("Verdana"), 19, true);
    const QFont verdict = pixelFont(QStringLiteral("Tahoma"), 13);
    const QFont score = pixelFont(QStringLiteral("Tahoma"), 13, true);
    const auto& syllables = m_comparison.syllables;
    for (std::size_t k = 0; k < syllables.size(); ++k) {
        const Pronunciation::Syllable& s = syllables[k];
        const double a = x(s.modelStart);
        const double b = x(s.modelEnd);
        // Every other band, starting with the first, gets a light fill so neighbouring syllables
        // stand apart.
        if (k % 2 == 0)
            p.fillRect(QRectF(a, plot.top(), b - a, plot.height()), QColor(0xf3, 0xf6, 0xfb));
        p.setPen(QPen(QColor(0xb0, 0xb0, 0xb0), 1));
        // Band borders run from under the legend to the foot of the verdict rows, so the Pinyin,
        // plot and verdict of one syllable line up.
        p.drawLine(QPointF(a, LegendHeight), QPointF(a, plot.bottom() + VerdictHeight));
        p.drawLine(QPointF(b, LegendHeight), QPointF(b, plot.bottom() + VerdictHeight));

        // The Pinyin, shrunk to fit a narrow band.
        QFont f = pinyin;
        // Room is at least 8 px, so a zero-width band still gives a positive divisor below.
        const double room = std::max(8.0, b - a - 4);
        const int wide = QFontMetrics(f).horizontalAdvance(s.pinyin);
        // The font shrinks in proportion with a 9 px floor: 19 px text 100 px wide in 50 px of
        // room gives int(9.5) = 9.
        if (wide > room)
            f.setPixelSize(std::max(9, int(f.pixelSize() * room / wide)));
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QRectF(a, LegendHeight, b - a, PinyinHeight), Qt::AlignCenter, s.pinyin);

        // The tone's target course.
        const auto target = Pronunciation::toneTarget(s.spoken);
        QPainterPath path;
        for (std::size_t i = 0; i < target.size(); ++i) {
            // Each target point's first value is placed as a fraction of the band's width and its
            // second as semitones through the shared y map.
            const QPointF pt(a + target[i].first * (b - a), y(target[i].second));
            if (i == 0)
                path.moveTo(pt);
            else
                path.lineTo(pt);
        }
        p.setPen(QPen(QColor(0x90, 0x90, 0x90), 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);

        // What was heard, and the score.
        if (!m_comparison.hasVerdict())
            continue;
        const bool right = CompareView::soundsRight(s);
        // One neutral colour when nothing was heard; otherwise CompareView::soundsRight picks
        // between two colours.
        const QColor mark = s.heard == Pronunciation::Shape::None ? QColor(0x80, 0x80, 0x80)
                            : right ? QColor(0x1a, 0x8a, 0x2a)
                                    : QColor(0xc0, 0x20, 0x20);
        p.setPen(mark);
        QFont v = verdict;
        const QString heard = s.heard == Pronunciation::Shape::None
                                  ? QStringLiteral("not heard")
                                  : Pronunciation::shapeName(s.heard);
        // Same shrink rule as the Pinyin, but with an 8 px floor and the same room.
        const int heardWide = QFontMetrics(v).horizontalAdvance(heard);
        if (heardWide > room)
            v.setPixelSize(std::max(8, int(v.pixelSize() * room / heardWide)));
        p.setFont(v);
        // The heard shape fills the first 18 px under the plot and the score the next 18, inside
        // the VerdictHeight of 44.
        p.drawText(QRectF(a, plot.bottom() + 2, b - a, 18), Qt::AlignCenter, heard);
        p.setFont(score);
        p.drawText(QRectF(a, plot.bottom() + 20, b - a, 18), Qt::AlignCenter,
                   QString::number(s.score));
    }
    p.setPen(QColor(0x90, 0x90, 0x90));
    p.setBrush(Qt::NoBrush);
    // The frame is drawn after the bands so their fills do not cover it.
    p.drawRect(plot);

    // The contours: a line through neighbouring voiced frames, broken where
    // the voice stops.
    const auto drawContour = [&](const Pronunciation::Contour& c, const QColor& colour,
                                 auto&& timeOf) {
        // Round caps and joins keep single-frame pieces and sharp turns visible at width 3.
        p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path;
        bool open = false;
        for (std::size_t i = 0; i < c.size(); ++i) {
            // An unvoiced frame breaks the line: the next voiced frame starts a new subpath with
            // moveTo.
            if (!c.voiced[i]) {
                open = false;
                continue;
            }
            // timeOf puts each frame on the model's time axis before the window test.
            const double t = timeOf(c.times[i]);
            // Frames outside the window also break the line, so a contour that leaves and
            // re-enters the window is not bridged across the gap.
            if (t < m_from || t > m_to) {
                open = false;
                continue;
            }
            const QPointF pt(x(t), y(c.semitones[i]));
            if (open)
                path.lineTo(pt);
            else
                path.moveTo(pt);
            open = true;
        }
        p.drawPath(path);
    };
    // The clip is the plot grown by 2 px so the 3 px pens along the clamped top and bottom edges
    // are not cut in half.
    p.setClipRect(plot.adjusted(-2, -2, 2, 2));
    // The model is drawn first, so the learner's contour lies over it where they meet.
    drawContour(m_comparison.model, modelColour(), [](double t) { return t; });
    // Learner times go through learnerToModel, which maps them onto the model's axis syllable by
    // syllable.
    if (m_comparison.hasVerdict())
        drawContour(m_comparison.learner, learnerColour(),
                    [this](double t) { return m_comparison.learnerToModel(t); });
}
