#include "pronunciation/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Pronunciation {

namespace {

// A frame this loud (against the take's loudest) is speech even unvoiced.
constexpr double SpeechEnergy = 0.1;
// A frame quieter than this is a pause, not part of a syllable.
constexpr double PauseEnergy = 0.05;
// How far the loudness around a boundary candidate is looked at (frames).
constexpr int DipReach = 8;
// The weight of a piece's length straying from the average against the depth
// of the dips it is cut at.
constexpr double LengthWeight = 1.0;
// Pieces longer than this many times the average are not considered.
constexpr double LongestPiece = 3.0;
// The widest the alignment's band gets, in frames either side of the diagonal.
constexpr double MaxBand = 300;
// Voiced runs of a syllable joined across gaps of up to BridgedGap frames,
// or up to LoudGap frames that are all loud: the vowel goes on, but its pitch
// moves too fast for the tracker (a steep rise, the end of a third tone).
constexpr std::size_t BridgedGap = 3;
constexpr std::size_t LoudGap = 15;
constexpr double LoudGapEnergy = 0.25;

// Shapes: a span under LevelSpan semitones is level; a dip counts when the
// voice goes DipDepth below its start and back up as much, the start's fall
// at least DipShare of the rise after it.
constexpr double LevelSpan = 2.0;
constexpr double DipDepth = 1.5;
constexpr double DipShare = 0.3;
constexpr int MinPoints = 4;
constexpr double HalfThirdFall = 5;

// Similarity: courses compared at this many points; a distance of Spread
// semitones scores about 60.
constexpr int ComparePoints = 16;
constexpr double Spread = 2.0;
constexpr double HeightWeight = 0.25;

double logEnergy(double e)
{
    // -1 (60 dB under the loudest frame) to 0.
    return std::log10(std::max(e, 1e-3)) / 3;
}

std::vector<double> resampled(const std::vector<double>& v, int n)
{
    std::vector<double> out(std::size_t(n), 0);
    if (v.empty())
        return out;
    for (int k = 0; k < n; ++k) {
        const double at = n > 1 ? double(k) * double(v.size() - 1) / (n - 1) : 0;
        const auto i = std::min(std::size_t(at), v.size() - 1);
        const std::size_t j = std::min(i + 1, v.size() - 1);
        const double w = at - double(i);
        out[std::size_t(k)] = v[i] + w * (v[j] - v[i]);
    }
    return out;
}

double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + qsizetype(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

} // namespace

FrameRange speechSpan(const Contour& c)
{
    FrameRange r;
    bool any = false;
    for (std::size_t i = 0; i < c.size(); ++i) {
        if (c.voiced[i] || c.energy[i] >= SpeechEnergy) {
            if (!any)
                r.first = i;
            r.end = i + 1;
            any = true;
        }
    }
    return r;
}

std::vector<FrameRange> splitSyllables(const Contour& model, int count)
{
    const FrameRange span = speechSpan(model);
    const std::size_t n = span.size();
    std::vector<FrameRange> pieces;
    if (count <= 0)
        return pieces;
    if (n < std::size_t(count) * 2) {
        // Too little speech to look for dips: equal shares.
        for (int k = 0; k < count; ++k)
            pieces.push_back({span.first + n * std::size_t(k) / std::size_t(count),
                              span.first + n * std::size_t(k + 1) / std::size_t(count)});
        return pieces;
    }

    // Loudness over three frames; the cost of starting a syllable at a frame
    // is its loudness against the loudest frame near it, more where the voice
    // runs on through it.
    std::vector<double> e(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = span.first + (i > 0 ? i - 1 : 0);
        const std::size_t b = span.first + std::min(n - 1, i + 1);
        double sum = 0;
        for (std::size_t k = a; k <= b; ++k)
            sum += model.energy[k];
        e[i] = sum / double(b - a + 1);
    }
    std::vector<double> cut(n, 0);
    std::vector<std::size_t> active(n + 1, 0); // prefix counts of frames that are not pause
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t a = i > std::size_t(DipReach) ? i - std::size_t(DipReach) : 0;
        const std::size_t b = std::min(n, i + std::size_t(DipReach) + 1);
        const double peak = *std::max_element(e.begin() + qsizetype(a), e.begin() + qsizetype(b));
        const std::size_t f = span.first + i;
        const bool voiceRunsOn = i > 0 && model.voiced[f] && model.voiced[f - 1];
        cut[i] = (peak > 0 ? e[i] / peak : 0) + (voiceRunsOn ? 0.5 : 0);
        const bool pause = !model.voiced[f] && model.energy[f] < PauseEnergy;
        active[i + 1] = active[i] + (pause ? 0 : 1);
    }
    const double average = std::max(1.0, double(active[n]) / count);

