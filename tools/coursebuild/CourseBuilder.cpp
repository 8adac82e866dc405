/*
 * Builds a course from its source folder into an output folder: it reads and checks the source,
 * optionally synthesises the audio, writes the content database, copies the remaining media and
 * draws the pictures the source does not supply. The order of steps matters. Audio is made before
 * the database is written, because making it fills in the line ranges and word sound names.
 * Dictionary words are added only after the audio step. The audio check runs last, because it
 * reads the written database and the copied files. Copying and drawing both skip work already
 * done, so rebuilding an unchanged course rewrites little.
 */
#include "CourseBuilder.h"

#include "app/AppError.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "CourseAudioCheck.h"
#include "CourseDatabase.h"
#include "CoursePictures.h"
#include "CourseSource.h"
#include "DictionaryWords.h"
#include "Readings.h"

#include <functional>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace CourseBuilder {

namespace {

// A picture to produce: its output path, and a function that draws the image only when it is
// actually needed.
struct Picture
{
    QString path; // relative, "\" separated
    std::function<QImage()> draw;
};

// Hidden names and editor backups, such as ".x" and "x~", are never copied.
bool isScratch(const QString& name)
{
    return name.startsWith(u'.') || name.endsWith(u'~');
}

// Copies a file unless the copy already has its size and time, so that an
// unchanged course copies nothing.
bool copyIfChanged(const QFileInfo& from, const QString& to)
{
    // Equal times hold for an unchanged file because each copy is stamped with its source's
    // modification time below.
    const QFileInfo target(to);
    if (target.exists() && target.size() == from.size() &&
        target.lastModified() == from.lastModified()) {
        return false;
    }
    QDir().mkpath(target.absolutePath());
    // The old copy is removed first, because QFile::copy fails when the destination exists.
    QFile::remove(to);
    if (!QFile::copy(from.filePath(), to))
        throw AppError(QStringLiteral("Cannot copy %1 to %2").arg(from.filePath(), to));
    QFile copy(to);
    // Adding write permission lets a later build replace a copy of a read-only source. Setting the
    // source's time makes the next comparison match. If the copy cannot be opened, that is not an
    // error.
    if (copy.open(QIODevice::ReadWrite)) {
        copy.setPermissions(copy.permissions() | QFile::WriteOwner);
        copy.setFileTime(from.lastModified(), QFileDevice::FileModificationTime);
    }
    return true;
}

// Top-level files are copied one by one, and each top-level folder is copied with its relative
// layout kept. Text sources are skipped only at the top level, while scratch names are skipped at
// every level. Returns the number of files actually copied.
int copyMedia(const QString& source, const QString& output)
{
    int copied = 0;
    // Absolute, so that the relative paths below hold for a relative source.
    const QDir root(QDir(source).absolutePath());
    const QFileInfoList entries =
        root.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (CourseSource::isText(entry.fileName()) || isScratch(entry.fileName()))
            continue;
        if (entry.isFile()) {
            // The bool adds 0 or 1.
            copied += copyIfChanged(entry, CoursePaths::join(output, entry.fileName()));
            continue;
        }
        QDirIterator it(entry.filePath(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo file(it.next());
            if (isScratch(file.fileName()))
                continue;
            copied += copyIfChanged(
                file, CoursePaths::join(output, root.relativeFilePath(file.filePath())));
        }
    }
    return copied;
}

// Backslashes are turned into slashes so QFileInfo finds the suffix on any platform. The result is
// the format name passed to QImage::save, or null for any other suffix.
const char* imageFormat(const QString& path)
{
    const QString suffix = QFileInfo(QString(path).replace(u'\\', u'/')).suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "JPG";
    if (suffix == u"bmp")
        return "BMP";
    if (suffix == u"png")
        return "PNG";
    return nullptr;
}

QList<Picture> pictures(const Course& course, const QString& source)
{
    QList<Picture> list;
    // The splash and every strip are always listed. Whether each one is redrawn is decided later.
    list.append({CoursePictures::splashPath(), &CoursePictures::splash});
    for (int i = 0; i < CoursePictures::stripCount(); ++i)
        list.append({CoursePictures::stripPath(i), [i] {
                         return CoursePictures::strip(i);
                     }});
    for (const CourseLesson& l : course.lessons) {
        // A background the source supplies is copied with the media instead.
        if (l.background.isEmpty() || QFileInfo::exists(CoursePaths::join(source, l.background)))
            continue;
        if (!imageFormat(l.background)) {
            throw AppError(QStringLiteral("Lesson %1: cannot draw the background %2; name a .jpg, "
                                          ".bmp or .png file")
                               .arg(l.key)
                               .arg(l.background));
        }
        // The folder number is captured by value, so the function does not depend on the course
        // after this loop.
        const int folder = l.folder;
        list.append({l.background, [folder] {
                         return CoursePictures::lessonBackground(folder);
                     }});
    }
    return list;
}

QStringList drawPictures(const QList<Picture>& list, const QString& output,
                         const QByteArray& builderId)
{
    // The stamp holds the builder id of the build that last drew pictures. Existing pictures are
    // kept only when it matches, so a different builder redraws all of them.
    QFile stamp(pictureStampPath(output));
    const bool sameBuilder = stamp.open(QIODevice::ReadOnly) && stamp.readAll() == builderId;
    stamp.close();
    QStringList drawn;
    for (const Picture& pic : list) {
        const QString path = CoursePaths::join(output, pic.path);
        if (sameBuilder && QFileInfo::exists(path))
            continue;
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Quality 90 only matters for JPG. The format comes from the picture's own suffix.
        if (!pic.draw().save(path, imageFormat(pic.path), 90))
            throw AppError(QStringLiteral("Cannot write the picture ") + path);
        drawn.append(pic.path);
    }
    // The stamp is written only after every picture is saved, so a build that fails while drawing
    // leaves the old stamp in place.
    QDir().mkpath(QFileInfo(stamp.fileName()).absolutePath());
    if (!stamp.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        stamp.write(builderId) != builderId.size())
        throw AppError(QStringLiteral("Cannot write ") + stamp.fileName());
    return drawn;
}

} // namespace

