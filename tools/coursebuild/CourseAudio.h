#pragma once

#include "Course.h"
#include "Speech.h"
#include "Syllables.h"
#include "ToneShape.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QThread>

class AudioCache;

struct CourseAudioReport
{
    int files = 0;    // sound files of the course that the builder owns
    int made = 0;     // of those, synthesised by this build
    int supplied = 0; // taken from the source folder instead
    int removed = 0;  // made by an earlier build for what the course no longer has
};

// Synthesises the course's sounds into the output folder: each lesson's
// recorded dialogue and its lines one by one, each phrase and its example,
// each word, the syllables of Sound\ and the two feedback sounds. A file the
// source folder supplies is left to the media copy. A sound made by an earlier
// build from the same text and settings is kept (AudioCache), so a build
// after a small change synthesises only that change.
class CourseAudio
{
public:
    struct Options
    {
        // Sound names ("hao3", "ma") that Sound\ holds besides the syllables
        // of the course itself.
        QStringList syllables = Syllables::withTones(Syllables::standard());
        // Threads that encode while the calling thread synthesises; 0
        // encodes on the calling thread.
        int threads = QThread::idealThreadCount();
    };

    CourseAudio(QString source, QString output, Options options);

    // Makes what is missing or changed and fills the course in: each line's
    // range in its lesson recording, and the sound file name of a word that
    // has none. Throws AppError listing every problem.
    CourseAudioReport make(Course& course);

    // Who speaks: lesson lines of speaker A, lines of speaker B, phrases and
    // their examples, words and syllables.
    static Voice speakerA();
    static Voice speakerB();
    static Voice phraseVoice();
    static Voice wordVoice();
    // The pitch range of the syllables' tones, spoken by wordVoice().
    static ToneShape::Register syllableRegister();

    // Silence in the lesson recordings before the first line, between lines and
    // after the last.
    static constexpr int LeadMs = 300;
    static constexpr int GapMs = 600;
    static constexpr int TailMs = 300;

    // The file in output that records what the builds made.
    static QString cachePath(const QString& output);

private:
    struct Job;
    struct Made;

    // Every file the course needs, with what it is made from.
    QList<Job> plan(Course& course, int rate, QStringList& problems) const;
    // Synthesises on this thread and encodes on a pool; records each file
    // written in cache and each lesson's line ranges in ranges.
    void produce(const QList<Job*>& toMake, int rate, AudioCache& cache,
                 QHash<int, QString>& ranges, CourseAudioReport& report, QStringList& problems);
    QString absolute(const QString& relative);

    QString m_source;
    QString m_output;
    Options m_options;
    QHash<QString, QString> m_folders; // relative folder -> its path in output
};
