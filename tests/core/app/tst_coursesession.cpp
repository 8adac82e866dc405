/*
 * Tests CourseSession against a course written by FixtureCourse: opening and loading a lesson, how
 * lesson lines are split, which line a playback position falls in, and failures on missing or
 * damaged database files with their messages. Further tests check that learner sentences go to a
 * per-learner file while the course file stays byte for byte unchanged, that a course folder with
 * URI-significant characters in its name still opens, and that two equally seeded generators
 * repeat each other's draws. Several tests point the program at their folders with setAppPath or
 * setAppRoots before a session is opened, since the session reads those paths when it opens.
 */
#include "app/AppPath.h"
#include "app/CourseSession.h"
#include "app/IniFile.h"
#include "content/ContentDatabase.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "mysentences/MySentenceCategories.h"
#include "search/SearchIndex.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A file that cannot be opened gives an empty array, so a comparison fails instead of throwing.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the roots before opening, so each call reads the learner folder it is given; the session
// closes when the function returns.
QStringList savedCategories(const QString& learnerFolder, const QString& courseFolder)
{
    setAppRoots(AppRoots(courseFolder, learnerFolder));
    CourseSession session;
    session.open();
    return MySentenceCategories::names(session.Conn());
}

} // namespace

// The session a course is opened in: its database and data sets, the open
// lesson's lines and the random generator the exercises draw from.
class TestCourseSession : public QObject
{
    Q_OBJECT

private slots:
    void opensTheCourseAndLoadsALesson()
    {
        FixtureCourse course;
        // Each line gives speaker, Chinese with underscores between words, Pinyin, English, and
        // its start and end positions.
        course.course.lessons[0].lines = {
            {QStringLiteral("A"), QStringLiteral("你好_！"), QStringLiteral("nǐ hǎo ！"),
             QStringLiteral("Hello!"), 100, 900},
            {QStringLiteral("B"), QStringLiteral("我_要_一点儿_。"),
             QStringLiteral("wǒ yào yī diǎnr2 。"), QStringLiteral("A little."), 1200, 2000}};
        course.write();

        CourseSession session;
        session.open();
        QVERIFY(session.isOpen());
        QVERIFY(session.tblWords().recordCount() > 0);
        QVERIFY(session.TblLessonDef().locate(QStringLiteral("ID"), 1));

        DataSet rows;
        rows.open(session.Conn(), Sql::linesOfLesson(1));
        Lesson& lesson = session.lesson();
        lesson.load(rows, session.settings());
        // Both fixture lines are loaded, in order.
        QCOMPARE(lesson.lineCount(), 2);
        const LessonLine& second = lesson.line(1);
        QCOMPARE(second.PlainChinese, QStringLiteral("我要一点儿。"));
        // Words follow the underscores, but tokens split 一点儿 further, giving five tokens with 点儿
        // the fourth.
        QCOMPARE(second.Words, QStringList({"我", "要", "一点儿", "。"}));
        QCOMPARE(second.tokens.size(), 5);
        QCOMPARE(second.tokens[3].chinese, QStringLiteral("点儿"));
        // Order counts from 1, so the line at index 1 has order 2.
        QCOMPARE(second.Order, 2);

        lesson.LessonID = 7;
        // The path uses the LessonID set by hand and the line's order, with backslash separators.
        QCOMPARE(lesson.lineAudio(1), QStringLiteral("Lessons\\Lesson7\\2.mp3"));
        // The recording's folders are made on the way.
        const QString recording = lesson.recordFileName(0);
        QVERIFY(recording.endsWith(QStringLiteral("UserData/Lessons/Lesson7/US1.wav")));
        // The folder exists already, though nothing has been recorded yet.
        QVERIFY(QFileInfo(recording).dir().exists());
    }

    void theLineHeardAtAPosition_data()
    {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<int>("line");
        // Ranges 100..900 and 1200..2000: strictly inside counts.
        QTest::newRow("before the first") << qint64(50) << -1;
        QTest::newRow("on a start") << qint64(100) << -1;
        QTest::newRow("inside the first") << qint64(101) << 0;
        QTest::newRow("on an end") << qint64(900) << -1;
        QTest::newRow("between") << qint64(1000) << -1;
        QTest::newRow("inside the second") << qint64(1999) << 1;
        QTest::newRow("past the end") << qint64(5000) << -1;
    }

