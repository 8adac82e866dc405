/*
 * Runs the course builder on the course folder of the source tree once, into a shared temporary
 * folder, and checks that output against the build's report: the database rows, the pictures, and
 * the help and config files beside it. Other slots build into their own temporary folders to test
 * rebuilding over an earlier result. Learner rows and recordings must survive, an unreadable or
 * open database must stop the build and stay untouched, a leftover ".new" file must be recovered,
 * and only missing or outdated pictures may be redrawn. Two slots start the command-line tool as a
 * separate process and check its exit codes and error text. initTestCase must run first, because
 * m_out and m_first feed the first checks.
 */
#include "app/AppError.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "content/DataSet.h"
#include "content/FileInUse.h"
#include "content/Statement.h"
#include "CourseBuilder.h"
#include "CoursePictures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Builds the sample course of the source tree: the real source exercises
// every part of the builder, and its output is what the program reads.
class TestCourseBuild : public QObject
{
    Q_OBJECT

private:
    // Root of the sample course: VELMORA_SOURCE_DIR plus "/course", set in initTestCase.
    QString m_source;
    // Folder of the shared first build. As a QTemporaryDir it is removed when the test object is
    // destroyed, so nothing outlives the run.
    QTemporaryDir m_out;
    // Report of the shared build. Its counts are the expected row counts in
    // databaseHoldsTheCourse, so those checks follow whatever the source holds.
    CourseBuildReport m_first;

    // Relative paths in these tests are written with backslashes, as the database values and the
    // picture paths are, and are joined through CoursePaths::join like the builder's own folders.
    QString out(const QString& relative) const { return CoursePaths::join(m_out.path(), relative); }

    // Counts a table's rows through "Select count(*) as N". The table name is pasted into the SQL
    // text, so callers pass fixed table names only.
    int count(Connection& db, const QString& table)
    {
        DataSet set;
        set.open(db, {QStringLiteral("Select count(*) as N from ") + table, {}});
        return int(set.integer(QStringLiteral("N")));
    }

    // Starts the tool whose path is compiled in as VELMORA_COURSEBUILD and waits up to 60 seconds.
    // It returns the tool's standard error; standard output is not read.
    QString run(const QStringList& args, int* exitCode)
    {
        QProcess p;
        p.start(QStringLiteral(VELMORA_COURSEBUILD), args);
        // On a timeout *exitCode is left as it was, so callers set it first (to -1 or 0) and the
        // comparisons that follow fail on it.
        if (!p.waitForFinished(60000))
            return QStringLiteral("did not finish");
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        // A crash gives exit code -1 above, so a crashed tool never passes as success even if it
        // returned 0 earlier.
        return QString::fromUtf8(p.readAllStandardError());
    }

private slots:
    void initTestCase()
    {
        // If the variable is unset the path becomes "/course", and the next check fails at once
        // rather than building from the wrong place.
        m_source = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/course");
        QVERIFY(QFileInfo::exists(m_source + QStringLiteral("/catalogs.txt")));
        // The build id "builder-1" is used by every build here.
        // rebuildRedrawsOnlyWhatIsMissingOrOutdated shows that a different id makes every picture
        // be drawn again.
        m_first = CourseBuilder::build(m_source, m_out.path(), "builder-1");
        // Any warning fails the whole test, with the warnings joined one per line in the message.
        QVERIFY2(m_first.warnings.isEmpty(), qPrintable(m_first.warnings.join(u'\n')));
    }