    // cost[k][i]: the best way to cut frames [0, i) into k pieces.
    constexpr double Inf = std::numeric_limits<double>::infinity();
    const std::size_t K = std::size_t(count);
    std::vector<std::vector<double>> cost(K + 1, std::vector<double>(n + 1, Inf));
    std::vector<std::vector<std::size_t>> from(K + 1, std::vector<std::size_t>(n + 1, 0));
    cost[0][0] = 0;
    for (std::size_t k = 1; k <= K; ++k) {
        for (std::size_t i = k; i + (K - k) <= n; ++i) {
            for (std::size_t j = i; j-- > k - 1;) {
                const double length = double(active[i] - active[j]);
                if (length > LongestPiece * average && i - j > 1)
                    break;
                if (cost[k - 1][j] == Inf)
                    continue;
                const double stray = (length - average) / average;
                const double c = cost[k - 1][j] + LengthWeight * stray * stray + (k > 1 ? cut[j] : 0);
                if (c < cost[k][i]) {
                    cost[k][i] = c;
                    from[k][i] = j;
                }
            }
        }
    }
    std::vector<std::size_t> bounds(K + 1, n);
    for (std::size_t k = K; k > 0; --k)
        bounds[k - 1] = from[k][bounds[k]];
    if (cost[K][n] == Inf) {
        for (std::size_t k = 0; k <= K; ++k)
            bounds[k] = n * k / K;
    }

    // Each piece without the pause at its ends.
    for (std::size_t k = 0; k < K; ++k) {
        std::size_t a = bounds[k];
        std::size_t b = bounds[k + 1];
        while (a + 1 < b && active[a + 1] == active[a])
            ++a;
        while (b > a + 1 && active[b] == active[b - 1])
            --b;
        pieces.push_back({span.first + a, span.first + b});
    }
    return pieces;
}

std::vector<double> alignFrames(const Contour& model, const Contour& learner)
{
    const FrameRange sm = speechSpan(model);
    const FrameRange sl = speechSpan(learner);
    std::vector<double> map(model.size(), 0);
    const std::size_t n = sm.size();
    const std::size_t m = sl.size();
    if (n == 0 || m == 0)
        return map;

    const auto cost = [&](std::size_t i, std::size_t j) {
        const std::size_t a = sm.first + i;
        const std::size_t b = sl.first + j;
        double d = std::abs(logEnergy(model.energy[a]) - logEnergy(learner.energy[b]));
        if (model.voiced[a] != learner.voiced[b])
            d += 0.4;
        else if (model.voiced[a])
            d += 0.05 * std::min(std::abs(model.semitones[a] - learner.semitones[b]), 8.0);
        return d;
    };
    // A band around the diagonal keeps the warp plausible (no syllable
    // stretched to ten times its length) and the work and memory linear in
    // the length of the takes; only the band is stored.
    const double slope = double(m) / double(n);
    const double band = std::clamp(0.3 * double(std::max(n, m)), 12.0, MaxBand);
    constexpr float Inf = std::numeric_limits<float>::infinity();
    std::vector<std::size_t> lo(n);
    std::vector<std::size_t> hi(n);
    std::vector<std::size_t> rowStart(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const double centre = double(i) * slope;
        lo[i] = std::size_t(std::max(0.0, std::floor(centre - band)));
        hi[i] = std::min(m - 1, std::size_t(std::max(0.0, std::ceil(centre + band))));
        lo[i] = std::min(lo[i], hi[i]);
        rowStart[i + 1] = rowStart[i] + (hi[i] - lo[i] + 1);
    }
    std::vector<float> D(rowStart[n], Inf);
    const auto at = [&](std::size_t i, std::size_t j) {
        return j < lo[i] || j > hi[i] ? Inf : D[rowStart[i] + (j - lo[i])];
    };
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = lo[i]; j <= hi[i]; ++j) {
            float best = 0;
            if (i > 0 || j > 0) {
                best = Inf;
                if (i > 0 && j > 0)
                    best = at(i - 1, j - 1);
                if (i > 0)
                    best = std::min(best, at(i - 1, j));
                if (j > 0)
                    best = std::min(best, at(i, j - 1));
            }
            D[rowStart[i] + (j - lo[i])] = best + float(cost(i, j));
        }
    }

    // Back from the ends: each model frame gets the mean of its learner frames.
    std::vector<double> sum(n, 0);
    std::vector<int> hits(n, 0);
    std::size_t i = n - 1;
    std::size_t j = m - 1;
    for (;;) {
        sum[i] += double(j);
        ++hits[i];
        if (i == 0 && j == 0)
            break;
        if (i == 0) {
            --j;
        } else if (j == 0) {
            --i;
        } else {
            const float diag = at(i - 1, j - 1);
            const float up = at(i - 1, j);
            const float left = at(i, j - 1);
            if (diag <= up && diag <= left) {
                --i;
                --j;
            } else if (up <= left) {
                --i;
            } else {
                --j;
            }
        }
    }
    for (std::size_t f = 0; f < model.size(); ++f) {
        if (f < sm.first)
            map[f] = double(sl.first);
        else if (f >= sm.end)
            map[f] = double(sl.end - 1);
        else
            map[f] = double(sl.first) + sum[f - sm.first] / hits[f - sm.first];
    }
    return map;
}

