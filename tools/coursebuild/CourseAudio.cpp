#include "CourseAudio.h"

#include "app/AppError.h"
#include "audio/SoundFile.h"
#include "AudioCache.h"
#include "content/CoursePaths.h"
#include "FeedbackTones.h"
#include "lessons/PinyinText.h"
#include "Mp3Encoder.h"
#include "phrasebook/Phrasebook.h"
#include "ToneShape.h"

#include <functional>
#include <memory>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSemaphore>
#include <QSet>
#include <QThreadPool>

namespace {

// Part of every key: a new value makes everything again. Raise it when the
// synthesis, the layout of the recordings or the encoding changes.
constexpr char AudioVersion[] = "1";

// Silence added around a clip's speech.
constexpr int LinePadMs = 150;
constexpr int ClipPadMs = 100;
constexpr int SyllablePadMs = 50;

// A sample at or below this size at either end of a clip is silence; low,
// so that the soft start of a fricative counts as speech.
constexpr int SilenceLevel = 32;

QByteArray keyOf(const QStringList& parts)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(QByteArrayView(AudioVersion));
    for (const QString& part : parts) {
        hash.addData(QByteArrayView("\x1f"));
        hash.addData(part.toUtf8());
    }
    return hash.result().toHex();
}

// The speech in a clip: [first, end) without the silence around it; empty
// when the clip is silent.
struct Span
{
    std::size_t first = 0;
    std::size_t end = 0;
    bool empty() const { return end <= first; }
};

Span speechIn(const std::vector<qint16>& pcm)
{
    const auto loud = [](qint16 s) {
        return std::abs(int(s)) > SilenceLevel;
    };
    const auto first = std::find_if(pcm.begin(), pcm.end(), loud);
    if (first == pcm.end())
        return {};
    const auto last = std::find_if(pcm.rbegin(), pcm.rend(), loud);
    return {std::size_t(first - pcm.begin()), std::size_t(pcm.rend() - last)};
}

// The speech of a text without the silence around it.
std::vector<qint16> spoken(const QString& text, const Voice& voice)
{
    std::vector<qint16> pcm = Speech::speak(text, voice);
    const Span s = speechIn(pcm);
    if (s.empty())
        throw AppError(QStringLiteral("espeak-ng makes no sound of \"%1\"").arg(text));
    pcm.erase(pcm.begin() + qsizetype(s.end), pcm.end());
    pcm.erase(pcm.begin(), pcm.begin() + qsizetype(s.first));
    return pcm;
}

std::size_t frames(int ms, int rate)
{
    return std::size_t(qint64(ms) * rate / 1000);
}

void appendSilence(std::vector<qint16>& out, int ms, int rate)
{
    out.insert(out.end(), frames(ms, rate), 0);
}

QString relativeFolder(const QString& path)
{
    const qsizetype cut = path.lastIndexOf(u'\\');
    return cut < 0 ? QString() : path.left(cut);
}

QString fileName(const QString& path)
{
    return path.mid(path.lastIndexOf(u'\\') + 1);
}

// Relative paths of the source folder's files, lower case, "\" separated.
QSet<QString> filesIn(const QString& folder)
{
    QSet<QString> files;
    const QDir root(QDir(folder).absolutePath());
    QDirIterator it(root.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.insert(root.relativeFilePath(it.next()).replace(u'/', u'\\').toLower());
    return files;
}

// "start-end start-end ..." in milliseconds, as the cache keeps them.
QString rangesText(const QList<std::pair<int, int>>& ranges)
{
    QStringList parts;
    for (const auto& [start, end] : ranges)
        parts.append(QStringLiteral("%1-%2").arg(start).arg(end));
    return parts.join(u' ');
}

QList<std::pair<int, int>> parseRanges(const QString& text)
{
    QList<std::pair<int, int>> ranges;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(u'-');
        bool ok1 = false;
        bool ok2 = false;
        if (ends.size() != 2)
            return {};
        ranges.append({ends[0].toInt(&ok1), ends[1].toInt(&ok2)});
        if (!ok1 || !ok2)
            return {};
    }
    return ranges;
}

// Each file is written beside its target and renamed, so that a build stopped
// halfway leaves no half file under the real name. Not QSaveFile: its sync to
// disk costs more than the encoding of two thousand syllables.
QString tempPath(const QString& path)
{
    return path + QStringLiteral(".new");
}

void replaceWith(const QString& temp, const QString& path)
{
    QFile::remove(path);
    if (!QFile::rename(temp, path))
        throw AppError(QStringLiteral("Cannot write ") + path);
}

void writeFile(const QString& path, const QByteArray& data)
{
    const QString temp = tempPath(path);
    QFile f(temp);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(data) != data.size())
        throw AppError(QStringLiteral("Cannot write ") + temp);
    f.close();
    replaceWith(temp, path);
}

