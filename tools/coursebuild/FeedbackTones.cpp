/*
 * Synthesises two short mono feedback sounds as 16-bit samples at the caller's rate: right() mixes
 * two overlapping bell notes, and wrong() makes a buzzing tone. Both build a floating-point wave
 * first and convert it once in toSamples.
 */
#include "FeedbackTones.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace FeedbackTones {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;

// Adds a bell-like note: a few harmonics under a fast attack and an
// exponential decay.
void addNote(std::vector<double>& out, int rate, double startS, double lengthS, double hz,
             double level)
{
    // Note times become sample indices; the buffer grows to hold each note, and overlapping notes
    // add. In right() at 44100 Hz, the E6 note starts at sample 4851 while the A5 note still runs
    // until sample 7056.
    const auto first = std::size_t(startS * rate);
    const auto count = std::size_t(lengthS * rate);
    out.resize(std::max(out.size(), first + count));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / rate;
        const double attack = std::min(1.0, t / 0.004);
        const double release = std::min(1.0, (lengthS - t) / 0.02);
        // The envelope rises over 4 ms, fades over the last 20 ms of the note, and decays to about
        // 37 % every 0.12 s.
        const double env = attack * release * std::exp(-t / 0.12);
        const double wave = std::sin(TwoPi * hz * t) + 0.3 * std::sin(TwoPi * 2 * hz * t) +
                            0.1 * std::sin(TwoPi * 3 * hz * t);
        out[first + i] += level * env * wave;
    }
}

std::vector<qint16> toSamples(const std::vector<double>& wave)
{
    std::vector<qint16> samples(wave.size());
    std::transform(wave.begin(), wave.end(), samples.begin(), [](double v) {
        // Clamping keeps sums beyond ±1 from wrapping around; for example, 0.5 gives 16384.
        return qint16(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
    });
    return samples;
}

} // namespace

std::vector<qint16> right(int sampleRate)
{
    std::vector<double> wave;
    addNote(wave, sampleRate, 0.0, 0.16, 880.0, 0.35);   // A5
    addNote(wave, sampleRate, 0.11, 0.34, 1318.5, 0.35); // E6
    return toSamples(wave);
}

std::vector<qint16> wrong(int sampleRate)
{
    // Two slightly detuned saw waves, cut off at 2.5 kHz: a rough, beating tone.
    constexpr double LengthS = 0.4;
    const auto count = std::size_t(LengthS * sampleRate);
    std::vector<double> wave(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        double v = 0;
        for (const double hz : {110.0, 116.0}) {
            // The harmonics stop below 2.5 kHz, which gives 22 of them for 110 Hz and 21 for 116
            // Hz; the 6 Hz difference between the two makes the beating.
            for (int k = 1; k * hz < 2500.0; ++k)
                v += std::sin(TwoPi * k * hz * t) / k;
        }
        const double env = std::min({1.0, t / 0.01, (LengthS - t) / 0.06});
        wave[i] = 0.22 * env * v;
    }
    return toSamples(wave);
}

} // namespace FeedbackTones