    void databaseHoldsTheCourse()
    {
        Connection db;
        db.open(out(ContentDatabase::fileName()), ContentDatabase::password());
        // The sample course has four catalogs. The other tables are compared with the report's
        // counts rather than fixed numbers.
        QCOMPARE(count(db, QStringLiteral("LessonCatalog")), 4);
        QCOMPARE(count(db, QStringLiteral("LessonDef")), m_first.lessons);
        QCOMPARE(count(db, QStringLiteral("Contents")), m_first.lines);
        QCOMPARE(count(db, QStringLiteral("LessonKnowledge")), m_first.points);
        QCOMPARE(count(db, QStringLiteral("Slang")), m_first.phrases);
        QCOMPARE(count(db, QStringLiteral("Words")), m_first.words);
        QCOMPARE(count(db, QStringLiteral("Knowledge")), m_first.pages);

        // Every path the database names is there, except the recordings that
        // are made separately.
        DataSet lessons;
        lessons.open(db, {QStringLiteral("Select LessonBG from LessonDef"), {}});
        for (lessons.first(); !lessons.eof(); lessons.next()) {
            // A missing or unreadable background gives a null QImage whose size is invalid, so the
            // size comparison also catches files that are not there.
            const QImage bg(out(lessons.text(QStringLiteral("LessonBG"))));
            QCOMPARE(bg.size(), CoursePictures::LessonSize);
        }
        DataSet pages;
        // Every reference page named in the Knowledge table must exist under the output folder; a
        // missing one is reported by its KURL.
        pages.open(db, {QStringLiteral("Select KURL from Knowledge"), {}});
        for (pages.first(); !pages.eof(); pages.next())
            QVERIFY2(QFileInfo::exists(out(pages.text(QStringLiteral("KURL")))),
                     qPrintable(pages.text(QStringLiteral("KURL"))));
    }

    void databaseNeedsItsKey()
    {
        Connection db;
        // Any other key must make opening throw DbError; the 20-letter text only has to differ
        // from ContentDatabase::password().
        QVERIFY_THROWS_EXCEPTION(DbError, db.open(out(ContentDatabase::fileName()),
                                                  QStringLiteral("ABCDEFGHIJKLMNOPQRST")));
    }