void writeWav(const QString& path, std::vector<qint16> samples, int rate)
{
    const QString temp = tempPath(path);
    SoundData data;
    data.sampleRate = rate;
    data.channels = 1;
    data.pcmBits = 16;
    data.samples = std::move(samples);
    SoundFile::writeWav(temp, data);
    replaceWith(temp, path);
}

} // namespace

// One file to make. render runs on the synthesising thread; what it returns
// is encoded and written on another.
struct CourseAudio::Job
{
    QString path; // relative, "\" separated
    QByteArray key;
    QString what;     // names the job in messages
    bool wav = false; // PCM WAV rather than MP3
    int lesson = -1;  // the lesson whose line ranges the job measures
    std::function<Made()> render;
};

struct CourseAudio::Made
{
    std::vector<qint16> samples;
    QString ranges; // lesson recordings: where each line lies
};

CourseAudio::CourseAudio(QString source, QString output, Options options)
    : m_source(std::move(source)), m_output(std::move(output)), m_options(std::move(options))
{
}

Voice CourseAudio::speakerA()
{
    // espeak-ng 1.51's "cmn" voice reads the tone digits of its own
    // dictionary as English numbers; "cmn-latn-pinyin" has the same Mandarin
    // phonemes and dictionary without that rule, for characters and for
    // numbered Pinyin alike.
    // The widest range the synthesiser has, raised a little: its own tones
    // span only a few semitones.
    return {"cmn-latn-pinyin", 145, 60, 100};
}

Voice CourseAudio::speakerB()
{
    return {"cmn-latn-pinyin+f2", 145, 50, 100};
}

Voice CourseAudio::phraseVoice()
{
    return speakerB();
}

Voice CourseAudio::wordVoice()
{
    return {"cmn-latn-pinyin", 130, 60, 100};
}

ToneShape::Register CourseAudio::syllableRegister()
{
    // An octave around the word voice's own pitch, as a man's citation tones.
    return {85, 170};
}

QString CourseAudio::cachePath(const QString& output)
{
    return CoursePaths::join(output, QStringLiteral(".course-audio"));
}

QString CourseAudio::absolute(const QString& relative)
{
    // One case-insensitive lookup per folder, not per file: Sound\ alone
    // holds two thousand files.
    const QString folder = relativeFolder(relative);
    auto it = m_folders.find(folder);
    if (it == m_folders.end()) {
        QString path = folder.isEmpty() ? QDir::fromNativeSeparators(m_output)
                                        : CoursePaths::join(m_output, folder);
        if (!path.endsWith(u'/'))
            path += u'/';
        it = m_folders.insert(folder, path);
    }
    return *it + fileName(relative);
}

