#pragma once

#include <array>
#include <QString>
#include <QStringList>
#include <vector>

// Whether the syllable sounds of a course carry their tones: the voice's pitch
// is tracked (PitchTrack, every 10 ms) over the voiced stretch of each file
// and its course measured in semitones from where it starts. A tone fits when
//   tone 1 stays level within LevelSt,
//   tone 2 rises by at least RiseSt from start to end,
//   tone 3 dips by at least DipSt below its start,
//   tone 4 falls by at least FallSt from start to end.
namespace ToneCheck {

constexpr double LevelSt = 1;
constexpr double RiseSt = 3;
constexpr double DipSt = 2;
constexpr double FallSt = 5;

// The share of files per tone that must fit.
constexpr double GoalShare = 0.9;

// The course of the pitch over the voiced stretch, in semitones.
struct Contour
{
    bool voiced = false; // a voiced stretch long enough to judge was found
    double startHz = 0;
    double rise = 0;  // end minus start
    double dip = 0;   // start minus the lowest point
    double span = 0;  // highest minus lowest point
    double lowHz = 0; // the lowest and highest point, for the figures
    double highHz = 0;
};

// pitches: PitchTrack::track's frames.
Contour contour(const std::vector<double>& pitches);

// Whether the contour fits tone 1 to 4.
bool fits(int tone, const Contour& c);

// The figures of one tone over the files measured.
struct ToneFigures
{
    int files = 0;
    int fitting = 0;
    std::vector<double> moves; // per file: span (tone 1), rise (2), dip (3), fall (4)
    std::vector<double> lowHz;
    std::vector<double> highHz;
    QStringList misfits; // sound names that do not fit

    double share() const { return files > 0 ? double(fitting) / files : 0; }
};

struct Figures
{
    std::array<ToneFigures, 4> tones; // tone 1 at index 0
    QStringList unreadable;           // files that could not be decoded

    // One line per tone: share, the median and range of its movement, the
    // median lowest and highest pitch; then the files that do not fit, a line
    // per tone.
    QStringList report() const;
    // Whether every tone reaches the goal share.
    bool reachesGoal() const;
};

// Measures the sounds of Sound\ in a built course whose names end in a tone
// digit 1 to 4; names restricts it to those sound names when not empty.
// Decoding runs on threads.
Figures measure(const QString& output, const QStringList& names = {});

} // namespace ToneCheck