std::vector<double> syllablePitch(const Contour& c, FrameRange frames)
{
    frames.end = std::min(frames.end, c.size());
    // Whether the gap between two voiced frames a and b is bridged.
    const auto bridged = [&c](std::size_t a, std::size_t b) {
        if (b - a <= BridgedGap + 1)
            return true;
        if (b - a > LoudGap + 1)
            return false;
        for (std::size_t k = a + 1; k < b; ++k) {
            if (c.energy[k] < LoudGapEnergy)
                return false;
        }
        return true;
    };
    std::size_t bestFirst = 0;
    std::size_t bestEnd = 0;
    std::size_t first = 0;
    std::size_t last = 0;
    bool inRun = false;
    for (std::size_t i = frames.first; i < frames.end; ++i) {
        if (!c.voiced[i])
            continue;
        if (!inRun || !bridged(last, i)) {
            first = i;
            inRun = true;
        }
        last = i;
        if (last + 1 - first > bestEnd - bestFirst) {
            bestFirst = first;
            bestEnd = last + 1;
        }
    }
    // Unvoiced frames within the run are drawn straight across.
    std::vector<double> points;
    std::size_t previous = bestFirst;
    for (std::size_t i = bestFirst; i < bestEnd; ++i) {
        if (!c.voiced[i])
            continue;
        for (std::size_t k = previous + 1; k < i; ++k) {
            const double w = double(k - previous) / double(i - previous);
            points.push_back(c.semitones[previous] + w * (c.semitones[i] - c.semitones[previous]));
        }
        points.push_back(c.semitones[i]);
        previous = i;
    }
    const std::size_t trim = points.size() / 10;
    if (trim > 0)
        points = {points.begin() + qsizetype(trim), points.end() - qsizetype(trim)};
    return points;
}

Shape shapeOf(const std::vector<double>& points, double lineSyllableFrames)
{
    const std::size_t n = points.size();
    if (n < std::size_t(MinPoints))
        return Shape::None;
    const std::size_t ends = std::min<std::size_t>(3, n / 2);
    const double start = medianOf({points.begin(), points.begin() + qsizetype(ends)});
    const double end = medianOf({points.end() - qsizetype(ends), points.end()});
    const auto [loIt, hiIt] = std::minmax_element(points.begin(), points.end());
    const double lo = *loIt;
    const double span = *hiIt - lo;
    const double loAt = double(loIt - points.begin()) / double(n - 1);

    // In a line, a syllable much shorter than its neighbours that barely
    // moves is the light, neutral one.
    if (lineSyllableFrames > 0 && double(n) < 0.5 * lineSyllableFrames && span < 3)
        return Shape::Neutral;
    if (span < LevelSpan)
        return Shape::Level;
    const double fall = start - lo;
    const double rise = end - lo;
    if (loAt > 0.15 && loAt < 0.85 && fall >= DipDepth && rise >= DipDepth
        && fall >= DipShare * rise)
        return Shape::Dipping;
    // In a line the third tone often stays low without rising again: a short
    // fall that starts no higher than the speaker's middle and ends low (a
    // fourth tone falls from high, and further).
    double mean = 0;
    for (const double p : points)
        mean += p;
    mean /= double(n);
    if (lineSyllableFrames > 0 && end < start && start - end < HalfThirdFall && start < 1
        && mean < -2)
        return Shape::Dipping;
    if (std::abs(end - start) < 0.5 * span && span < 3)
        return Shape::Level;
    return end >= start ? Shape::Rising : Shape::Falling;
}

int similarity(const std::vector<double>& model, const std::vector<double>& learner)
{
    if (model.empty() || learner.empty())
        return 0;
    const std::vector<double> a = resampled(model, ComparePoints);
    const std::vector<double> b = resampled(learner, ComparePoints);
    double meanA = 0;
    double meanB = 0;
    for (int k = 0; k < ComparePoints; ++k) {
        meanA += a[std::size_t(k)];
        meanB += b[std::size_t(k)];
    }
    meanA /= ComparePoints;
    meanB /= ComparePoints;
    double shape = 0;
    for (int k = 0; k < ComparePoints; ++k) {
        const double d = (a[std::size_t(k)] - meanA) - (b[std::size_t(k)] - meanB);
        shape += d * d;
    }
    shape /= ComparePoints;
    const double height = meanA - meanB;
    const double distance2 = shape + HeightWeight * height * height;
    return int(std::lround(100 * std::exp(-distance2 / (2 * Spread * Spread))));
}

} // namespace Pronunciation
