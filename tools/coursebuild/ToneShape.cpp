#include "ToneShape.h"

#include "pronunciation/PitchTrack.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ToneShape {

namespace {

constexpr double MinVoicedSeconds = 0.3;

struct Point
{
    double u;
    double level;
};

// Each course as points joined by straight lines. The ends are held a moment:
// the voice settles on a height before it moves.
const std::vector<Point>& points(int tone)
{
    static const std::vector<Point> courses[] = {
        {{0, 4.8}, {1, 4.8}},                                                   // 55
        {{0, 3.0}, {0.2, 2.8}, {1, 5.0}},                                       // 35
        {{0, 2.4}, {0.12, 2.2}, {0.45, 1.0}, {0.6, 1.0}, {0.9, 3.8}, {1, 4.0}}, // 214
        {{0, 5.0}, {0.12, 5.0}, {1, 1.2}},                                      // 51
        {{0, 2.6}, {1, 2.2}},                                                   // neutral
    };
    return courses[std::clamp(tone, 1, 5) - 1];
}

// Samples are filled with the median of five frames' pitch, each voiced frame
// of the stretch standing for the ten milliseconds around its middle.
struct PitchCourse
{
    std::vector<double> at;    // sample position of each voiced frame
    std::vector<double> hertz; // its smoothed pitch