QString pictureStampPath(const QString& output)
{
    return CoursePaths::join(output, QStringLiteral("Images\\.drawn-by"));
}

CourseBuildReport build(const QString& source, const QString& output, const QByteArray& builderId,
                        const CourseAudio::Options* audio, const QString& dictionary)
{
    CourseSource reader(source);
    reader.setTokenCheck(Readings::dictionary().tokenCheck());
    Course course = reader.read();

    CourseBuildReport report;
    report.warnings = reader.warnings();
    report.lessons = int(course.lessons.size());
    for (const CourseLesson& l : course.lessons) {
        report.lines += int(l.lines.size());
        report.points += int(l.points.size());
    }
    report.phrases = int(course.phrases.size());
    report.words = int(course.words.size());
    report.pages = int(course.pages.size());

    if (!QDir().mkpath(output))
        throw AppError(QStringLiteral("Cannot create ") + output);
    // Without audio options no sound is made, and the final check is skipped too.
    if (audio)
        report.audio = CourseAudio(source, output, *audio).make(course);
    // The dictionary's words have no recordings of their own.
    if (!dictionary.isEmpty()) {
        course.words += DictionaryWords::read(dictionary);
        report.words = int(course.words.size());
    }
    CourseDatabase::write(course, CoursePaths::join(output, ContentDatabase::fileName()));
    report.filesCopied = copyMedia(source, output);
    report.picturesDrawn = drawPictures(pictures(course, source), output, builderId);
    // The check runs on output after the media copy, so it also covers sound files the source
    // supplies.
    if (audio) {
        const QStringList problems = CourseAudioCheck::problems(output);
        if (!problems.isEmpty())
            throw AppError(problems.join(u'\n'));
    }
    return report;
}

} // namespace CourseBuilder
