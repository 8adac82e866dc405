#include "pronunciation/PitchTrack.h"

#include <algorithm>
#include <cmath>

namespace PitchTrack {

namespace {

// The normalised difference below which a lag counts as the period.
constexpr double Threshold = 0.15;
constexpr double LooseThreshold = 0.4;
// Frames quieter than this share of the loudest frame are silence.
constexpr double QuietShare = 0.06;

// Down to about 11 kHz: the period of a voice stays well resolved and the
// search costs a quarter.
std::vector<float> decimated(const std::vector<qint16>& pcm, int rate, int& outRate)
{
    const int factor = std::max(1, rate / 11025);
    outRate = rate / factor;
    std::vector<float> out;
    out.reserve(pcm.size() / std::size_t(factor) + 1);
    for (std::size_t i = 0; i + std::size_t(factor) <= pcm.size(); i += std::size_t(factor)) {
        float sum = 0;
        for (int k = 0; k < factor; ++k)
            sum += pcm[i + std::size_t(k)];
        out.push_back(sum / float(factor));
    }
    return out;
}

} // namespace

Track track(const std::vector<qint16>& pcm, int rate)
{
    if (rate <= 0)
        return {};
    int r = 0;
    const std::vector<float> x = decimated(pcm, rate, r);
    const int window = int(WindowSeconds * r);
    const int hop = std::max(1, int(FrameSeconds * r));
    const int minLag = int(r / MaxHz);
    const int maxLag = int(r / MinHz) + 1;
    const qint64 frames = (qint64(x.size()) - window - maxLag) / hop + 1;
    if (window <= 0 || frames <= 0)
        return {};

    Track t;
    t.loudness.assign(std::size_t(frames), 0);
    for (qint64 f = 0; f < frames; ++f) {
        double sum = 0;
        for (int j = 0; j < window; ++j) {
            const double v = x[std::size_t(f * hop + j)];
            sum += v * v;
        }
        t.loudness[std::size_t(f)] = std::sqrt(sum / window);
    }
    const double loudest = *std::max_element(t.loudness.begin(), t.loudness.end());

    t.hz.assign(std::size_t(frames), 0);
    std::vector<double> d(std::size_t(maxLag) + 2, 0);
    for (qint64 f = 0; f < frames; ++f) {
        if (t.loudness[std::size_t(f)] < QuietShare * loudest || loudest <= 0)
            continue;
        const float* at = x.data() + f * hop;
        // The cumulative mean normalised difference, worked out only as far
        // as the search needs it: the first dip under the threshold usually
        // lies well before the longest period.
        double running = 0;
        int computed = 0;
        d[0] = 1;
        const auto upTo = [&](int lag) {
            while (computed < lag) {
                const int l = ++computed;
                // Four running sums: one would make each addition wait for
                // the one before it. The order does not change the result at
                // the usual rates (decimated by 1, 2 or 4, each sample a
                // multiple of a quarter): every square and sum is exact.
                double s0 = 0;
                double s1 = 0;
                double s2 = 0;
                double s3 = 0;
                int j = 0;
                for (; j + 4 <= window; j += 4) {
                    const double d0 = double(at[j]) - at[j + l];
                    const double d1 = double(at[j + 1]) - at[j + 1 + l];
                    const double d2 = double(at[j + 2]) - at[j + 2 + l];
                    const double d3 = double(at[j + 3]) - at[j + 3 + l];
                    s0 += d0 * d0;
                    s1 += d1 * d1;
                    s2 += d2 * d2;
                    s3 += d3 * d3;
                }
                for (; j < window; ++j) {
                    const double diff = double(at[j]) - at[j + l];
                    s0 += diff * diff;
                }
                const double sum = (s0 + s1) + (s2 + s3);
                running += sum;
                d[std::size_t(l)] = running > 0 ? sum * l / running : 1;
            }
        };
        int found = 0;
        int deepest = minLag;
        for (int lag = minLag; lag <= maxLag; ++lag) {
            upTo(lag + 1);
            if (d[std::size_t(lag)] < Threshold) {
                while (lag < maxLag && d[std::size_t(lag) + 1] < d[std::size_t(lag)]) {
                    ++lag;
                    upTo(lag + 1);
                }
                found = lag;
                break;
            }
            if (d[std::size_t(lag)] < d[std::size_t(deepest)])
                deepest = lag;
        }
        // No lag under the threshold: the deepest one, when it is still
        // clearly periodic (a voice whose cycles vary a little).
        if (found == 0 && d[std::size_t(deepest)] < LooseThreshold)
            found = deepest;
        if (found <= minLag || found >= maxLag)
            continue;
        // The minimum between lags, from the parabola through three points.
        const double a = d[std::size_t(found) - 1];
        const double b = d[std::size_t(found)];
        const double c = d[std::size_t(found) + 1];
        const double bend = a - 2 * b + c;
        const double shift = bend > 0 ? 0.5 * (a - c) / bend : 0;
        t.hz[std::size_t(f)] = r / (found + std::clamp(shift, -0.5, 0.5));
    }
    return t;
}

std::pair<std::size_t, std::size_t> voicedStretch(const std::vector<double>& hz)
{
    std::size_t bestFirst = 0;
    std::size_t bestEnd = 0;
    std::size_t first = 0;
    std::size_t lastVoiced = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < hz.size(); ++i) {
        if (hz[i] <= 0)
            continue;
        if (!inRun || i - lastVoiced > 4) {
            first = i;
            inRun = true;
        }
        lastVoiced = i;
        if (lastVoiced + 1 - first > bestEnd - bestFirst) {
            bestFirst = first;
            bestEnd = lastVoiced + 1;
        }
    }
    return {bestFirst, bestEnd};
}

double frameTime(std::size_t frame)
{
    return double(frame) * FrameSeconds + WindowSeconds / 2;
}

} // namespace PitchTrack
