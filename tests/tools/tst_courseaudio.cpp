/*
 * Tests the audio the course builder makes. initTestCase builds a tiny course once into m_out, and
 * most tests read that shared output: the sound files, the line positions in the database and the
 * report of CourseAudioCheck. Tests of rebuilds, changes, write failures and supplied sounds build
 * into their own temporary folders so the shared output stays as built. Helpers in the anonymous
 * namespace measure decoded samples: RMS loudness, the span above a level, pitch by
 * autocorrelation and zero crossings per second.
 */
#include "app/AppError.h"
#include "TestFiles.h"
#include "audio/SoundFile.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "CourseAudio.h"
#include "CourseAudioCheck.h"
#include "CourseBuilder.h"
#include "CourseSource.h"
#include "Mp3Encoder.h"
#include "Speech.h"
#include "Syllables.h"
#include "ToneCheck.h"

#include <cmath>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A course of one lesson, two phrases (one without SNO) and two words (one
// without a sound file name): every kind of sound, each few.
const QList<std::pair<QString, QByteArray>> TinySource = {
    {"catalogs.txt", "Order | Name\n1 | Basics\n"},
    {"lessons/lesson1.txt", "Key: 1\n"
                            "Catalog: Basics\n"
                            "Title: Greetings\n"
                            "\n"
                            "[Lines]\n"
                            "A: 你好_！\n"
                            "   nǐ hǎo ！\n"
                            "   Hello!\n"
                            "\n"
                            "B: 你_好_吗_？\n"
                            "   nǐ hǎo ma ？\n"
                            "   How are you?\n"
                            "\n"
                            "A: 一点儿_女_的_。\n"
                            "   yī diǎnr2 nǚ de 。\n"
                            "   A little, the woman.\n"},
    {"phrases.txt",
     "SNO | Chinese | Pinyin | English | Example | Example English\n"
     "12 | 马马虎虎 | mǎ mǎ hū hū | so-so | 我的中文马马虎虎。 | My Chinese is so-so.\n"
     " | 加油 | jiā yóu | come on | 加油！ | Come on!\n"},
    {"words.txt", "Chinese | Pinyin | English | Note | Sound\n"
                  "你好 | nǐ hǎo | hello | greeting | ni3hao3.mp3\n"
                  "一点儿 | yī diǎnr | a little\n"},
    {"pages.txt", "Section | Title | Page | Order\n"
                  "Culture | Festivals | https://www.velmora.example/culture | 1\n"},
};

