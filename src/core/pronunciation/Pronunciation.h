#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <utility>
#include <vector>

// The learner's pronunciation of a line against the model's: the pitch of both
// takes, the learner's aligned to the model's, and a verdict per syllable on
// the tone it sounds like.
namespace Pronunciation {

// A stretch of a sound file (MP3 or WAV): a phrase or syllable is a whole
// file; a lesson line is best its own file (Lessons\Lesson<L>\<N>.mp3), since
// a range of the lesson's recording means decoding the whole recording.
struct Take
{
    QString file;
    double start = 0; // seconds
    double end = -1;  // seconds; end < 0: to the end of the file
};

// The pitch of a take, one frame every PitchTrack::FrameSeconds.
struct Contour
{
    std::vector<double> times;     // seconds from the start of the take, the middle of each frame
    std::vector<double> semitones; // relative to medianHz; 0 where not voiced
    std::vector<bool> voiced;
    std::vector<double> energy; // loudness of each frame, 0 to 1 (1 the take's loudest frame)
    double medianHz = 0;        // the speaker's middle pitch over the voiced frames; 0 when none
    double duration = 0;        // seconds

    std::size_t size() const { return times.size(); }
    int voicedFrames() const;
};

// The shapes a syllable's pitch can take, numbered as the tones they make:
// level (1), rising (2), dipping (3), falling (4), neutral (5).
enum class Shape { None = 0, Level = 1, Rising = 2, Dipping = 3, Falling = 4, Neutral = 5 };

// "level", "rising", "dipping", "falling", "neutral"; empty for None.
QString shapeName(Shape shape);
// The tones of a line's syllables as they are said: the written ones, but a
// third tone before another third tone rises (a second tone), and yī and bù
// rise before a fourth tone, yī falls before the other tones.
std::vector<int> spokenTones(const QStringList& syllables);
// The course a tone aims at, as points (u, semitones): u from 0 to 1 over the
// syllable, the height from the speaker's middle pitch on the five-level
// scale of tone letters (level 3 is the middle, each level 3 semitones):
// tone 1 is 55, tone 2 35, tone 3 214, tone 4 51, the neutral tone a short
// mid-low mark.
std::vector<std::pair<double, double>> toneTarget(int tone);
// The tone written in a tone-marked syllable: 1 to 4, 5 for the neutral tone
// (no mark).
int writtenTone(const QString& syllable);

struct Syllable
{
    QString pinyin;          // as written in the course
    int tone = 5;            // written: 1 to 4, 5 neutral
    int spoken = 5;          // the tone said in this line (spokenTones), the verdict's target
    Shape heard = Shape::None; // the shape the learner's pitch resembles; None: no verdict
    int score = 0;           // 0 to 100, how close the learner's shape is to the model's
    double modelStart = 0;   // seconds on the model's time axis
    double modelEnd = 0;
    double learnerStart = 0; // the same syllable on the learner's axis, after alignment
    double learnerEnd = 0;
};

struct Comparison
{
    Contour model;
    Contour learner;
    std::vector<Syllable> syllables;
    // Set when there is no verdict ("Your recording is silent ...", "... too
    // short ..."); the syllables then carry their boundaries but no verdicts.
    QString message;

    bool hasVerdict() const { return message.isEmpty(); }
    // The mean of the syllables' scores; 0 without a verdict.
    int overallScore() const;
    // A time of the learner's take on the model's axis: each syllable's
    // stretch maps linearly onto the model's, as do the gaps between them.
    double learnerToModel(double seconds) const;
};

// The pitch of mono 16-bit sound at rate, in semitones from its own median.
Contour contour(const std::vector<qint16>& pcm, int rate);

// Decodes a take to mono 16-bit samples. Throws AppError when the file cannot
// be read.
std::vector<qint16> readTake(const Take& take, int& rate);

// Compares two decoded takes. syllables: the line's Pinyin syllables as
// written (tone marks), punctuation removed.
Comparison compare(const std::vector<qint16>& model, int modelRate,
                   const std::vector<qint16>& learner, int learnerRate,
                   const QStringList& syllables);

// Reads both takes and compares them. Throws AppError when a file cannot be
// read; a silent or too short learner's take is a Comparison with a message.
Comparison compare(const Take& model, const Take& learner, const QStringList& syllables);

} // namespace Pronunciation
