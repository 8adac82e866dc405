/*
 * Builds absolute paths under the course and learner folders from relative names written with
 * backslashes, as the audio and recording names below are. join matches each component to an
 * existing entry without regard to case, so names stored in any case find the file on a
 * case-sensitive file system. The recording functions create their folders one level at a time
 * before handing back the full path; the functions ending in Name give only the relative name.
 */
#include "content/CoursePaths.h"

#include "app/AppError.h"
#include "app/AppPath.h"

#include <QDir>
#include <QFileInfo>

namespace CoursePaths {

namespace {

// The entry of folder whose name matches name without regard to case; name
// itself when it exists as written or nothing matches.
QString findEntry(const QString& folder, const QString& name)
{
    // The direct check spares a folder listing when the name is already right; when several
    // entries differ only in case, the first the listing yields wins.
    if (QFileInfo::exists(folder + name))
        return name;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    // An unmatched name stays as written, so the path can name a file or folder still to be
    // created.
    return name;
}

} // namespace

QString join(const QString& base, const QString& relative)
{
    QString result = QDir::fromNativeSeparators(base);
    if (!result.isEmpty() && !result.endsWith(u'/'))
        result += u'/';
    QString rel = relative;
    rel.replace(u'\\', u'/');
    // Skipping empty parts collapses doubled separators and drops a leading one: base "C:/App"
    // with "Lessons\Lesson3\7.mp3" gives "C:/App/Lessons/Lesson3/7.mp3".
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        result += findEntry(result, parts[i]);
        if (i + 1 < parts.size())
            result += u'/';
    }
    if (rel.endsWith(u'/') && !result.endsWith(u'/'))
        result += u'/';
    return result;
}

QString join(const QString& relative)
{
    return join(AppPath(), relative);
}

QString learnerJoin(const QString& relative)
{
    return join(LearnerPath(), relative);
}

bool exists(const QString& relative)
{
    // A blank name counts as missing; joined, it would give the base folder, which exists.
    return !relative.trimmed().isEmpty() && QFileInfo::exists(join(relative));
}

bool learnerExists(const QString& relative)
{
    return !relative.trimmed().isEmpty() && QFileInfo::exists(learnerJoin(relative));
}

// mkdir makes only the last level, so the parent must already exist; callers create the folders
// from the top down.
void EnsureFolder(const QString& folder)
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (QFileInfo(path).isDir())
        return;
    if (!QDir().mkdir(path))
        throw AppError(QStringLiteral("Cannot create ") + QDir::toNativeSeparators(path));
}

QString lineAudio(qint64 lessonFolder, qint64 order)
{
    return QStringLiteral("Lessons\\Lesson%1\\%2.mp3").arg(lessonFolder).arg(order);
}

QString phraseAudio(const QString& number)
{
    return QStringLiteral("Slang\\") + number + QStringLiteral(".mp3");
}

QString phraseExampleAudio(const QString& number)
{
    return QStringLiteral("Slang\\") + number + QStringLiteral("-1.mp3");
}

QString wordAudio(const QString& sound)
{
    return QStringLiteral("Words\\") + sound;
}

QString syllableSound(const QString& converted)
{
    return QStringLiteral("Sound\\") + converted + QStringLiteral(".mp3");
}

QString lineRecording(qint64 lessonFolder, qint64 order)
{
    EnsureFolder(learnerJoin(QStringLiteral("UserData")));
    EnsureFolder(learnerJoin(QStringLiteral("UserData\\Lessons")));
    EnsureFolder(learnerJoin(QStringLiteral("UserData\\Lessons\\Lesson%1").arg(lessonFolder)));
    return learnerJoin(lineRecordingName(lessonFolder, order));
}

QString lineRecordingName(qint64 lessonFolder, qint64 order)
{
    return QStringLiteral("UserData\\Lessons\\Lesson%1\\US%2.wav").arg(lessonFolder).arg(order);
}

QString phraseRecordingName(const QString& number)
{
    return QStringLiteral("UserData\\Slang\\US") + number + QStringLiteral(".wav");
}

QString phraseRecording(const QString& number)
{
    EnsureFolder(learnerJoin(QStringLiteral("UserData")));
    EnsureFolder(learnerJoin(QStringLiteral("UserData\\Slang")));
    return learnerJoin(phraseRecordingName(number));
}

} // namespace CoursePaths