// Owns a temporary folder holding a copy of TinySource. Tests read and rewrite its files before
// building from it, and the folder is removed together with the object.
class Source
{
public:
    Source()
    {
        for (const auto& [name, text] : TinySource)
            write(name, text);
    }
    void write(const QString& relative, const QByteArray& text)
    {
        // QVERIFY marks the current test failed and returns from write only, so the constructor
        // carries on with the remaining files.
        QVERIFY(writeTestFile(m_dir.filePath(relative), text));
    }
    QByteArray read(const QString& relative) const
    {
        QFile f(m_dir.filePath(relative));
        // An unreadable file reads as an empty array, so a test that compares contents fails
        // rather than throwing.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

// Every build in this file uses these options, so each output holds the two extra syllables lv4
// and ma1 besides the course's own; everySoundTheDatabaseNamesExists counts on those 2.
CourseAudio::Options tinyOptions()
{
    CourseAudio::Options o;
    // Two extra syllables, not the table: it would take most of the run.
    o.syllables = {QStringLiteral("lv4"), QStringLiteral("ma1")};
    return o;
}

CourseBuildReport build(const Source& source, const QString& output)
{
    const CourseAudio::Options options = tinyOptions();
    // The same options and the same builder name are passed each time; unchangedBuildMakesNothing
    // relies on a repeat build with them remaking nothing.
    return CourseBuilder::build(source.folder(), output, "builder-1", &options);
}

// Sound files under output, relative with "/", each with its time and a hash
// of its content: a file made again differs in one or the other, however
// coarse the file system's clock.
QHash<QString, QByteArray> soundFiles(const QString& output)
{
    QHash<QString, QByteArray> files;
    const QDir root(output);
    QDirIterator it(output, {QStringLiteral("*.mp3"), QStringLiteral("*.wav")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        // Files that cannot be opened are left out of the map.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        // The key is the path relative to output, with "/" separators from QDir. The value is the
        // SHA-1 bytes, a space, and the modification time in ms. Comparing two maps shows files
        // added, gone or rewritten.
        files.insert(root.relativeFilePath(f.fileName()),
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) + ' ' +
                         QByteArray::number(
                             f.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch()));
    }
    return files;
}

// Copies every file, hidden ones included, keeping the relative layout, so a test can damage the
// copy while m_out stays intact for the other tests.
void copyTree(const QString& from, const QString& to)
{
    const QDir root(from);
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + u'/' + root.relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

double rms(const std::vector<qint16>& s, qint64 first, qint64 end)
{
    // The bounds are clamped into the samples, so windows that run past either end still work. For
    // example, first -5 and end 3 on 10 samples measure [0, 3).
    first = std::clamp<qint64>(first, 0, qint64(s.size()));
    end = std::clamp<qint64>(end, first, qint64(s.size()));
    // An empty range gives 0 instead of dividing by zero.
    if (end == first)
        return 0;
    double sum = 0;
    for (qint64 i = first; i < end; ++i)
        sum += double(s[std::size_t(i)]) * s[std::size_t(i)];
    return std::sqrt(sum / double(end - first));
}

// Frames from the first to the last sample louder than level.
std::pair<qint64, qint64> loudSpan(const std::vector<qint16>& s, int level)
{
    // -1 marks that no loud sample has been found yet.
    qint64 first = -1;
    qint64 last = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::abs(int(s[i])) > level) {
            if (first < 0)
                first = qint64(i);
            last = qint64(i);
        }
    }
    // The end is one past the last loud sample. With no loud sample the result is {-1, 0}.
    return {first, last + 1};
}

// The voice's pitch in Hz over the loudest stretch of a clip, by
// autocorrelation between 60 and 400 Hz.
double pitch(const std::vector<qint16>& s, int rate, qint64 first, qint64 end)
{
    // Windows of 1024 samples, stepped by half a window, locate the loudest stretch between first
    // and end. If the range is shorter than one window, best stays at first.
    constexpr qint64 Window = 1024;
    qint64 best = first;
    double loudest = 0;
    for (qint64 at = first; at + Window <= end; at += Window / 2) {
        const double r = rms(s, at, at + Window);
        if (r > loudest) {
            loudest = r;
            best = at;
        }
    }
    int bestLag = 0;
    double bestScore = -1;
    // Lags from rate/400 to rate/60 samples cover 400 Hz down to 60 Hz; at a rate of 16000 that is
    // lag 40 to lag 266.
    for (int lag = rate / 400; lag <= rate / 60; ++lag) {
        double score = 0;
        // The product sum stops at the end of the samples, so a window near the end has fewer
        // terms.
        for (qint64 i = best; i < best + Window && i + lag < qint64(s.size()); ++i)
            score += double(s[std::size_t(i)]) * s[std::size_t(i + lag)];
        if (score > bestScore) {
            bestScore = score;
            bestLag = lag;
        }
    }
    // The lag with the largest sum is taken as the period, and rate/lag turns it into Hz, for
    // example 16000/100 = 160 Hz. A lag of 0 gives 0 instead of dividing by zero.
    return bestLag > 0 ? double(rate) / bestLag : 0;
}

double crossingsPerSecond(const SoundData& d)
{
    int crossings = 0;
    for (std::size_t i = 1; i < d.samples.size(); ++i)
        crossings += (d.samples[i - 1] < 0) != (d.samples[i] < 0);
    // Scales the count by rate over sample count to get crossings per second. A pure tone crosses
    // about twice per period, so a 1000 Hz tone gives about 2000.
    return crossings * double(d.sampleRate) / double(d.samples.size());
}

} // namespace

