/*
 * Judges whether each syllable sound of a built course carries its tone. measure picks the mp3
 * files in the Sound folder whose names end in a digit 1 to 4 and decodes each one on a thread
 * pool, keeping only the first channel. It tracks the pitch of each file and reduces it with
 * contour to a few semitone figures, which fits compares with the thresholds of that tone. All
 * tasks tally into one Figures under a shared mutex, and report and reachesGoal read it only after
 * every task has finished.
 */
#include "ToneCheck.h"

#include "app/AppError.h"
#include "audio/SoundFile.h"
#include "content/CoursePaths.h"
#include "pronunciation/PitchTrack.h"

#include <algorithm>
#include <cmath>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QThreadPool>

namespace ToneCheck {

namespace {

// A frame this far above the middle pitch of its stretch is an octave slip.
constexpr double OctaveSlip = 1.8;
// A voiced stretch shorter than this many frames is not judged.
constexpr int MinFrames = 8;

// v is taken by value because nth_element reorders it. An even count gives the upper middle value:
// {1,2,3,4} yields 3, and an empty vector yields 0.
double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    const auto mid = v.begin() + qsizetype(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

// Both values must be positive for a finite result; for example, semitones(200, 100) is 12.
double semitones(double hz, double reference)
{
    return 12 * std::log2(hz / reference);
}

} // namespace

Contour contour(const std::vector<double>& pitches)
{
    // Only frames inside the stretch that voicedStretch returns are kept, and among those only the
    // voiced ones, whose pitch is above 0.
    const auto [bestFirst, bestEnd] = PitchTrack::voicedStretch(pitches);
    std::vector<double> run;
    for (std::size_t i = bestFirst; i < bestEnd; ++i) {
        if (pitches[i] > 0)
            run.push_back(pitches[i]);
    }
    Contour c;
    // Fewer voiced frames leave voiced false, so fits rejects the contour for every tone.
    if (run.size() < std::size_t(MinFrames))
        return c;

    // A frame read an octave above the stretch's middle pitch has taken half
    // the period (a vowel with a strong second harmonic): no tone moves that
    // far above its middle. A median over five frames then removes single
    // slips; the edges, a tenth at each end, are where the voice starts and
    // stops rather than the tone.
    const double middle = median(run);
    // With a middle pitch of 120 Hz, the limit is 216 Hz, so a 230 Hz frame becomes 115 Hz.
    for (double& hz : run) {
        if (hz > middle * OctaveSlip)
            hz /= 2;
    }
    std::vector<double> smooth(run.size());
    for (std::size_t i = 0; i < run.size(); ++i) {
        // The window covers frames i-2 to i+2 and is cut short at the edges, so at i = 0 it holds
        // frames 0 to 2.
        const std::size_t from = i >= 2 ? i - 2 : 0;
        const std::size_t to = std::min(run.size(), i + 3);
        smooth[i] = median({run.begin() + qsizetype(from), run.begin() + qsizetype(to)});
    }
    // At least one frame is trimmed at each end: 8 frames leave a core of 6, and 20 frames leave a
    // core of 16.
    const std::size_t trim = std::max<std::size_t>(1, smooth.size() / 10);
    const std::vector<double> core(smooth.begin() + qsizetype(trim),
                                   smooth.end() - qsizetype(trim));
    const std::size_t ends = std::min<std::size_t>(3, core.size());
    c.voiced = true;
    c.startHz = median({core.begin(), core.begin() + qsizetype(ends)});
    const double endHz = median({core.end() - qsizetype(ends), core.end()});
    c.lowHz = *std::min_element(core.begin(), core.end());
    c.highHz = *std::max_element(core.begin(), core.end());
    // Start and end are each the median of up to three core frames. For example, a start of 120 Hz
    // with a low of 100 Hz gives a dip of about 3.2 st.
    c.rise = semitones(endHz, c.startHz);
    c.dip = semitones(c.startHz, c.lowHz);
    c.span = semitones(c.highHz, c.lowHz);
    return c;
}

bool fits(int tone, const Contour& c)
{
    if (!c.voiced)
        return false;
    // Tone 4 checks the negated rise: a fall from 200 Hz to 140 Hz gives a rise of about -6.2 st,
    // which fits because 6.2 is at least 5.
    switch (tone) {
    case 1:
        return c.span <= LevelSt;
    case 2:
        return c.rise >= RiseSt;
    case 3:
        return c.dip >= DipSt;
    case 4:
        return -c.rise >= FallSt;
    default:
        return false;
    }
}

QStringList Figures::report() const
{
    // The names are indexed by tone minus 1, matching the movement that measure stores for each
    // tone.
    static const char* const moves[] = {"span", "rise", "dip", "fall"};
    QStringList lines;
    for (int t = 0; t < 4; ++t) {
        const ToneFigures& f = tones[std::size_t(t)];
        if (f.files == 0) {
            lines.append(QStringLiteral("tone %1: no files").arg(t + 1));
            continue;
        }
        // An empty vector gives (0, 0); this happens when every file of a tone was unvoiced.
        const auto range = [](const std::vector<double>& v) {
            const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
            return std::pair{v.empty() ? 0 : *lo, v.empty() ? 0 : *hi};
        };
        const auto [moveLo, moveHi] = range(f.moves);
        lines.append(QStringLiteral("tone %1: %2 of %3 files fit (%4 %); %5 median %6 st "
                                    "(%7 to %8); pitch median %9 to %10 Hz")
                         .arg(t + 1)
                         .arg(f.fitting)
                         .arg(f.files)
                         .arg(100.0 * f.share(), 0, 'f', 1)
                         .arg(QString::fromLatin1(moves[t]))
                         .arg(median(f.moves), 0, 'f', 1)
                         .arg(moveLo, 0, 'f', 1)
                         .arg(moveHi, 0, 'f', 1)
                         .arg(median(f.lowHz), 0, 'f', 0)
                         .arg(median(f.highHz), 0, 'f', 0));
    }
    for (int t = 0; t < 4; ++t) {
        const QStringList& misfits = tones[std::size_t(t)].misfits;
        if (!misfits.isEmpty())
            lines.append(
                QStringLiteral("tone %1 does not fit: %2").arg(t + 1).arg(misfits.join(u' ')));
    }
    return lines;
}

bool Figures::reachesGoal() const
{
    // A tone with no files fails the goal, so an empty or unfiltered-out folder never passes.
    return std::all_of(tones.begin(), tones.end(),
                       [](const ToneFigures& f) { return f.files > 0 && f.share() >= GoalShare; });
}

Figures measure(const QString& output, const QStringList& names)
{
    const QDir folder(CoursePaths::join(output, QStringLiteral("Sound")));
    if (!folder.exists())
        throw AppError(QStringLiteral("%1 has no folder Sound").arg(output));
    QSet<QString> wanted;
    // Names are lowercased on both sides, so the filter ignores case.
    for (const QString& n : names)
        wanted.insert(n.toLower());

    Figures figures;
    QMutex mutex;
    QThreadPool pool;
    for (const QString& file :
         folder.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name)) {
        // chopped(4) drops ".mp3", so "ma3" gives tone 3. A final character that is not a digit
        // gives -1, which the range check skips.
        const QString name = file.chopped(4).toLower();
        const int tone = name.isEmpty() ? 0 : name.back().digitValue();
        if (tone < 1 || tone > 4 || (!wanted.isEmpty() && !wanted.contains(name)))
            continue;
        const QString path = folder.filePath(file);
        // figures and mutex are captured by reference, so they must outlive the tasks; waitForDone
        // below guarantees this.
        pool.start([path, name, tone, &figures, &mutex] {
            Contour c;
            try {
                SoundData d = SoundFile::read(path);
                // Every channels-th sample is taken, which keeps the first channel of the
                // interleaved data.
                if (d.channels > 1) {
                    std::vector<qint16> first(std::size_t(d.frames()));
                    for (std::size_t i = 0; i < first.size(); ++i)
                        first[i] = d.samples[i * std::size_t(d.channels)];
                    d.samples = std::move(first);
                }
                c = contour(PitchTrack::track(d.samples, d.sampleRate).hz);
            } catch (const AppError&) {
                const QMutexLocker locker(&mutex);
                figures.unreadable.append(name);
                return;
            }
            const QMutexLocker locker(&mutex);
            ToneFigures& f = figures.tones[std::size_t(tone - 1)];
            ++f.files;
            if (fits(tone, c))
                ++f.fitting;
            else
                f.misfits.append(name);
            // An unvoiced contour still counts as a file and a misfit, but it adds no movement or
            // pitch figures.
            if (!c.voiced)
                return;
            f.moves.push_back(tone == 1   ? c.span
                              : tone == 2 ? c.rise
                              : tone == 3 ? c.dip
                                          : -c.rise);
            f.lowHz.push_back(c.lowHz);
            f.highHz.push_back(c.highHz);
        });
    }
    // Every task must finish before the lists are sorted and figures is returned. Sorting makes
    // the output independent of thread order.
    pool.waitForDone();
    for (ToneFigures& f : figures.tones)
        f.misfits.sort();
    figures.unreadable.sort();
    return figures;
}

} // namespace ToneCheck