    void mediaAndPicturesAreBesideTheDatabase()
    {
        // Help pages, their two link files and Config.ini are copied from the source beside the
        // database.
        for (const char* file : {"Help\\index.htm", "Help\\AccessWebsite.url",
                                 "Help\\OnlineSupport.url", "Config.ini"})
            QVERIFY2(QFileInfo::exists(out(QString::fromLatin1(file))), file);
        QFile link(out(QStringLiteral("Help\\OnlineSupport.url")));
        QVERIFY(link.open(QIODevice::ReadOnly));
        // Checks the support link's URL line; this text must change with the help files.
        QVERIFY(link.readAll().contains("URL=https://www.velmora.example/support"));
        // The source's word list and lessons folder are read into the database and must not appear
        // in the output.
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("words.txt"))));
        QVERIFY(!QFileInfo::exists(out(QStringLiteral("lessons"))));

        // QImageReader takes format and size from the file header, so the splash is checked as a
        // JPEG of SplashSize without being decoded.
        QImageReader splash(out(CoursePictures::splashPath()));
        QCOMPARE(splash.format(), QByteArray("jpeg"));
        QCOMPARE(splash.size(), CoursePictures::SplashSize);

        // Every .bmp in Images is taken as a strip, and at least six must be there, each of
        // StripSize.
        const QStringList strips =
            QDir(out(QStringLiteral("Images"))).entryList({QStringLiteral("*.bmp")}, QDir::Files);
        QVERIFY(strips.size() >= 6);
        for (const QString& name : strips) {
            QImageReader strip(out(QStringLiteral("Images\\") + name));
            QCOMPARE(strip.format(), QByteArray("bmp"));
            QCOMPARE(strip.size(), CoursePictures::StripSize);
        }
    }

    // A rebuild over an existing folder must keep the learner's saved sentences in the database
    // and the recordings under UserData.
    void rebuildKeepsSavedSentences()
    {
        QTemporaryDir dir;
        CourseBuilder::build(m_source, dir.path(), "builder-1");
        const QString file = CoursePaths::join(dir.path(), ContentDatabase::fileName());
        {
            Connection db;
            db.open(file, ContentDatabase::password());
            // One saved sentence, with the columns the program fills in, written between the two
            // builds.
            db.exec({QStringLiteral("Insert into MySentence (LCatalog, LSpell, LChinese, LEnglish, "
                                    "LAudioFile) values (?, ?, ?, ?, ?)"),
                     {"Travel", "nǐ hǎo", "你好", "Hello", "Lessons\\Lesson1\\1.mp3"}});
        }
        // A recording of the learner's, under the user-data folder.
        const QString recording =
            CoursePaths::join(dir.path(), QStringLiteral("UserData\\Lessons\\Lesson1\\US1.wav"));
        // mkpath makes every missing folder up to Lesson1, so the recording can be written before
        // the rebuild.
        QVERIFY(QDir().mkpath(QFileInfo(recording).path()));
        QFile wav(recording);
        QVERIFY(wav.open(QIODevice::WriteOnly));
        wav.write("RIFF the learner's voice");
        wav.close();
        // The second build runs over the same folder, with the recording present and the sentence
        // in the old database.
        CourseBuilder::build(m_source, dir.path(), "builder-1");
        QVERIFY(wav.open(QIODevice::ReadOnly));
        // The recording's bytes must be unchanged, not merely the file present.
        QCOMPARE(wav.readAll(), QByteArray("RIFF the learner's voice"));
        Connection db;
        db.open(file, ContentDatabase::password());
        DataSet saved;
        saved.open(db, {QStringLiteral("Select * from MySentence"), {}});
        // Exactly one row: the saved sentence is carried over once, not dropped and not doubled.
        QCOMPARE(saved.recordCount(), 1);
        QCOMPARE(saved.text(QStringLiteral("LChinese")), "你好");
        QCOMPARE(saved.text(QStringLiteral("LCatalog")), "Travel");
    }

    // The course file a package installs: the build folder's saved sentences
    // stay behind, the course and the source file are as they were.
    void aCopyForAPackageLeavesTheSentencesBehind()
    {
        QTemporaryDir dir;
        const QString source = dir.filePath(ContentDatabase::fileName());
        const QString copy = dir.filePath(QStringLiteral("package/China.bin"));
        // A copy of the shared output is changed here, so the database that other slots read is
        // left alone.
        QVERIFY(QFile::copy(out(ContentDatabase::fileName()), source));
        QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("package"))));
        {
            Connection db;
            db.open(source, ContentDatabase::password());
            // One learner row in the source file, which the packaged copy must not take along.
            db.exec({QStringLiteral("Insert into MySentence (LCatalog, LChinese) values (?, ?)"),
                     {"Mine", "你好"}});
        }
        int code = -1;
        // The tool runs as "--without-sentences <database> <copy>" and must exit with 0; its error
        // text is shown if it does not.
        const QString errors = run({QStringLiteral("--without-sentences"), source, copy}, &code);
        QVERIFY2(code == 0, qPrintable(errors));
        Connection original;
        original.open(source, ContentDatabase::password());
        Connection packaged;
        packaged.open(copy, ContentDatabase::password());
        // The copy has no saved sentences while the source keeps its one, and the course tables
        // hold the same row counts in both.
        QCOMPARE(count(packaged, QStringLiteral("MySentence")), 0);
        QCOMPARE(count(original, QStringLiteral("MySentence")), 1);
        QCOMPARE(count(packaged, QStringLiteral("Contents")),
                 count(original, QStringLiteral("Contents")));
        QCOMPARE(count(packaged, QStringLiteral("Words")),
                 count(original, QStringLiteral("Words")));
        // No ".new" file is left beside the copy once the tool has finished.
        QVERIFY(!QFileInfo::exists(copy + QStringLiteral(".new")));
    }

    // A database whose sentences cannot be read (another key, a damaged
    // page) stops the build with the file's name, and stays as it was.
    void anUnreadableOldDatabaseStopsTheBuild_data()
    {
        // otherKey true writes a database under another key; false damages the page of MySentence
        // in a real build.
        QTest::addColumn<bool>("otherKey");
        QTest::newRow("another key") << true;
        QTest::newRow("a damaged page") << false;
    }

    void anUnreadableOldDatabaseStopsTheBuild()
    {
        QFETCH(bool, otherKey);
        QTemporaryDir dir;
        const QString file = CoursePaths::join(dir.path(), ContentDatabase::fileName());
        if (otherKey) {
            Connection other;
            // CreateIfMissing makes a new file under a key other than the course's, holding only
            // an empty MySentence table.
            other.open(file, QStringLiteral("an earlier key"),
                       Connection::OpenMode::CreateIfMissing);
            other.execScript(QStringLiteral("CREATE TABLE MySentence (LCatalog TEXT)"));
        } else {
            CourseBuilder::build(m_source, dir.path(), "builder-1");
            qint64 page = 0, pageSize = 0;
            {
                Connection db;
                db.open(file, ContentDatabase::password());
                Statement root(db, {QStringLiteral("Select rootpage from sqlite_master "
                                                   "where name = 'MySentence'"), {}});
                QVERIFY(root.step());
                page = root.value(0).toLongLong();
                Statement size(db, {QStringLiteral("PRAGMA page_size"), {}});
                QVERIFY(size.step());
                pageSize = size.value(0).toLongLong();
            }
            QFile damage(file);
            QVERIFY(damage.open(QIODevice::ReadWrite));
            // With root page 3 and 4096-byte pages the seek goes to 2*4096+100 = 8292, inside that
            // page, where 64 bytes of 0xff are written.
            damage.seek((page - 1) * pageSize + 100); // inside the table's page
            damage.write(QByteArray(64, '\xff'));
        }
        // The whole file is kept in memory to prove below that the failed build did not change a
        // byte.
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray old = before.readAll();
        before.close();

        QString message;
        try {
            // The build is expected to throw AppError. If it returns instead, message stays empty
            // and the next check fails.
            CourseBuilder::build(m_source, dir.path(), "builder-1");
        } catch (const AppError& e) {
            message = e.message();
        }
        // The message must name the database by its native path, as QDir::toNativeSeparators
        // writes it.
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), old);
    }

    // While the program has the course open the build refuses to replace it
    // (the program would go on writing to the replaced file).
    void anOpenCourseIsNotReplaced()
    {
        QTemporaryDir dir;
        CourseBuilder::build(m_source, dir.path(), "builder-1");
        const QString file = CoursePaths::join(dir.path(), ContentDatabase::fileName());
        const QFileInfo before(file);
        {
            // A shared hold through FileInUse stands for the program having the course open, for
            // as long as this scope lasts.
            FileInUse program;
            QVERIFY(program.acquire(file, FileInUse::Mode::Shared));
            QString message;
            try {
                CourseBuilder::build(m_source, dir.path(), "builder-1");
            } catch (const AppError& e) {
                message = e.message();
            }
            QVERIFY2(message.contains(QStringLiteral("is open in Velmora")), qPrintable(message));
            // An unchanged modification time shows that the refused build did not write the file.
            QCOMPARE(QFileInfo(file).fileTime(QFileDevice::FileModificationTime),
                     before.fileTime(QFileDevice::FileModificationTime));
        }
        // The hold ended with the scope. This build must succeed, since any AppError it throws
        // fails the slot.
        CourseBuilder::build(m_source, dir.path(), "builder-1"); // closed: it goes ahead
    }

    // Interrupted between its two last steps, an old build left the new file
    // beside no old one: the next build takes the learner's rows from it.
    void aLeftoverNewFileIsRecovered()
    {
        QTemporaryDir dir;
        CourseBuilder::build(m_source, dir.path(), "builder-1");
        const QString file = CoursePaths::join(dir.path(), ContentDatabase::fileName());
        {
            Connection db;
            db.open(file, ContentDatabase::password());
            db.exec({QStringLiteral("Insert into MySentence (LCatalog, LSpell, LChinese, LEnglish, "
                                    "LAudioFile) values (?, ?, ?, ?, ?)"),
                     {"Travel", "nǐ hǎo", "你好", "Hello", ""}});
        }
        // Renaming the database to ".new" leaves the state of an interrupted build: a new file and
        // no old one.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".new")));
        CourseBuilder::build(m_source, dir.path(), "builder-1");
        Connection db;
        db.open(file, ContentDatabase::password());
        DataSet saved;
        saved.open(db, {QStringLiteral("Select * from MySentence"), {}});
        QCOMPARE(saved.recordCount(), 1);
        QCOMPARE(saved.text(QStringLiteral("LCatalog")), "Travel");
        // After recovery the sentence is in the database and the ".new" file is gone.
        QVERIFY(!QFileInfo::exists(file + QStringLiteral(".new")));
    }

    void rebuildRedrawsOnlyWhatIsMissingOrOutdated()
    {
        QTemporaryDir dir;
        const CourseBuildReport first = CourseBuilder::build(m_source, dir.path(), "builder-1");
        // A fresh folder makes the first build copy files and draw every picture.
        QVERIFY(first.filesCopied > 0);
        // Expected pictures: stripCount() strips, one more, and one per lesson. Six strips and 15
        // lessons would give 22.
        QCOMPARE(first.picturesDrawn.size(), CoursePictures::stripCount() + 1 + first.lessons);

        const CourseBuildReport same = CourseBuilder::build(m_source, dir.path(), "builder-1");
        // The same source and build id again: nothing is copied and nothing is drawn.
        QCOMPARE(same.filesCopied, 0);
        QVERIFY(same.picturesDrawn.isEmpty());

        // After deleting strip 2, only that file is drawn again.
        QVERIFY(QFile::remove(CoursePaths::join(dir.path(), CoursePictures::stripPath(2))));
        const CourseBuildReport missing = CourseBuilder::build(m_source, dir.path(), "builder-1");
        QCOMPARE(missing.picturesDrawn, QStringList{CoursePictures::stripPath(2)});

        // A new build id makes every picture outdated, so as many are drawn as on the first build.
        const CourseBuildReport changed = CourseBuilder::build(m_source, dir.path(), "builder-2");
        QCOMPARE(changed.picturesDrawn.size(), first.picturesDrawn.size());
    }

    void commandLineReportsFailures()
    {
        int code = 0;
        QTemporaryDir dir;
        // Only one argument: exit code 2 and a usage line on standard error.
        QString err = run({m_source}, &code);
        QCOMPARE(code, 2);
        QVERIFY2(err.contains("usage:"), qPrintable(err));

        QTemporaryDir broken;
        QFile catalogs(broken.filePath(QStringLiteral("catalogs.txt")));
        QVERIFY(catalogs.open(QIODevice::WriteOnly));
        // The second line's order is "first", which is not a number.
        catalogs.write("Order | Name\nfirst | Basics\n");
        catalogs.close();
        err = run({broken.path(), dir.path()}, &code);
        // A source error gives exit code 1, with the file and line in the message.
        QCOMPARE(code, 1);
        QVERIFY2(err.contains("catalogs.txt:2: the order is not a number"), qPrintable(err));
        // The failed build leaves no database in the output folder.
        QVERIFY(!QFileInfo::exists(CoursePaths::join(dir.path(), ContentDatabase::fileName())));

        // --no-audio with valid paths exits 0 with nothing on standard error and writes the
        // database.
        err = run({QStringLiteral("--no-audio"), m_source, dir.path()}, &code);
        QCOMPARE(code, 0);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        QVERIFY(QFileInfo::exists(CoursePaths::join(dir.path(), ContentDatabase::fileName())));
    }
};

QTEST_MAIN(TestCourseBuild)
#include "tst_coursebuild.moc"