// m_source and m_out are shared by every test; m_first keeps the first build's report for the
// later comparisons.
class TestCourseAudio : public QObject
{
    Q_OBJECT

private:
    Source m_source;
    QTemporaryDir m_out;
    CourseBuildReport m_first;

    QString out(const QString& relative) const { return CoursePaths::join(m_out.path(), relative); }

    // A line's place in the lesson recording, in ms, as the database stores it; the tests turn it
    // into frames with rate/1000.
    struct Line
    {
        qint64 start = 0;
        qint64 end = 0;
    };
    QList<Line> lines(const QString& output)
    {
        // Opens the built database with the content password and reads lesson 1's start and end
        // columns in LCOrder order.
        Connection db;
        db.open(CoursePaths::join(output, ContentDatabase::fileName()),
                ContentDatabase::password());
        DataSet set;
        set.open(db, {QStringLiteral("Select LStartChinese, LEndChinese from Contents "
                                     "where LessonID = 1 order by LCOrder"),
                      {}});
        QList<Line> list;
        // first/eof/next walk the rows; an empty result gives an empty list.
        for (set.first(); !set.eof(); set.next())
            list.append({set.integer(QStringLiteral("LStartChinese")),
                         set.integer(QStringLiteral("LEndChinese"))});
        return list;
    }

private slots:
    void initTestCase()
    {
        // The one build for the whole class: everything in m_out comes from it.
        m_first = build(m_source, m_out.path());
        // The source supplies no sounds, so every file was made and made must equal files.
        QCOMPARE(m_first.audio.supplied, 0);
        QCOMPARE(m_first.audio.made, m_first.audio.files);
    }

    void everySoundTheDatabaseNamesExists()
    {
        // An empty problem list means every sound and every range the database names passes the
        // check.
        QCOMPARE(CourseAudioCheck::problems(m_out.path()), QStringList());

        // The word without a file name gets its syllables' sound names.
        Connection db;
        db.open(out(ContentDatabase::fileName()), ContentDatabase::password());
        DataSet words;
        words.open(db, {QStringLiteral("Select WSound from Words where WChinese = ?"),
                        {QStringLiteral("一点儿")}});
        // 一点儿 has no Sound column in words.txt, so its name comes from its syllables, with the
        // erhua syllable taking tone 3 from its mark.
        QCOMPARE(words.text(QStringLiteral("WSound")), "yi1dianr3.mp3");

        // Sound\ holds the injected syllables and the course's own: erhua,
        // ü as v, the neutral tone without a digit, names in lower case.
        for (const char* name : {"lv4", "ma1", "dianr3", "nv3", "ma", "de", "ni3", "jia1"})
            QVERIFY2(QFileInfo::exists(out(CoursePaths::syllableSound(QString::fromLatin1(name)))),
                     name);
        QCOMPARE(QDir(out(QStringLiteral("Sound"))).entryList(QDir::Files).size(),
                 2 + Syllables::ofCourse(CourseSource(m_source.folder()).read()).size());
    }