    void theLineHeardAtAPosition()
    {
        QFETCH(qint64, position);
        QFETCH(int, line);
        FixtureCourse course;
        course.course.lessons[0].lines = {
            {QStringLiteral("A"), QStringLiteral("你好"), QStringLiteral("nǐ hǎo"),
             QStringLiteral("Hello"), 100, 900},
            {QStringLiteral("B"), QStringLiteral("好"), QStringLiteral("hǎo"),
             QStringLiteral("Good"), 1200, 2000}};
        course.write();
        CourseSession session;
        session.open();
        DataSet rows;
        rows.open(session.Conn(), Sql::linesOfLesson(1));
        session.lesson().load(rows, session.settings());
        QCOMPARE(session.lesson().lineAt(position), line);
    }

    void aMissingDatabaseThrowsTheEngineText()
    {
        FixtureCourse course; // not written: no China.bin
        setAppPath(course.folder());
        CourseSession session;
        // A missing course file throws DbError and leaves the session closed.
        QVERIFY_THROWS_EXCEPTION(DbError, session.open());
        QVERIFY(!session.isOpen());
    }

    // Installed, the course is shared and only read: each learner's sentences
    // are kept in their own file, and a new course installed over the old one
    // keeps every one of them.
    void savedSentencesLiveApartFromTheCourse()
    {
        FixtureCourse course;
        course.write();
        {
            // A row the course file holds itself (as a build folder's does)
            // is no learner's.
            Connection db;
            // The course file is opened directly with its password, outside any session, so this
            // row sits in the course file itself.
            db.open(course.databasePath(), ContentDatabase::password());
            db.exec(Sql::insertMySentence(QStringLiteral("Builder"), QString(),
                                          QStringLiteral("好"), QString(), QString()));
        }
        // Snapshot of the course file before any session touches it, compared after the session
        // has closed.
        const QByteArray courseBytes = fileBytes(course.databasePath());
        QTemporaryDir homes;
        // The learner folder lies under a temporary "home", so the test creates no files in the
        // real one.
        const QString me = homes.path() + QStringLiteral("/me/.local/share/velmora");
        setAppRoots(AppRoots(course.folder(), me));
        {
            CourseSession session;
            session.open();
            Connection& conn = session.Conn();
            // The builder's row is not listed, so only the learner's own sentences count.
            QCOMPARE(MySentenceCategories::names(conn), QStringList());
            conn.exec(Sql::insertMySentence(QStringLiteral("Travel"), QStringLiteral("nǐ hǎo"),
                                            QStringLiteral("你好"), QStringLiteral("Hello"),
                                            QStringLiteral("Lessons\\Lesson1\\1.mp3")));
            conn.exec(Sql::insertMySentence(QStringLiteral("Food"), QStringLiteral("chá"),
                                            QStringLiteral("茶"), QStringLiteral("Tea"),
                                            QString()));
            // A change in one transaction, and the course's own tables.
            QCOMPARE(MySentenceCategories::rename(conn, QStringLiteral("Travel"),
                                                  QStringLiteral("Trips")),
                     1);
            QVERIFY(session.TblLessonDef().locate(QStringLiteral("Lesson"),
                                                  QStringLiteral("Greetings")));
            QVERIFY(SearchIndex::exists(conn));
        }
        // After the session closes, the course file still matches the snapshot, so both inserts
        // and the rename went elsewhere.
        QCOMPARE(fileBytes(course.databasePath()), courseBytes);
        // The learner's sentences are in their own file in the learner folder.
        QVERIFY(QFileInfo::exists(me + u'/' + ContentDatabase::learnerFileName()));

        // The package replaces the course with a newer one.
        course.course.lessons[0].title = QStringLiteral("Greetings, revised");
        // Writing the course again stands in for a new course installed over the old one, with a
        // changed lesson title.
        course.write();
        // Food comes before Trips although Travel was inserted first.
        QCOMPARE(savedCategories(me, course.folder()),
                 QStringList({QStringLiteral("Food"), QStringLiteral("Trips")}));
        {
            CourseSession session;
            session.open();
            QVERIFY(session.TblLessonDef().locate(QStringLiteral("Lesson"),
                                                  QStringLiteral("Greetings, revised")));
        }
        // Another learner of the computer starts with an empty list.
        QCOMPARE(savedCategories(homes.path() + QStringLiteral("/other/.local/share/velmora"),
                                 course.folder()),
                 QStringList());
    }