QList<CourseAudio::Job> CourseAudio::plan(Course& course, int rate, QStringList& problems) const
{
    const QString engines = Speech::version() + u'/' + Mp3Encoder::version();
    QList<Job> jobs;
    QHash<QString, qsizetype> byPath; // lower-case path -> index in jobs

    const auto add = [&](Job job) {
        job.key = keyOf({engines, job.key});
        const QString lower = job.path.toLower();
        const auto it = byPath.constFind(lower);
        if (it == byPath.cend()) {
            byPath.insert(lower, jobs.size());
            jobs.append(std::move(job));
        } else if (jobs[*it].key != job.key) {
            problems.append(QStringLiteral("%1 is the sound of both %2 and %3")
                                .arg(job.path, jobs[*it].what, job.what));
        }
    };
    // The speech of each line made for its own file, kept for the lesson
    // recording made right after it. Used on this thread only.
    const auto lineSpeech = std::make_shared<QHash<QString, std::vector<qint16>>>();
    // A clip: the speech of one text with a little silence around it.
    const auto clip = [rate, lineSpeech](const QString& text, const Voice& voice, int padMs,
                                         bool line) {
        return [text, voice, padMs, rate, line, lineSpeech] {
            const std::vector<qint16> speech = spoken(text, voice);
            if (line)
                lineSpeech->insert(voice.key() + u'\n' + text, speech);
            Made m;
            appendSilence(m.samples, padMs, rate);
            m.samples.insert(m.samples.end(), speech.begin(), speech.end());
            appendSilence(m.samples, padMs, rate);
            return m;
        };
    };
    const auto clipJob = [&](const QString& path, const QString& what, const QString& text,
                             const Voice& voice, int padMs, bool line = false) {
        Job job;
        job.path = path;
        job.what = what;
        job.key = keyOf({QStringLiteral("clip"), voice.key(), text, QString::number(padMs)});
        job.render = clip(text, voice, padMs, line);
        add(std::move(job));
    };

    for (qsizetype li = 0; li < course.lessons.size(); ++li) {
        const CourseLesson& l = course.lessons[li];
        QStringList texts;
        QList<Voice> voices;
        QStringList keyParts{QStringLiteral("lesson"), QString::number(LeadMs),
                             QString::number(GapMs), QString::number(TailMs)};
        for (qsizetype n = 0; n < l.lines.size(); ++n) {
            const CourseLine& line = l.lines[n];
            texts.append(PinyinText::plainChinese(line.chinese));
            voices.append(line.speaker == u"B" ? speakerB() : speakerA());
            keyParts << voices.back().key() << texts.back();
            clipJob(CoursePaths::lineAudio(l.folder, n + 1),
                    QStringLiteral("lesson %1, line %2").arg(l.key).arg(n + 1), texts.back(),
                    voices.back(), LinePadMs, true);
        }
        Job job;
        job.path = l.audioFile;
        job.what = QStringLiteral("lesson %1").arg(l.key);
        job.key = keyOf(keyParts);
        job.lesson = int(li);
        job.render = [texts, voices, rate, lineSpeech] {
            Made m;
            QList<std::pair<int, int>> ranges;
            appendSilence(m.samples, LeadMs, rate);
            for (qsizetype n = 0; n < texts.size(); ++n) {
                if (n > 0)
                    appendSilence(m.samples, GapMs, rate);
                const auto kept = lineSpeech->find(voices[n].key() + u'\n' + texts[n]);
                std::vector<qint16> speech;
                if (kept == lineSpeech->end()) {
                    speech = spoken(texts[n], voices[n]);
                } else {
                    speech = std::move(*kept);
                    lineSpeech->erase(kept);
                }
                const auto start = qint64(m.samples.size());
                m.samples.insert(m.samples.end(), speech.begin(), speech.end());
                const auto end = qint64(m.samples.size());
                // From the first sample of the line to the end of its last,
                // rounded outwards.
                ranges.append({int(start * 1000 / rate), int((end * 1000 + rate - 1) / rate)});
            }
            appendSilence(m.samples, TailMs, rate);
            m.ranges = rangesText(ranges);
            return m;
        };
        add(std::move(job));
    }

    for (const CoursePhrase& p : course.phrases) {
        const QString number = Phrasebook::phraseNumber(p.sno, p.id);
        clipJob(CoursePaths::phraseAudio(number), QStringLiteral("phrase %1").arg(number),
                PinyinText::plainChinese(p.chinese), phraseVoice(), ClipPadMs);
        clipJob(CoursePaths::phraseExampleAudio(number),
                QStringLiteral("the example of phrase %1").arg(number),
                PinyinText::plainChinese(p.example), phraseVoice(), ClipPadMs);
    }

    // Words are read from their Pinyin: a word's characters alone do not say
    // which reading is meant (行 xíng or háng).
    for (CourseWord& w : course.words) {
        const QStringList names = Syllables::ofText(w.chinese, w.spell);
        if (names.isEmpty()) {
            problems.append(QStringLiteral("word %1 has no Pinyin to speak").arg(w.chinese));
            continue;
        }
        if (w.sound.trimmed().isEmpty())
            w.sound = names.join(QString()) + QStringLiteral(".mp3");
        clipJob(CoursePaths::wordAudio(w.sound), QStringLiteral("word %1").arg(w.chinese),
                Syllables::speechText(names), wordVoice(), SyllablePadMs);
    }

    // A syllable is spoken level, in its first tone, and its voiced part then
    // given the course of its own tone: the synthesiser's first tone is its
    // steadiest voice, while its other tones move little and falter at the
    // ends. The neutral tone is its own, lowered into the same register.
    QStringList syllables = m_options.syllables + Syllables::ofCourse(course);
    syllables.removeDuplicates();
    for (const QString& name : syllables) {
        const int digit = name.isEmpty() ? 0 : name.back().digitValue();
        const int tone = digit >= 1 && digit <= 4 ? digit : 5;
        QString text = Syllables::speechText({name});
        if (tone <= 4)
            text.back() = u'1';
        const Voice voice = wordVoice();
        const ToneShape::Register reg = syllableRegister();
        Job job;
        job.path = CoursePaths::syllableSound(name);
        job.what = QStringLiteral("syllable %1").arg(name);
        job.key = keyOf({QStringLiteral("syllable"), QString::fromLatin1(ToneShape::Version),
                         voice.key(), text, QString::number(tone), QString::number(reg.lowHz),
                         QString::number(reg.highHz), QString::number(SyllablePadMs)});
        job.render = [text, tone, voice, reg, rate] {
            const std::vector<qint16> speech =
                ToneShape::shaped(spoken(text, voice), rate, tone, reg);
            Made m;
            appendSilence(m.samples, SyllablePadMs, rate);
            m.samples.insert(m.samples.end(), speech.begin(), speech.end());
            appendSilence(m.samples, SyllablePadMs, rate);
            return m;
        };
        add(std::move(job));
    }

    for (const auto& [path, tone] :
         {std::pair{QStringLiteral("Right.wav"), &FeedbackTones::right},
          std::pair{QStringLiteral("Wrong.wav"), &FeedbackTones::wrong}}) {
        Job job;
        job.path = path;
        job.what = path;
        job.wav = true;
        job.key = keyOf({QStringLiteral("tone"), path, QString::number(rate)});
        // A named copy: clang before 16 cannot capture a structured binding.
        job.render = [render = tone, rate] {
            return Made{render(rate), {}};
        };
        add(std::move(job));
    }

    return jobs;
}