    void soundsDecodeAndAreSpeech_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("minMs");
        QTest::addColumn<int>("maxMs");
        // Each row gives a path as the course stores it, plus the shortest and longest length in
        // ms its clip may have.
        QTest::newRow("lesson") << "Lessons\\Lesson1\\Lesson1.mp3" << 2000 << 15000;
        QTest::newRow("line") << "Lessons\\Lesson1\\3.mp3" << 500 << 5000;
        QTest::newRow("phrase") << "Slang\\12.mp3" << 400 << 4000;
        // The phrase without SNO still gets an example sound, Slang\2-1.mp3, beside the
        // Slang\12.mp3 of the phrase with SNO 12.
        QTest::newRow("example, phrase without SNO") << "Slang\\2-1.mp3" << 300 << 4000;
        QTest::newRow("word") << "Words\\ni3hao3.mp3" << 300 << 3000;
        QTest::newRow("syllable") << "Sound\\lv4.mp3" << 150 << 1500;
        QTest::newRow("neutral syllable") << "Sound\\ma.mp3" << 100 << 1500;
        QTest::newRow("erhua syllable") << "Sound\\dianr3.mp3" << 150 << 1500;
    }

    void soundsDecodeAndAreSpeech()
    {
        QFETCH(QString, path);
        QFETCH(int, minMs);
        QFETCH(int, maxMs);
        const SoundData d = SoundFile::read(out(path));
        QCOMPARE(d.channels, 1);
        QCOMPARE(d.sampleRate, Speech::sampleRate());
        // Length in ms from frames: 24000 frames at 16000 Hz is 1500 ms.
        const qint64 ms = d.frames() * 1000 / d.sampleRate;
        QVERIFY2(ms >= minMs && ms <= maxMs, qPrintable(QString::number(ms)));
        // An RMS above 300 over the whole clip separates speech from silence.
        QVERIFY(rms(d.samples, 0, d.frames()) > 300);
        // The check's own length measure must agree with the decoded length to the millisecond.
        QCOMPARE(CourseAudioCheck::lengthMs(out(path)), ms);
    }

    void feedbackSoundsAreShortDistinctWaves()
    {
        const SoundData right = SoundFile::read(out(QStringLiteral("Right.wav")));
        const SoundData wrong = SoundFile::read(out(QStringLiteral("Wrong.wav")));
        for (const SoundData* d : {&right, &wrong}) {
            QCOMPARE(d->pcmBits, 16);
            // Each chime is longer than a tenth of a second and shorter than one second.
            QVERIFY(d->frames() > d->sampleRate / 10 && d->frames() < d->sampleRate);
            QVERIFY(rms(d->samples, 0, d->frames()) > 2000);
        }
        // A bright chime against a low buzz.
        const double high = crossingsPerSecond(right);
        const double low = crossingsPerSecond(wrong);
        // A tone crosses zero about twice per period, so over 1500 per second means above roughly
        // 750 Hz and under 500 means below roughly 250 Hz.
        QVERIFY2(high > 1500 && low < 500, qPrintable(QStringLiteral("%1 %2").arg(high).arg(low)));
    }

    void linePositionsAreWhereTheLinesAreHeard()
    {
        const SoundData lesson =
            SoundFile::read(out(QStringLiteral("Lessons\\Lesson1\\Lesson1.mp3")));
        const int rate = lesson.sampleRate;
        // Converts ms to sample frames: 1500 ms at 16000 Hz is frame 24000.
        const auto frame = [rate](qint64 ms) {
            return ms * rate / 1000;
        };
        const QList<Line> list = lines(m_out.path());
        QCOMPARE(list.size(), 3);
        qint64 previousEnd = 0;
        for (int n = 0; n < list.size(); ++n) {
            const Line& l = list[n];
            // Each line after the first starts at least GapMs after the previous one ends,
            // allowing 1 ms less.
            QVERIFY(l.start >= previousEnd + CourseAudio::GapMs - 1 || n == 0);
            QVERIFY(l.start < l.end);
            // The range must fit inside the recording.
            QVERIFY(frame(l.end) <= lesson.frames());
            // Speech inside the range, silence in the gap before it.
            QVERIFY(rms(lesson.samples, frame(l.start), frame(l.end)) > 500);
            // For the first line previousEnd is 0, so the gap middle is half its start. A 200 ms
            // window around that middle must be near silent, with RMS below 30.
            const qint64 gapMiddle = frame((previousEnd + l.start) / 2);
            QVERIFY(rms(lesson.samples, gapMiddle - rate / 10, gapMiddle + rate / 10) < 30);
            // The speech starts and ends at the range's ends, within 30 ms.
            const SoundData part = [&] {
                SoundData p;
                p.samples.assign(lesson.samples.begin() + frame(l.start) - rate / 10,
                                 lesson.samples.begin() + frame(l.end) + rate / 10);
                return p;
            }();
            const auto [first, end] = loudSpan(part.samples, 300);
            // With that margin, speech starting exactly at l.start turns loud at index rate/10;
            // the tolerance is 30 ms worth of frames.
            QVERIFY2(std::abs(first - rate / 10) < rate * 30 / 1000,
                     qPrintable(QString::number(first)));
            // Likewise, the last loud sample must fall within 30 ms of rate/10 before the end of
            // part.
            QVERIFY2(std::abs(end - qint64(part.samples.size()) + rate / 10) < rate * 30 / 1000,
                     qPrintable(QString::number(end)));
            // The line's own file holds the same speech.
            const SoundData own = SoundFile::read(out(CoursePaths::lineAudio(1, n + 1)));
            const auto [ownFirst, ownEnd] = loudSpan(own.samples, 300);
            // Only the length of the loud span is compared, within 10 ms, not its position in the
            // file.
            QVERIFY(std::abs((ownEnd - ownFirst) - (end - first)) < rate * 10 / 1000);
            previousEnd = l.end;
        }
        // Speakers A and B: a low and a high voice, alternating.
        const double a = pitch(lesson.samples, rate, frame(list[0].start), frame(list[0].end));
        const double b = pitch(lesson.samples, rate, frame(list[1].start), frame(list[1].end));
        QVERIFY2(b > a * 1.4, qPrintable(QStringLiteral("A %1 Hz, B %2 Hz").arg(a).arg(b)));
    }

    void mp3KeepsSamplePositions()
    {
        // The info frame makes the decoder drop the encoder's delay and
        // padding: a sound starts at the same sample after the round trip.
        const int rate = Speech::sampleRate();
        // One second of silence with a 250 ms sine burst of amplitude 12000 starting at sample
        // 3000.
        std::vector<qint16> samples(std::size_t(rate), 0);
        for (int i = 0; i < rate / 4; ++i)
            samples[std::size_t(3000 + i)] = qint16(12000 * std::sin(i * 0.06));
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("burst.mp3")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(Mp3Encoder::encode(samples, rate));
        f.close();
        const SoundData d = SoundFile::read(f.fileName());
        // The decoded length must equal the input exactly, with no delay or padding left over.
        QCOMPARE(d.frames(), qint64(samples.size()));
        const auto [first, end] = loudSpan(d.samples, 3000);
        // The burst starts at sin 0, so at level 3000 the first loud sample comes about 4 samples
        // after 3000; the tolerances cover that.
        QVERIFY2(std::abs(first - 3000) <= 30, qPrintable(QString::number(first)));
        QVERIFY2(std::abs(end - (3000 + rate / 4)) <= 60, qPrintable(QString::number(end)));
    }

    void unchangedBuildMakesNothing()
    {
        // Records the hash and time of every sound file and the stored line positions, then builds
        // again over m_out.
        const QHash<QString, QByteArray> before = soundFiles(m_out.path());
        const QList<Line> positions = lines(m_out.path());
        const CourseBuildReport again = build(m_source, m_out.path());
        // Nothing is made, the file count is unchanged, and no file's content or time has moved.
        QCOMPARE(again.audio.made, 0);
        QCOMPARE(again.audio.files, m_first.audio.files);
        QCOMPARE(soundFiles(m_out.path()), before);
        // The positions come from the cache into the new database.
        const QList<Line> now = lines(m_out.path());
        QCOMPARE(now.size(), positions.size());
        for (qsizetype i = 0; i < now.size(); ++i) {
            QCOMPARE(now[i].start, positions[i].start);
            QCOMPARE(now[i].end, positions[i].end);
        }
    }

    void changedCourseRemakesOnlyWhatChanged()
    {
        // A fresh source and output, so the edits below leave m_source and m_out untouched.
        Source source;
        QTemporaryDir dir;
        build(source, dir.path());

        // Line 2 gets another text, the phrase without SNO goes, a file the
        // builder made is damaged.
        QByteArray lesson = source.read(QStringLiteral("lessons/lesson1.txt"));
        lesson.replace("B: 你_好_吗_？\n   nǐ hǎo ma ？", "B: 你们_好_吗_？\n   nǐ men hǎo ma ？");
        source.write(QStringLiteral("lessons/lesson1.txt"), lesson);
        // Keeps only the header and the first phrase, dropping the phrase without SNO.
        source.write(QStringLiteral("phrases.txt"),
                     source.read(QStringLiteral("phrases.txt")).split('\n').mid(0, 2).join('\n'));
        // Appending one byte damages a file the build made, so the build must remake it.
        QFile damaged(dir.filePath(QStringLiteral("Sound/nv3.mp3")));
        QVERIFY(damaged.open(QIODevice::Append));
        damaged.write("x");
        damaged.close();
        const QHash<QString, QByteArray> before = soundFiles(dir.path());

        const CourseBuildReport r = build(source, dir.path());
        const QHash<QString, QByteArray> after = soundFiles(dir.path());
        QStringList changed;
        // A file counts as changed when its hash or time differs, or when it is new, since
        // before.value then gives an empty QByteArray.
        for (auto it = after.cbegin(); it != after.cend(); ++it) {
            if (before.value(it.key()) != it.value())
                changed.append(it.key());
        }
        changed.sort();
        QCOMPARE(changed, QStringList({"Lessons/Lesson1/2.mp3", "Lessons/Lesson1/Lesson1.mp3",
                                       "Sound/men.mp3", "Sound/nv3.mp3"}));
        QCOMPARE(r.audio.made, changed.size());
        // The dropped phrase's sound and example go, and so do jia1 and you2, the syllables of 加油.
        for (const char* gone :
             {"Slang/2.mp3", "Slang/2-1.mp3", "Sound/jia1.mp3", "Sound/you2.mp3"})
            QVERIFY2(!after.contains(QString::fromLatin1(gone)), gone);
        // Exactly those 4 files are counted as removed.
        QCOMPARE(r.audio.removed, 4);
        // The rebuilt output still passes the check.
        QCOMPARE(CourseAudioCheck::problems(dir.path()), QStringList());
    }

    void aSoundThatCannotBeWrittenIsReported()
    {
        // A folder takes the place of the file the chime is written to before
        // it is renamed: the build stops and names the file and the reason.
        QTemporaryDir dir;
        const QString blocked = dir.filePath(QStringLiteral("Right.wav.new"));
        // mkpath makes the blocked name a folder, so opening it as a file fails.
        QVERIFY(QDir().mkpath(blocked));
        try {
            build(m_source, dir.path());
            QFAIL("the build went on without its chime");
        } catch (const AppError& e) {
            // The message begins with the sound's name, then the blocked path, then the reason in
            // parentheses.
            const QString expected = QStringLiteral("Right.wav: Cannot write %1 (").arg(blocked);
            QVERIFY2(e.message().contains(expected), qPrintable(e.message()));
        }
        // Right.wav is never written, while Wrong.wav was still made.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Right.wav"))));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("Wrong.wav"))));
    }

    void sourceSoundsAreNotSynthesised()
    {
        Source source;
        // Two files placed in the source, a word sound and a chime. Their text is not audio, so an
        // equal content afterwards shows the builder copied them as they are.
        source.write(QStringLiteral("Words/ni3hao3.mp3"), "a recording of its own");
        source.write(QStringLiteral("Right.wav"), "a chime of its own");
        QTemporaryDir dir;
        const CourseBuildReport r = build(source, dir.path());
        // supplied counts the source files used in place of made ones.
        QCOMPARE(r.audio.supplied, 2);
        QFile word(dir.filePath(QStringLiteral("Words/ni3hao3.mp3")));
        QVERIFY(word.open(QIODevice::ReadOnly));
        QCOMPARE(word.readAll(), "a recording of its own");

        // The lesson recording cannot come from the source: the line
        // positions are measured while it is made.
        source.write(QStringLiteral("Lessons/Lesson1/Lesson1.mp3"), "a dialogue");
        try {
            // The second build must throw an AppError naming lesson 1.
            build(source, dir.path());
            QFAIL("a lesson recording in the source was accepted");
        } catch (const AppError& e) {
            QVERIFY2(e.message().contains("lesson 1: the source folder has its recording"),
                     qPrintable(e.message()));
        }
    }

    void checkReportsMissingSoundsAndBadRanges_data()
    {
        // Each row damages a copy of m_out, either by removing a file or by running SQL on its
        // database, and expects exactly one problem starting with the given text.
        QTest::addColumn<QString>("removeFile");
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("problem");
        QTest::newRow("syllable") << "Sound/dianr3.mp3"
                                  << ""
                                  << "syllable dianr3: Sound\\dianr3.mp3 is missing";
        QTest::newRow("line") << "Lessons/Lesson1/2.mp3"
                              << ""
                              << "lesson 1, line 2: Lessons\\Lesson1\\2.mp3 is missing";
        QTest::newRow("recording") << "Lessons/Lesson1/Lesson1.mp3"
                                   << ""
                                   << "lesson 1: its recording Lessons\\Lesson1\\Lesson1.mp3 is "
                                      "missing";
        QTest::newRow("example") << "Slang/2-1.mp3"
                                 << ""
                                 << "phrase 2: Slang\\2-1.mp3 is missing";
        QTest::newRow("word") << "Words/yi1dianr3.mp3"
                              << ""
                              << "word 一点儿: Words\\yi1dianr3.mp3 is missing";
        QTest::newRow("feedback") << "Wrong.wav"
                                  << ""
                                  << "the wrong-answer sound: Wrong.wav";
        QTest::newRow("overlap")
            << ""
            << "Update Contents set LStartChinese = LStartChinese - 700 where LCOrder = 2"
            << "lesson 1, line 2: it starts at";
        // 600000 ms, ten minutes, lies past the end of the recording.
        QTest::newRow("past the end")
            << ""
            << "Update Contents set LEndChinese = 600000 where LCOrder = 3"
            << "lesson 1, line 3: it ends at 600000 ms, after the end of";
        // A start equal to the end gives an empty range.
        QTest::newRow("empty range")
            << ""
            << "Update Contents set LEndChinese = LStartChinese where LCOrder = 1"
            << "lesson 1, line 1: its range";
    }

    void checkReportsMissingSoundsAndBadRanges()
    {
        QFETCH(QString, removeFile);
        QFETCH(QString, sql);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        copyTree(m_out.path(), dir.path());
        // The copy must pass the check before the damage, so the one problem found afterwards
        // comes from the damage.
        QCOMPARE(CourseAudioCheck::problems(dir.path()), QStringList());
        if (!removeFile.isEmpty())
            QVERIFY(QFile::remove(dir.filePath(removeFile)));
        if (!sql.isEmpty()) {
            Connection db;
            db.open(CoursePaths::join(dir.path(), ContentDatabase::fileName()),
                    ContentDatabase::password());
            db.exec({sql, {}});
        }
        const QStringList problems = CourseAudioCheck::problems(dir.path());
        // Exactly one problem: the damage is reported once and nothing else is.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems[0].startsWith(problem), qPrintable(problems[0]));
    }

    void syllableNames_data()
    {
        // Each row holds the Chinese text, its pinyin, the expected syllable names and the text
        // handed to speech.
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("speech");
        QTest::newRow("marks and punctuation")
            << "你好_！"
            << "nǐ hǎo ！" << QStringList{"ni3", "hao3"} << "ni3 hao3";
        // The trailing 2 does not appear in the name; dianr3 takes its tone from the mark.
        QTest::newRow("erhua with count digit")
            << "一点儿"
            << "yī diǎnr2" << QStringList{"yi1", "dianr3"} << "yi1 dianr3";
        QTest::newRow("capitals") << "王明"
                                  << "Wáng Míng" << QStringList{"wang2", "ming2"} << "wang2 ming2";
        QTest::newRow("marked ü") << "绿"
                                  << "lǜ" << QStringList{"lv4"} << "lv4";
        // A neutral syllable has no digit in its name but 5 in the speech text; plain ü stays ü in
        // the name and becomes v in speech.
        QTest::newRow("neutral tone, plain ü") << "吗_驴"
                                               << "ma lü" << QStringList{"ma", "lü"} << "ma5 lv5";
        // Punctuation such as 、 yields no syllable.
        QTest::newRow("other marks") << "你_、_我"
                                     << "nǐ 、 wǒ" << QStringList{"ni3", "wo3"} << "ni3 wo3";
    }

    void syllableNames()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, spell);
        QFETCH(QStringList, names);
        QFETCH(QString, speech);
        QCOMPARE(Syllables::ofText(chinese, spell), names);
        QCOMPARE(Syllables::speechText(names), speech);
    }

    void syllablesCarryTheirTones()
    {
        // Syllables across initials and finals (nasal ends, er, ü), each
        // in its four tones, measured from the MP3 files the builder wrote.
        const QStringList plain{"ma",  "shi", "yi", "wo",  "zhong", "guo",   "lv",
                                "xue", "er",  "qu", "bai", "nin",   "jiang", "cuo"};
        CourseAudio::Options options;
        // withTones adds the neutral form without a digit, and removeIf drops it, so each of the
        // four tones has one file per plain syllable.
        options.syllables = Syllables::withTones(plain);
        options.syllables.removeIf([](const QString& s) { return !s.back().isDigit(); });
        QTemporaryDir dir;
        CourseBuilder::build(m_source.folder(), dir.path(), "builder-1", &options);
        // ToneCheck reads the MP3 files the build wrote. None may be unreadable, and if
        // reachesGoal fails its report is printed.
        const ToneCheck::Figures f = ToneCheck::measure(dir.path(), options.syllables);
        QVERIFY(f.unreadable.isEmpty());
        for (const ToneCheck::ToneFigures& tone : f.tones)
            QCOMPARE(tone.files, plain.size());
        QVERIFY2(f.reachesGoal(), qPrintable(f.report().join(u'\n')));
    }

    void everyStandardSyllableIsSpokenAsMandarin()
    {
        const QStringList table = Syllables::standard();
        // The table holds between 390 and 420 syllables, including ü spelled v, er and yo.
        QVERIFY(table.size() > 390 && table.size() < 420);
        for (const char* s : {"lv", "nv", "lve", "nve", "er", "zhuang", "yo"})
            QVERIFY2(table.contains(QString::fromLatin1(s)), s);
        // withTones gives the four tones, then the neutral form without a digit.
        QCOMPARE(Syllables::withTones({QStringLiteral("lv")}),
                 QStringList({"lv1", "lv2", "lv3", "lv4", "lv"}));
        // Read by the Mandarin rules (no switch to English rules) and heard.
        for (const QString& name : Syllables::withTones(table)) {
            const QString text = Syllables::speechText({name});
            const QString phonemes = Speech::phonemes(text, CourseAudio::wordVoice());
            // A '(' or a space in the phonemes fails the syllable, and the message shows the name
            // and the phonemes.
            QVERIFY2(!phonemes.isEmpty() && !phonemes.contains(u'(') && !phonemes.contains(u' '),
                     qPrintable(name + QStringLiteral(": ") + phonemes));
            // Only the tone 1 form of each syllable is synthesised, and it must be audible, with
            // RMS above 500.
            if (name.endsWith(u'1')) {
                const std::vector<qint16> pcm = Speech::speak(text, CourseAudio::wordVoice());
                QVERIFY2(rms(pcm, 0, qint64(pcm.size())) > 500, qPrintable(name));
            }
        }
    }
};

QTEST_MAIN(TestCourseAudio)
#include "tst_courseaudio.moc"
