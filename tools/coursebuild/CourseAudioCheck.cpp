/*
 * Checks a built course against its own content database, reporting every problem as text instead
 * of stopping at the first. It opens the database in output, walks the lesson, line, phrase and
 * word tables, and requires each file they name to exist under output. Each lesson recording is
 * also opened with libsndfile to learn its length, so every line's stored range can be checked for
 * being non-empty, for starting no earlier than any earlier line ends, and for ending inside the
 * recording. Syllable names from every line, phrase and word are gathered into a set and checked
 * after all tables, followed by the two feedback sounds.
 */
#include "CourseAudioCheck.h"

#include "audio/SyllableSound.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "phrasebook/Phrasebook.h"
#include "Syllables.h"

#include <QFileInfo>
#include <QSet>
#include <sndfile.h>

namespace CourseAudioCheck {

// Only the header is read. Frames times 1000 over the rate gives whole milliseconds rounded down:
// 66150 frames at 44100 Hz give 1500 ms. The 64-bit product keeps long files from overflowing.
qint64 lengthMs(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file)
        return -1;
    sf_close(file);
    // A zero or negative rate would make the division meaningless, so such a file counts as not
    // sound.
    if (info.samplerate <= 0)
        return -1;
    return qint64(info.frames) * 1000 / info.samplerate;
}

QStringList problems(const QString& output)
{
    QStringList found;
    // Blank or whitespace-only names count as absent, so an empty column is reported as missing.
    const auto has = [&output](const QString& relative) {
        return !relative.trimmed().isEmpty() &&
               QFileInfo(CoursePaths::join(output, relative)).isFile();
    };
    const auto need = [&](const QString& relative, const QString& what) {
        if (!has(relative))
            found.append(QStringLiteral("%1: %2 is missing").arg(what, relative));
    };
    // A set, so a syllable shared by many lines is checked and reported only once.
    QSet<QString> syllables;
    const auto addSyllables = [&syllables](const QString& chinese, const QString& spell) {
        for (const QString& name : Syllables::ofText(chinese, spell))
            syllables.insert(name);
    };

    Connection db;
    db.open(CoursePaths::join(output, ContentDatabase::fileName()), ContentDatabase::password());

    DataSet lessons;
    lessons.open(db, {QStringLiteral("Select ID, LessonID, LessonFileNameC from LessonDef "
                                     "order by ID"),
                      {}});
    for (lessons.first(); !lessons.eof(); lessons.next()) {
        const qint64 key = lessons.integer(QStringLiteral("ID"));
        const qint64 folder = lessons.integer(QStringLiteral("LessonID"));
        const QString recording = lessons.text(QStringLiteral("LessonFileNameC"));
        const QString lesson = QStringLiteral("lesson %1").arg(key);
        // Stays -1 when the recording is missing or unreadable, which turns off the check that
        // each line ends inside it.
        qint64 length = -1;
        if (!has(recording)) {
            found.append(QStringLiteral("%1: its recording %2 is missing").arg(lesson, recording));
        } else {
            length = lengthMs(CoursePaths::join(output, recording));
            if (length < 0)
                found.append(QStringLiteral("%1: %2 is not sound").arg(lesson, recording));
        }
        DataSet lines;
        lines.open(db, {QStringLiteral("Select LCOrder, LChinese, LSpell, LStartChinese, "
                                       "LEndChinese from Contents where LessonID = ? "
                                       "order by LCOrder"),
                        {key}});
        // The furthest end seen so far, not just the previous line's end. With lines at 0-500 and
        // 200-1200, a third line starting at 1100 is reported.
        qint64 previousEnd = 0;
        for (lines.first(); !lines.eof(); lines.next()) {
            const qint64 order = lines.integer(QStringLiteral("LCOrder"));
            const QString line = QStringLiteral("%1, line %2").arg(lesson).arg(order);
            // Line files are found by the lesson's LessonID folder and the line's order, while
            // messages name the lesson by its ID.
            need(CoursePaths::lineAudio(folder, order), line);
            addSyllables(lines.text(QStringLiteral("LChinese")),
                         lines.text(QStringLiteral("LSpell")));
            const qint64 start = lines.integer(QStringLiteral("LStartChinese"));
            const qint64 end = lines.integer(QStringLiteral("LEndChinese"));
            // An empty range is reported instead of an overlap, so one line gets at most one of
            // these two messages.
            if (start >= end) {
                found.append(QStringLiteral("%1: its range %2-%3 ms is empty")
                                 .arg(line)
                                 .arg(start)
                                 .arg(end));
            } else if (start < previousEnd) {
                found.append(QStringLiteral("%1: it starts at %2 ms, before the line before it "
                                            "ends (%3 ms)")
                                 .arg(line)
                                 .arg(start)
                                 .arg(previousEnd));
            }
            // Ending exactly at the recording's length is allowed.
            if (length >= 0 && end > length) {
                found.append(QStringLiteral("%1: it ends at %2 ms, after the end of %3 (%4 ms)")
                                 .arg(line)
                                 .arg(end)
                                 .arg(recording)
                                 .arg(length));
            }
            // Updated even for an empty range, so a large end still holds back later starts.
            previousEnd = std::max(previousEnd, end);
        }
    }

    DataSet phrases;
    phrases.open(db, {QStringLiteral("Select ID, SNO, SChinese, SSpell from Slang"), {}});
    for (phrases.first(); !phrases.eof(); phrases.next()) {
        const QString number = Phrasebook::phraseNumber(phrases.text(QStringLiteral("SNO")),
                                                        phrases.integer(QStringLiteral("ID")));
        const QString phrase = QStringLiteral("phrase %1").arg(number);
        need(CoursePaths::phraseAudio(number), phrase);
        need(CoursePaths::phraseExampleAudio(number), phrase);
        addSyllables(phrases.text(QStringLiteral("SChinese")),
                     phrases.text(QStringLiteral("SSpell")));
    }

    DataSet words;
    words.open(db, {QStringLiteral("Select WChinese, WSpell, WSound from Words"), {}});
    for (words.first(); !words.eof(); words.next()) {
        const QString word = QStringLiteral("word %1").arg(words.text(QStringLiteral("WChinese")));
        const QString sound = words.text(QStringLiteral("WSound"));
        // A word with a blank WSound gets its own message rather than a missing-file one.
        if (sound.trimmed().isEmpty())
            found.append(word + QStringLiteral(": it has no sound file"));
        else
            need(CoursePaths::wordAudio(sound), word);
        addSyllables(words.text(QStringLiteral("WChinese")), words.text(QStringLiteral("WSpell")));
    }

    // Sorted, because the set's order is unspecified and the messages should come out the same
    // from run to run.
    QStringList names(syllables.begin(), syllables.end());
    names.sort();
    for (const QString& name : names)
        need(CoursePaths::syllableSound(name), QStringLiteral("syllable %1").arg(name));
    // The feedback sounds sit at the top of output.
    need(QStringLiteral("Right.wav"), QStringLiteral("the right-answer sound"));
    need(QStringLiteral("Wrong.wav"), QStringLiteral("the wrong-answer sound"));
    return found;
}

} // namespace CourseAudioCheck