    // The course is attached by a URI: characters that mean something in one
    // are taken as part of the folder's name.
    void aCourseFolderOfAnyNameIsAttached()
    {
        FixtureCourse course;
        course.write();
        QTemporaryDir dir;
        // The name holds a space, a non-ASCII letter, '#', '?', '=', '%20' and '&', which a URI
        // would otherwise read as fragment, query or escape.
        const QString folder = dir.filePath(QStringLiteral("Kurs ü #1?x=%20&mode=rw"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(course.databasePath(), folder + QStringLiteral("/China.bin")));
        // The learner folder is a separate, not yet existing folder next to the course.
        setAppRoots(AppRoots(folder, dir.filePath(QStringLiteral("me"))));
        CourseSession session;
        session.open();
        QVERIFY(session.TblLessonDef().recordCount() > 0);
    }

    // Opening fails with the engine's text and the file that could not be
    // opened, and what to do about it.
    void aFailureNamesTheFile_data()
    {
        QTest::addColumn<bool>("apart");
        QTest::addColumn<bool>("damagedLearnerFile");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("advice");
        // "apart" means separate course and learner folders, as when installed; without it the
        // single root is a build folder.
        QTest::newRow("build folder, no course") << false << false << "course/China.bin"
                                                 << "Build the course again";
        QTest::newRow("installed, no course") << true << false << "course/China.bin"
                                              << "Install Velmora again";
        QTest::newRow("installed, damaged sentences") << true << true << "me/Learner.bin"
                                                      << "Move the file away";
    }

    void aFailureNamesTheFile()
    {
        QFETCH(bool, apart);
        QFETCH(bool, damagedLearnerFile);
        QFETCH(QString, file);
        QFETCH(QString, advice);
        QTemporaryDir dir;
        const QString root = dir.path() + u'/';
        QDir().mkpath(root + QStringLiteral("course"));
        // The course is real and only the learner file is 4096 bytes of 'x', so opening fails on
        // the learner file.
        if (damagedLearnerFile) {
            FixtureCourse course;
            course.write();
            QFile::copy(course.databasePath(), root + QStringLiteral("course/China.bin"));
            QVERIFY(writeTestFile(root + QStringLiteral("me/Learner.bin"), QByteArray(4096, 'x')));
        }
        // AppRoots with one folder gives the build folder layout.
        setAppRoots(apart ? AppRoots(root + QStringLiteral("course"), root + QStringLiteral("me"))
                          : AppRoots(root + QStringLiteral("course")));
        CourseSession session;
        try {
            session.open();
            QFAIL("opened");
        } catch (const AppError& e) {
            // The text must start with the engine's message, name the full path in double quotes
            // and give the row's advice.
            const QString text = session.openFailureText(e.message());
            QVERIFY2(text.startsWith(e.message()), qPrintable(text));
            QVERIFY2(text.contains(u'"' + root + file + u'"'), qPrintable(text));
            QVERIFY2(text.contains(advice), qPrintable(text));
        }
        // A failed open leaves the session closed, as with the missing database.
        QVERIFY(!session.isOpen());
    }

    void aSeededGeneratorRepeatsItsDraws()
    {
        CourseSession a;
        CourseSession b;
        // Two sessions seeded alike must give the same draws.
        a.random().startFrom(42);
        b.random().startFrom(42);
        QList<int> first;
        QList<int> second;
        for (int i = 0; i < 50; ++i) {
            // Only a is reseeded each round; the comparison below shows that this does not change
            // its sequence.
            a.random().Randomize(); // frozen: reseeding keeps the sequence
            first.append(a.random().Random(4));
            second.append(b.random().Random(4));
        }
        QCOMPARE(first, second);
        // Random(4) stays within 0 to 3.
        for (int v : first)
            QVERIFY(v >= 0 && v < 4);
        // A range of 0 or 1 gives 0.
        QCOMPARE(a.random().Random(0), 0);
        QCOMPARE(a.random().Random(1), 0);
    }
};

// QTEST_GUILESS_MAIN runs these tests without a GUI application.
QTEST_GUILESS_MAIN(TestCourseSession)
#include "tst_coursesession.moc"