    double operator()(double sample) const
    {
        if (sample <= at.front())
            return hertz.front();
        if (sample >= at.back())
            return hertz.back();
        const auto next = std::upper_bound(at.begin(), at.end(), sample);
        const std::size_t j = std::size_t(next - at.begin());
        const double w = (sample - at[j - 1]) / (at[j] - at[j - 1]);
        return hertz[j - 1] + w * (hertz[j] - hertz[j - 1]);
    }
};

qint64 loudest(const std::vector<qint16>& pcm, qint64 from, qint64 to)
{
    from = std::clamp<qint64>(from, 0, qint64(pcm.size()) - 1);
    to = std::clamp<qint64>(to, from + 1, qint64(pcm.size()));
    return qint64(std::max_element(pcm.begin() + from, pcm.begin() + to) - pcm.begin());
}

// The shift within [-reach, reach] of the cycle around at that matches the
// cycle around reference best (by correlation over half a period each side).
qint64 bestShift(const std::vector<qint16>& pcm, qint64 reference, qint64 at, qint64 half,
                 qint64 reach)
{
    const qint64 n = qint64(pcm.size());
    qint64 best = 0;
    double bestScore = -1e300;
    for (qint64 s = -reach; s <= reach; ++s) {
        double score = 0;
        double energy = 0;
        for (qint64 j = -half; j <= half; ++j) {
            const qint64 i = reference + j;
            const qint64 k = at + s + j;
            if (i < 0 || k < 0 || i >= n || k >= n)
                continue;
            score += double(pcm[std::size_t(i)]) * pcm[std::size_t(k)];
            energy += double(pcm[std::size_t(k)]) * pcm[std::size_t(k)];
        }
        score = energy > 0 ? score / std::sqrt(energy) : 0;
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

} // namespace

double level(int tone, double u)
{
    const std::vector<Point>& p = points(tone);
    u = std::clamp(u, 0.0, 1.0);
    for (std::size_t i = 1; i < p.size(); ++i) {
        if (u <= p[i].u) {
            const double w = (u - p[i - 1].u) / (p[i].u - p[i - 1].u);
            return p[i - 1].level + w * (p[i].level - p[i - 1].level);
        }
    }
    return p.back().level;
}

double stretch(int tone)
{
    return tone == 3 ? 1.2 : 1.0;
}

std::vector<qint16> shaped(const std::vector<qint16>& pcm, int rate, int tone, const Register& reg)
{
    const std::vector<double> f0 = PitchTrack::track(pcm, rate).hz;
    const auto [firstFrame, endFrame] = PitchTrack::voicedStretch(f0);
    if (endFrame < firstFrame + 8)
        return pcm;

    PitchCourse period;
    std::vector<double> voiced;
    for (std::size_t f = firstFrame; f < endFrame; ++f) {
        if (f0[f] > 0) {
            voiced.push_back(f0[f]);
            period.at.push_back(PitchTrack::frameTime(f) * rate);
        }
    }
    for (std::size_t i = 0; i < voiced.size(); ++i) {
        std::vector<double> near(voiced.begin() + qsizetype(i >= 2 ? i - 2 : 0),
                                 voiced.begin() + qsizetype(std::min(voiced.size(), i + 3)));
        std::nth_element(near.begin(), near.begin() + qsizetype(near.size() / 2), near.end());
        period.hertz.push_back(near[near.size() / 2]);
    }
    const auto periodAt = [&period, rate](double sample) {
        return std::max<qint64>(2, qint64(std::lround(rate / period(sample))));
    };

    const qint64 n = qint64(pcm.size());
    const qint64 half = rate / 200; // half a frame
    // A syllable ends in its vowel, n, ng or r: voiced to the end, also where
    // the voice fades too much to be tracked.
    const qint64 a = std::max<qint64>(0, qint64(period.at.front()) - half);
    const qint64 b = n;

    // One mark per period of the voice, from the first period's highest
    // sample on: each one a period after the one before, moved to where the
    // cycle around it matches the cycle before best. The marks keep their
    // place in the cycle where the wave changes its shape (from a nasal into
    // a vowel), which a peak picked in every period would not.
    std::vector<qint64> marks{loudest(pcm, a, a + periodAt(double(a)))};
    for (;;) {
        const qint64 m = marks.back();
        const qint64 p = periodAt(double(m));
        if (m + p >= b)
            break;
        marks.push_back(m + p + bestShift(pcm, m, m + p, p / 2, p / 6));
    }

    // A short vowel is drawn out to the length a tone needs to be heard; the
    // neutral tone stays short.
    const qint64 length = b - a;
    const double factor =
        stretch(tone) * (tone <= 4 ? std::max(1.0, MinVoicedSeconds * rate / double(length)) : 1.0);
    const qint64 outLength = qint64(std::lround(double(length) * factor));
    const qint64 total = a + outLength + (n - b);
    const qint64 fade = std::min<qint64>(rate / 100, outLength / 4);
    std::vector<double> out(std::size_t(total), 0);

    // The consonants before and after, faded into the re-pitched part.
    for (qint64 i = 0; i < std::min(a + fade, n); ++i) {
        const double w = i < a ? 1 : 1 - double(i - a) / double(fade);
        out[std::size_t(i)] += w * pcm[std::size_t(i)];
    }
    for (qint64 i = std::max<qint64>(0, b - fade); i < n; ++i) {
        const qint64 to = i - b + a + outLength;
        if (to < 0)
            continue;
        const double w = i >= b ? 1 : double(i - (b - fade)) / double(fade);
        out[std::size_t(to)] += w * pcm[std::size_t(i)];
    }

    // The voiced part: each period of the target course takes the period of
    // the source nearest in time, windowed over two of its periods.
    const double step = 12 * std::log2(reg.highHz / reg.lowHz) / 4;
    std::vector<double> middle(std::size_t(outLength), 0);
    std::size_t k = 0;
    for (double t = double(marks.front() - a) * factor; t < double(outLength);) {
        const double u = t / double(outLength);
        const double source = double(a) + t / factor;
        while (k + 1 < marks.size() &&
               std::abs(double(marks[k + 1]) - source) <= std::abs(double(marks[k]) - source))
            ++k;
        const qint64 mark = marks[k];
        const qint64 pa = periodAt(double(mark));
        const double hz = reg.lowHz * std::exp2((level(tone, u) - 1) * step / 12);
        const double pt = rate / hz;
        const double gain = std::min(1.0, pt / double(pa));
        const qint64 centre = qint64(std::lround(t));
        for (qint64 j = -pa + 1; j < pa; ++j) {
            const qint64 from = mark + j;
            const qint64 to = centre + j;
            if (from < 0 || from >= n || to < 0 || to >= outLength)
                continue;
            const double w = 0.5 * (1 + std::cos(std::numbers::pi * double(j) / double(pa)));
            middle[std::size_t(to)] += gain * w * pcm[std::size_t(from)];
        }
        t += pt;
    }
    for (qint64 i = 0; i < outLength; ++i) {
        double w = 1;
        if (i < fade)
            w = double(i) / double(fade);
        else if (i >= outLength - fade)
            w = double(outLength - i) / double(fade);
        out[std::size_t(a + i)] += w * middle[std::size_t(i)];
    }

    std::vector<qint16> result(out.size());
    std::transform(out.begin(), out.end(), result.begin(),
                   [](double v) { return qint16(std::clamp(std::lround(v), -32768L, 32767L)); });
    return result;
}

} // namespace ToneShape