void CourseAudio::produce(const QList<Job*>& toMake, int rate, AudioCache& cache,
                          QHash<int, QString>& ranges, CourseAudioReport& report,
                          QStringList& problems)
{
    // espeak-ng stays on this thread; encoding, about four fifths of the
    // work, runs on the pool. The semaphore bounds the samples waiting.
    QThreadPool pool;
    pool.setMaxThreadCount(std::max(1, m_options.threads));
    QSemaphore room(std::max(1, m_options.threads) * 8);
    QMutex mutex;
    for (Job* job : toMake) {
        auto made = std::make_shared<Made>();
        try {
            *made = job->render();
        } catch (const AppError& e) {
            const QMutexLocker locker(&mutex);
            problems.append(job->what + QStringLiteral(": ") + e.message());
            continue;
        }
        if (job->lesson >= 0)
            ranges.insert(job->lesson, made->ranges);
        const QString target = absolute(job->path);
        QDir().mkpath(QFileInfo(target).absolutePath());
        const auto finish = [job, made, target, rate, &cache, &mutex, &problems, &report] {
            try {
                if (job->wav)
                    writeWav(target, std::move(made->samples), rate);
                else
                    writeFile(target, Mp3Encoder::encode(made->samples, rate));
                const AudioCache::Entry entry =
                    AudioCache::written(job->path, job->key, target, made->ranges);
                const QMutexLocker locker(&mutex);
                cache.put(entry);
                ++report.made;
            } catch (const AppError& e) {
                const QMutexLocker locker(&mutex);
                problems.append(job->what + QStringLiteral(": ") + e.message());
            }
        };
        if (m_options.threads <= 0) {
            finish();
            continue;
        }
        room.acquire();
        pool.start([finish, &room] {
            finish();
            room.release();
        });
    }
    pool.waitForDone();
}

CourseAudioReport CourseAudio::make(Course& course)
{
    const int rate = Speech::sampleRate();
    QStringList problems;
    QList<Job> jobs = plan(course, rate, problems);

    // The source supplies a sound by having the file; a lesson recording it
    // supplies would leave the line positions unknown.
    const QSet<QString> supplied = filesIn(m_source);
    CourseAudioReport report;
    QList<Job*> toMake;
    QSet<QString> owned;
    QHash<int, QString> ranges; // lesson index -> its line ranges
    AudioCache cache(cachePath(m_output));
    cache.load();
    for (Job& job : jobs) {
        if (supplied.contains(job.path.toLower())) {
            if (job.lesson >= 0) {
                problems.append(QStringLiteral("lesson %1: the source folder has its recording %2; "
                                               "the builder makes lesson recordings itself, to "
                                               "know where each line lies")
                                    .arg(course.lessons[job.lesson].key)
                                    .arg(job.path));
            }
            ++report.supplied;
            continue;
        }
        owned.insert(job.path.toLower());
        ++report.files;
        const AudioCache::Entry* entry = cache.find(job.path, job.key, absolute(job.path));
        if (entry && job.lesson >= 0 &&
            parseRanges(entry->extra).size() != course.lessons[job.lesson].lines.size())
            entry = nullptr;
        if (!entry) {
            toMake.append(&job);
            continue;
        }
        if (job.lesson >= 0)
            ranges.insert(job.lesson, entry->extra);
    }
    if (!problems.isEmpty())
        throw AppError(problems.join(u'\n'));

    for (const AudioCache::Entry& e : cache.entries()) {
        if (owned.contains(e.path.toLower()))
            continue;
        if (!supplied.contains(e.path.toLower()) && QFile::remove(absolute(e.path)))
            ++report.removed;
        cache.remove(e.path);
    }

    produce(toMake, rate, cache, ranges, report, problems);
    cache.save();
    if (!problems.isEmpty())
        throw AppError(problems.join(u'\n'));

    for (auto it = ranges.cbegin(); it != ranges.cend(); ++it) {
        const QList<std::pair<int, int>> r = parseRanges(*it);
        QList<CourseLine>& lines = course.lessons[it.key()].lines;
        for (qsizetype n = 0; n < lines.size() && n < r.size(); ++n) {
            lines[n].startMs = r[n].first;
            lines[n].endMs = r[n].second;
        }
    }
    return report;
}
