#include "CourseDatabase.h"

#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/FileInUse.h"
#include "search/SearchIndex.h"

#include <cstdio>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <unistd.h>

namespace CourseDatabase {

namespace {

// The learner's sentences of the file at path (none when there is no file).
// A file that cannot be read (damaged, another key, locked by a program for
// longer than the wait) stops the build: the new course must not replace the
// only copy of what the learner saved.
QList<QVariantList> savedSentences(const QString& path)
{
    QList<QVariantList> rows;
    if (!QFileInfo::exists(path))
        return rows;
    try {
        Connection old;
        old.open(path, ContentDatabase::password());
        DataSet set;
        set.open(old, {QStringLiteral("Select LCatalog, LSpell, LChinese, LEnglish, LAudioFile "
                                      "from MySentence order by ID"),
                       {}});
        for (set.first(); !set.eof(); set.next()) {
            rows.append({set.value(QStringLiteral("LCatalog")), set.value(QStringLiteral("LSpell")),
                         set.value(QStringLiteral("LChinese")),
                         set.value(QStringLiteral("LEnglish")),
                         set.value(QStringLiteral("LAudioFile"))});
        }
    } catch (const DbError& e) {
        throw AppError(QStringLiteral("Cannot read the saved sentences of %1 (%2). The file is "
                                      "left as it was. Close the program that has it open, or "
                                      "move the file away to build a course without them, then "
                                      "build again.")
                           .arg(QDir::toNativeSeparators(path), e.message()));
    }
    return rows;
}

// Makes a finished rename survive a power cut: the folder's entry is synced.
void syncFolderOf(const QString& path)
{
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void insertCourse(Connection& db, const Course& course)
{
    int cataId = 0;
    for (const CourseCatalog& c : course.catalogs) {
        ++cataId;
        db.exec({QStringLiteral("Insert into LessonCatalog (LCataID, LCatalog, LComment, LOrder) "
                                "values (?, ?, ?, ?)"),
                 {cataId, c.name, c.comment, c.order}});
    }
    const auto cataIdOf = [&](const QString& name) {
        for (qsizetype i = 0; i < course.catalogs.size(); ++i) {
            if (course.catalogs[i].name == name)
                return int(i) + 1;
        }
        throw AppError(QStringLiteral("Lesson catalog \"%1\" is not defined").arg(name));
    };
    for (const CourseLesson& l : course.lessons) {
        db.exec({QStringLiteral("Insert into LessonDef (ID, LCataID, Lesson, LessonID, "
                                "LessonFileNameC, LessonBG) values (?, ?, ?, ?, ?, ?)"),
                 {l.key, cataIdOf(l.catalog), l.title, l.folder, l.audioFile, l.background}});
        int order = 0;
        for (const CourseLine& line : l.lines) {
            ++order;
            db.exec(
                {QStringLiteral("Insert into Contents (LessonID, LCOrder, LChinese, LSpell, "
                                "LEnglish, LStartChinese, LEndChinese) "
                                "values (?, ?, ?, ?, ?, ?, ?)"),
                 {l.key, order, line.chinese, line.spell, line.english, line.startMs, line.endMs}});
        }
        for (const CourseLanguagePoint& p : l.points) {
            db.exec({QStringLiteral("Insert into LessonKnowledge (LessonID, LKTitle, LKComment) "
                                    "values (?, ?, ?)"),
                     {l.key, p.title, p.comment}});
        }
    }
    for (const CoursePage& p : course.pages) {
        db.exec({QStringLiteral("Insert into Knowledge (KCatalog, KTitle, KURL, KComment, KOrder) "
                                "values (?, ?, ?, ?, ?)"),
                 {p.section, p.title, p.url, p.comment, p.order}});
    }
    for (const CoursePhrase& p : course.phrases) {
        db.exec({QStringLiteral("Insert into Slang (ID, SNO, SChinese, SSpell, SEnglish, "
                                "SExampleC1, SExampleE1) values (?, ?, ?, ?, ?, ?, ?)"),
                 {p.id, p.sno, p.chinese, p.spell, p.english, p.example, p.exampleEnglish}});
    }
    for (const CourseWord& w : course.words) {
        db.exec({QStringLiteral("Insert into Words (WChinese, WSpell, WEnglish, WComment, WSound) "
                                "values (?, ?, ?, ?, ?)"),
                 {w.chinese, w.spell, w.english, w.comment, w.sound}});
    }
}

} // namespace

void write(const Course& course, const QString& path)
{
    const QString temp = path + QStringLiteral(".new");
    // A build interrupted before its last step leaves the whole new file
    // beside a missing old one: it is the course, with the learner's rows.
    if (!QFileInfo::exists(path) && QFileInfo::exists(temp)) {
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
            throw AppError(QStringLiteral("Cannot recover ") + temp);
        syncFolderOf(path);
    }
    // A program that has the course open would go on writing to the replaced
    // file, and every later save would fail: the build waits for it to close.
    FileInUse inUse;
    if (QFileInfo::exists(path) && !inUse.acquire(path, FileInUse::Mode::Exclusive))
        throw AppError(QStringLiteral("%1 is open in Velmora. Close the program and build "
                                      "again; nothing was changed.")
                           .arg(QDir::toNativeSeparators(path)));
    // Read before anything is written: a failure leaves every file as it was.
    const QList<QVariantList> saved = savedSentences(path);
    QFile::remove(temp);
    {
        Connection db;
        db.open(temp, ContentDatabase::password(), Connection::OpenMode::CreateIfMissing);
        ContentDatabase::createSchema(db);
        // Committed with the engine's full sync: the file is on disk before
        // it takes the old one's place.
        inTransaction(db, [&] {
            insertCourse(db, course);
            SearchIndex::write(db);
            for (const QVariantList& row : saved) {
                db.exec({QStringLiteral("Insert into MySentence (LCatalog, LSpell, LChinese, "
                                        "LEnglish, LAudioFile) values (?, ?, ?, ?, ?)"),
                         row});
            }
        });
    }
    // rename(2) replaces the old file in one step: there is always a whole one.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        throw AppError(QStringLiteral("Cannot write ") + path);
    syncFolderOf(path);
}

void copyWithoutSentences(const QString& from, const QString& to)
{
    const QString temp = to + QStringLiteral(".new");
    QFile::remove(temp);
    {
        Connection source;
        source.open(from, ContentDatabase::password());
        // A read transaction holds off every writer while the bytes are copied.
        source.execScript(QStringLiteral("BEGIN"));
        source.execScript(QStringLiteral("SELECT count(*) FROM MySentence"));
        const bool copied = QFile::copy(from, temp);
        source.execScript(QStringLiteral("COMMIT"));
        if (!copied)
            throw AppError(QStringLiteral("Cannot write ") + temp);
    }
    try {
        Connection copy;
        copy.open(temp, ContentDatabase::password());
        copy.exec({QStringLiteral("Delete from MySentence"), {}});
        // Rewrites the file: nothing of the deleted rows stays in free pages.
        copy.execScript(QStringLiteral("VACUUM"));
    } catch (...) {
        QFile::remove(temp);
        throw;
    }
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) != 0)
        throw AppError(QStringLiteral("Cannot write ") + to);
    syncFolderOf(to);
}

} // namespace CourseDatabase
