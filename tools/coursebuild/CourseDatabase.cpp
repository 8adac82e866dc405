#include "CourseDatabase.h"

#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "search/SearchIndex.h"

#include <cstdio>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace CourseDatabase {

namespace {

// The learner's sentences of the file at path; readable is false when the
// file exists but cannot be read (damaged, another key).
QList<QVariantList> savedSentences(const QString& path, bool& readable)
{
    QList<QVariantList> rows;
    readable = true;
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
    } catch (const DbError&) {
        readable = false;
    }
    return rows;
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
    bool oldReadable = true;
    QFile::remove(temp);
    {
        Connection db;
        db.open(temp, ContentDatabase::password(), Connection::OpenMode::CreateIfMissing);
        ContentDatabase::createSchema(db);
        inTransaction(db, [&] {
            insertCourse(db, course);
            SearchIndex::write(db);
            for (const QVariantList& row : savedSentences(path, oldReadable)) {
                db.exec({QStringLiteral("Insert into MySentence (LCatalog, LSpell, LChinese, "
                                        "LEnglish, LAudioFile) values (?, ?, ?, ?, ?)"),
                         row});
            }
        });
    }
    // A file whose sentences could not be read may still hold them (under an
    // earlier key, say): it is kept beside the new one, never deleted.
    if (!oldReadable) {
        const QString kept =
            path + QStringLiteral(".unreadable-") +
            QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
        if (!QFile::rename(path, kept))
            throw AppError(QStringLiteral("Cannot keep ") + path + QStringLiteral(" as ") + kept);
    }
    // rename(2) replaces the old file in one step: there is always a whole one.
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()) != 0)
        throw AppError(QStringLiteral("Cannot write ") + path);
}

} // namespace CourseDatabase
