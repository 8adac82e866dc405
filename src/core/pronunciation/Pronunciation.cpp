/*
 * Compares a learner's take with a model take, syllable by syllable. Each take is read to mono and
 * pitch-tracked, both on two threads, then turned into a Contour of semitones around the speaker's
 * median pitch. The model contour is split into one frame range per syllable, and those ranges are
 * mapped onto the learner's frames through alignFrames. Each pair of ranges is then scored by
 * pitch shape. Checks on length, loudness and voicing run before alignment and end the comparison
 * with a message instead of scores.
 */
#include "pronunciation/Pronunciation.h"

#include "audio/SoundFile.h"
#include "audio/SyllableSound.h"
#include "pronunciation/PitchTrack.h"
#include "pronunciation/ToneAnalysis.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace Pronunciation {

namespace {

// A take whose loudest frame stays under this (sample units, about 50 dB
// under full scale) is silent: a muted or missing microphone.
constexpr double SilentLevel = 100;
// Less than this is too short a take to compare, and so are fewer voiced
// frames, or speech under MinSpeechShare of the model's.
constexpr double MinTakeSeconds = 0.25;
// At 10 ms per frame this is 0.1 s of voice.
constexpr int MinVoicedFrames = 10;
// Compared on speechSpan sizes: a model that speaks for 100 frames needs at least 30 frames from
// the learner.
constexpr double MinSpeechShare = 0.3;
// Voiced runs shorter than this many frames are clicks or noise.
constexpr std::size_t MinVoicedRun = 3;
// A frame read this far off the speaker's middle pitch has slipped an octave.
constexpr double OctaveSlip = 1.8;

const QString SilentMessage = QStringLiteral(
    "Your recording is silent: no voice was heard. Check the microphone and record again.");
const QString TooShortMessage = QStringLiteral(
    "Your recording is too short to compare: record the whole text, then compare again.");
const QString SilentModelMessage =
    QStringLiteral("The model recording has no voice to compare with.");

// Takes v by value because nth_element reorders it. For an even count it returns the upper middle
// value (4 values give index 2), not the mean of the two.
double medianOf(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + qsizetype(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// Gives each frame its middle time and its energy as a share of the loudest frame. It then cleans
// the pitch in three passes (short runs dropped, octave slips folded, a five-frame median) before
// turning it into semitones.
Contour contourOf(const PitchTrack::Track& t, double duration)
{
    Contour c;
    c.duration = duration;
    const std::size_t n = t.hz.size();
    c.times.resize(n);
    c.semitones.assign(n, 0);
    c.voiced.assign(n, false);
    c.energy.assign(n, 0);
    // Returns before max_element, whose result could not be dereferenced on an empty range.
    if (n == 0)
        return c;
    const double loudest = *std::max_element(t.loudness.begin(), t.loudness.end());
    std::vector<double> hz = t.hz;
    for (std::size_t i = 0; i < n; ++i) {
        c.times[i] = PitchTrack::frameTime(i);
        // A track with no loud frame gets energy 0 everywhere rather than a division by zero.
        c.energy[i] = loudest > 0 ? t.loudness[i] / loudest : 0;
    }
    // Runs of voice too short to be a vowel are dropped.
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        while (j < n && hz[j] > 0)
            ++j;
        // The test j > i skips the case where frame i is itself unvoiced. A run at frames 4 and 5
        // is two frames, under MinVoicedRun, so it is zeroed.
        if (j > i && j - i < MinVoicedRun)
            std::fill(hz.begin() + qsizetype(i), hz.begin() + qsizetype(j), 0.0);
        // Steps past the unvoiced frame that ended the run, since that frame cannot start one.
        i = j + 1;
    }
    std::vector<double> voicedHz;
    for (const double f : hz) {
        if (f > 0)
            voicedHz.push_back(f);
    }
    if (voicedHz.empty())
        return c;
    // An octave slip (half or double the period) is folded back before the
    // middle is taken again.
    const double rough = medianOf(voicedHz);
    voicedHz.clear();
    for (double& f : hz) {
        if (f <= 0)
            continue;
        if (f > rough * OctaveSlip)
            f /= 2;
        else if (f < rough / OctaveSlip)
            f *= 2;
        voicedHz.push_back(f);
    }
    // Taken again from the folded values, so slipped frames no longer pull the middle.
    c.medianHz = medianOf(voicedHz);
    // Semitones from the middle, each the median of its voiced neighbours
    // within two frames: single misreadings go.
    for (std::size_t i = 0; i < n; ++i) {
        if (hz[i] <= 0)
            continue;
        std::vector<double> near;
        // The window runs from i − 2 to i + 2, clipped at both ends. Since hz[i] > 0, near holds
        // at least that value and the logarithm below gets a positive ratio.
        for (std::size_t k = i >= 2 ? i - 2 : 0; k < std::min(n, i + 3); ++k) {
            if (hz[k] > 0)
                near.push_back(hz[k]);
        }
        c.voiced[i] = true;
        // For example, a smoothed 220 Hz against a median of 200 Hz gives 12 × log2(1.1) ≈ 1.65
        // semitones.
        c.semitones[i] = 12 * std::log2(medianOf(near) / c.medianHz);
    }
    return c;
}

// The frame's middle less half a frame: frame 0, centred at 0.009 s, starts at 0.004 s. A frame
// past the end stands for the sound's duration.
double frameStart(const Contour& c, std::size_t frame)
{
    return frame < c.size() ? c.times[frame] - PitchTrack::FrameSeconds / 2 : c.duration;
}

// endFrame is exclusive, so this is the end of the slot of frame endFrame − 1. It gives 0 when
// endFrame is 0 or beyond the contour.
double frameEnd(const Contour& c, std::size_t endFrame)
{
    return endFrame > 0 && endFrame <= c.size()
               ? c.times[endFrame - 1] + PitchTrack::FrameSeconds / 2
               : 0;
}

} // namespace

int Contour::voicedFrames() const
{
    return int(std::count(voiced.begin(), voiced.end(), true));
}

QString shapeName(Shape shape)
{
    switch (shape) {
    case Shape::Level:
        return QStringLiteral("level");
    case Shape::Rising:
        return QStringLiteral("rising");
    case Shape::Dipping:
        return QStringLiteral("dipping");
    case Shape::Falling:
        return QStringLiteral("falling");
    case Shape::Neutral:
        return QStringLiteral("neutral");
    case Shape::None:
        break;
    }
    return {};
}

// The lambda st maps the five-level tone chart onto semitones, 3 per level around level 3: level 5
// is +6 and level 1 is −6. Tone 3 thus runs −3, −6, +3 at 0, 0.5 and 1, and any tone other than 1
// to 4 gets a flat −1.5 from 0.2 to 0.6.
std::vector<std::pair<double, double>> toneTarget(int tone)
{
    const auto st = [](double level) { return (level - 3) * 3; };
    switch (tone) {
    case 1:
        return {{0, st(5)}, {1, st(5)}};
    case 2:
        return {{0, st(3)}, {1, st(5)}};
    case 3:
        return {{0, st(2)}, {0.5, st(1)}, {1, st(4)}};
    case 4:
        return {{0, st(5)}, {1, st(1)}};
    default:
        return {{0.2, st(2.5)}, {0.6, st(2.5)}};
    }
}

// Trailing digits are chopped first, so "diǎnr2" is looked up as "diǎnr". The last character of
// the sound name is taken as the tone, and anything outside 1 to 4, an empty name included, gives
// 5.
int writtenTone(const QString& syllable)
{
    // Count digits (diǎnr2) are not tones; capitals carry marks too.
    QString text = syllable.toLower();
    while (!text.isEmpty() && text.back().isDigit())
        text.chop(1);
    const QString name = syllableSoundName(text);
    const int digit = name.isEmpty() ? -1 : name.back().digitValue();
    return digit >= 1 && digit <= 4 ? digit : 5;
}

std::vector<int> spokenTones(const QStringList& syllables)
{
    std::vector<int> written;
    for (const QString& s : syllables)
        written.push_back(writtenTone(s));
    std::vector<int> spoken = written;
    // Each change reads the next syllable's written tone, not its changed one. So three third
    // tones become 2 2 3, and the last syllable keeps its written tone.
    for (std::size_t k = 0; k + 1 < written.size(); ++k) {
        const int next = written[k + 1];
        const QString s = syllables[qsizetype(k)].toLower();
        // bù and yī match only as the whole lower-cased syllable written with its mark.
        if (written[k] == 3 && next == 3)
            spoken[k] = 2;
        else if ((s == u"bù" || s == u"yī") && next == 4)
            spoken[k] = 2;
        else if (s == u"yī" && next >= 1 && next <= 3)
            spoken[k] = 4;
    }
    return spoken;
}

int Comparison::overallScore() const
{
    // A plain mean of the syllable scores, rounded half away from zero by lround: 100, 50 and 0
    // give 50, and 100 and 75 give 88.
    if (!hasVerdict() || syllables.empty())
        return 0;
    int sum = 0;
    for (const Syllable& s : syllables)
        sum += s.score;
    return int(std::lround(double(sum) / double(syllables.size())));
}

// Maps a time in the learner's take to the model's by straight lines between the syllables' start
// and end pairs. Before the first knot or after the last, the time is only shifted by that knot's
// offset.
double Comparison::learnerToModel(double seconds) const
{
    // Knots (learner, model) in order; a knot that would go back is skipped.
    std::vector<std::pair<double, double>> knots;
    for (const Syllable& s : syllables) {
        for (const auto& k : {std::pair{s.learnerStart, s.modelStart},
                              std::pair{s.learnerEnd, s.modelEnd}}) {
            // Learner time must rise strictly, so l1 − l0 below is never zero, and model time must
            // not fall. With knots (0.5, 0.4) and (0.9, 0.8), 0.7 s maps to 0.4 + 0.2 × 0.4 / 0.4
            // = 0.6 s.
            if (knots.empty() || (k.first > knots.back().first && k.second >= knots.back().second))
                knots.push_back(k);
        }
    }
    if (knots.empty())
        return seconds;
    // For example, 0.2 s with a first knot (0.5, 0.4) maps to 0.1 s.
    if (seconds <= knots.front().first)
        return seconds - knots.front().first + knots.front().second;
    for (std::size_t i = 1; i < knots.size(); ++i) {
        if (seconds <= knots[i].first) {
            const auto [l0, m0] = knots[i - 1];
            const auto [l1, m1] = knots[i];
            return m0 + (seconds - l0) * (m1 - m0) / (l1 - l0);
        }
    }
    return seconds - knots.back().first + knots.back().second;
}

Contour contour(const std::vector<qint16>& pcm, int rate)
{
    // A rate of 0 or less gives duration 0, and track returns no frames for it.
    return contourOf(PitchTrack::track(pcm, rate), rate > 0 ? double(pcm.size()) / rate : 0);
}

std::vector<qint16> readTake(const Take& take, int& rate)
{
    const SoundData d = SoundFile::read(take.file);
    rate = d.sampleRate;
    const qint64 frames = d.frames();
    // Start and end seconds become frame indexes clamped to the file, with end never before first.
    // A negative end means the end of the file, and 0.5 s at 44100 Hz is frame 22050.
    const qint64 first = std::clamp<qint64>(qint64(std::llround(take.start * rate)), 0, frames);
    const qint64 end = take.end < 0 ? frames
                                    : std::clamp<qint64>(qint64(std::llround(take.end * rate)),
                                                         first, frames);
    std::vector<qint16> mono(std::size_t(end - first));
    const auto channels = std::size_t(d.channels);
    for (std::size_t i = 0; i < mono.size(); ++i) {
        int sum = 0;
        for (std::size_t ch = 0; ch < channels; ++ch)
            sum += d.samples[(std::size_t(first) + i) * channels + ch];
        // Channels are summed in int, so two full-scale samples cannot overflow before the
        // division, which truncates toward zero.
        mono[i] = qint16(sum / int(channels));
    }
    return mono;
}

Comparison compare(const std::vector<qint16>& model, int modelRate,
                   const std::vector<qint16>& learner, int learnerRate,
                   const QStringList& syllables)
{
    Comparison result;
    // The two tracks are the bulk of the work and independent: the model's
    // runs on a second thread.
    auto modelTracking = std::async(std::launch::async,
                                    [&model, modelRate] { return PitchTrack::track(model, modelRate); });
    const PitchTrack::Track learnerTrack = PitchTrack::track(learner, learnerRate);
    const PitchTrack::Track modelTrack = modelTracking.get();
    result.model = contourOf(modelTrack, modelRate > 0 ? double(model.size()) / modelRate : 0);
    result.learner =
        contourOf(learnerTrack, learnerRate > 0 ? double(learner.size()) / learnerRate : 0);
    // An empty syllable list counts as one unnamed syllable, so the whole take is compared as a
    // single piece.
    QStringList names = syllables;
    if (names.isEmpty())
        names.append(QString());
    const std::vector<int> spoken = spokenTones(names);
    for (qsizetype k = 0; k < names.size(); ++k)
        result.syllables.push_back({names[k], writtenTone(names[k]), spoken[std::size_t(k)]});

    const Contour& m = result.model;
    const Contour& l = result.learner;
    const double learnerLoudest =
        learnerTrack.loudness.empty()
            ? 0
            : *std::max_element(learnerTrack.loudness.begin(), learnerTrack.loudness.end());
    // The model's syllable times are filled in before any check, so a comparison that ends with a
    // message still carries them.
    const std::vector<FrameRange> pieces = splitSyllables(m, int(names.size()));
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        result.syllables[k].modelStart = frameStart(m, pieces[k].first);
        result.syllables[k].modelEnd = frameEnd(m, pieces[k].end);
    }

    // The checks run in order: take too short, learner silent, model silent, too little learner
    // voice. The first that fails sets the message.
    if (l.duration < MinTakeSeconds) {
        result.message = TooShortMessage;
        return result;
    }
    if (learnerLoudest < SilentLevel || l.voicedFrames() == 0) {
        result.message = SilentMessage;
        return result;
    }
    if (m.voicedFrames() == 0) {
        result.message = SilentModelMessage;
        return result;
    }
    if (l.voicedFrames() < MinVoicedFrames
        || double(speechSpan(l).size()) < MinSpeechShare * double(speechSpan(m).size())) {
        result.message = TooShortMessage;
        return result;
    }

    // Used here as the learner frame, after rounding, for each model frame.
    const std::vector<double> map = alignFrames(m, l);
    std::vector<FrameRange> learnerPieces;
    std::vector<double> lengths;
    for (const FrameRange& p : pieces) {
        FrameRange q;
        // Indexes are clamped to map's last entry. Since end is exclusive, the learner range ends
        // one past the frame mapped from the model's last frame, and it is at least one frame
        // long.
        q.first = std::size_t(std::lround(map[std::min(p.first, map.size() - 1)]));
        q.end = std::size_t(std::lround(map[std::min(p.end, map.size()) - 1])) + 1;
        q.end = std::max(q.end, q.first + 1);
        learnerPieces.push_back(q);
        const std::size_t points = syllablePitch(l, q).size();
        if (points > 0)
            lengths.push_back(double(points));
    }
    // The median voiced length of the learner's syllables goes to shapeOf only for lines of more
    // than one syllable; a single syllable passes 0.
    const double lineFrames = names.size() > 1 ? medianOf(lengths) : 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        Syllable& s = result.syllables[k];
        s.learnerStart = frameStart(l, learnerPieces[k].first);
        // Clamped because a mapped range can reach past the contour, where frameEnd would return
        // 0.
        s.learnerEnd = frameEnd(l, std::min(learnerPieces[k].end, l.size()));
        const std::vector<double> heard = syllablePitch(l, learnerPieces[k]);
        const std::vector<double> said = syllablePitch(m, pieces[k]);
        // Scoring: no heard shape scores 0. A syllable with no model pitch scores 100 or 0 on
        // whether the shape's enum value equals the spoken tone. Any other syllable gets the
        // similarity of the two pitch lists.
        s.heard = shapeOf(heard, lineFrames);
        if (s.heard == Shape::None)
            s.score = 0;
        else if (said.empty())
            s.score = int(s.heard) == s.spoken ? 100 : 0;
        else
            s.score = similarity(said, heard);
    }
    return result;
}

Comparison compare(const Take& model, const Take& learner, const QStringList& syllables)
{
    int modelRate = 0;
    int learnerRate = 0;
    // The model file is read on a second thread while this one reads the learner's. modelRate is
    // written by that thread and read only after get() returns.
    auto modelReading =
        std::async(std::launch::async, [&model, &modelRate] { return readTake(model, modelRate); });
    const std::vector<qint16> l = readTake(learner, learnerRate);
    const std::vector<qint16> m = modelReading.get();
    return compare(m, modelRate, l, learnerRate, syllables);
}

} // namespace Pronunciation
