/*
 * Tests how course and learner file paths are built. It checks case-insensitive lookup of relative
 * paths, the fixed naming of audio files and the creation of recording folders. It also checks how
 * the course and learner roots are chosen from where the program runs. init points the app path at
 * one temporary directory before every test. That directory is shared by all tests, so files
 * touched by one test stay on disk for the later ones. recordingsGoToTheLearnersRoot replaces the
 * roots with two separate folders through setAppRoots.
 */
#include "app/AppError.h"
#include "app/AppPath.h"
#include "content/CoursePaths.h"
#include "phrasebook/Phrasebook.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestCoursePaths : public QObject
{
    Q_OBJECT

private:
    // One root shared by every test for the whole run.
    QTemporaryDir m_dir;

    // Ends in a separator, matching what AppPath() must return.
    QString root() const { return m_dir.path() + u'/'; }

    // Creates an empty file under root; callers pass nested paths such as build/bin/velmora.
    void touch(const QString& relative) { writeTestFile(root() + relative, {}); }

private slots:
    // Runs before each test, so every test starts from the same app path.
    void init() { setAppPath(m_dir.path()); }

    void appPathEndsWithSeparator()
    {
        QVERIFY(AppPath().endsWith(u'/'));
        QCOMPARE(AppPath(), root());
    }

    void joinFindsComponentsWithoutCase_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("expected");
        // Backslashes become slashes, and each component is matched against what exists on disk,
        // ignoring case, taking the disk's spelling. A component that is not found keeps the
        // caller's spelling: in Slang\99.mp3 the folder matches SLang, but 99.mp3 stays as
        // written.
        QTest::newRow("exact") << "SLang\\12.mp3"
                               << "SLang/12.mp3";
        QTest::newRow("folder in other case") << "Slang\\12.mp3"
                                              << "SLang/12.mp3";
        QTest::newRow("file in other case") << "slang\\12.MP3"
                                            << "SLang/12.mp3";
        QTest::newRow("nested") << "sound\\HAO3.mp3"
                                << "Sound/hao3.mp3";
        QTest::newRow("missing keeps its spelling") << "Slang\\99.mp3"
                                                    << "SLang/99.mp3";
        QTest::newRow("forward slashes") << "help/INDEX.htm"
                                         << "Help/index.htm";
    }

    void joinFindsComponentsWithoutCase()
    {
        QFETCH(QString, relative);
        QFETCH(QString, expected);
        // Touched again on every row; since the root persists, repeats only rewrite empty files.
        touch(QStringLiteral("SLang/12.mp3"));
        touch(QStringLiteral("Sound/hao3.mp3"));
        touch(QStringLiteral("Help/index.htm"));
        QCOMPARE(CoursePaths::join(relative), root() + expected);
    }

    void builtNames()
    {
        // A number made only of spaces falls back to the given default, 7.
        QCOMPARE(Phrasebook::phraseNumber(QStringLiteral("12"), 7), QStringLiteral("12"));
        QCOMPARE(Phrasebook::phraseNumber(QStringLiteral("   "), 7), QStringLiteral("7"));
        // Built names use backslashes and fixed folder spellings; join resolves them against the
        // disk later.
        QCOMPARE(CoursePaths::phraseAudio(QStringLiteral("12")), QStringLiteral("Slang\\12.mp3"));
        QCOMPARE(CoursePaths::phraseExampleAudio(QStringLiteral("7")),
                 QStringLiteral("Slang\\7-1.mp3"));
        QCOMPARE(CoursePaths::lineAudio(3, 5), QStringLiteral("Lessons\\Lesson3\\5.mp3"));
        QCOMPARE(CoursePaths::wordAudio(QStringLiteral("a.mp3")), QStringLiteral("Words\\a.mp3"));
        QCOMPARE(CoursePaths::syllableSound(QStringLiteral("hao3")),
                 QStringLiteral("Sound\\hao3.mp3"));
    }

    void recordingFoldersAreMadeFromTheTop()
    {
        // Building a recording path also creates its folder levels, which the isDir check
        // confirms.
        const QString path = CoursePaths::lineRecording(3, 5);
        QCOMPARE(path, root() + QStringLiteral("UserData/Lessons/Lesson3/US5.wav"));
        QVERIFY(QFileInfo(root() + QStringLiteral("UserData/Lessons/Lesson3")).isDir());

        // A folder already present as SLANG is reused: the returned path takes its existing
        // spelling instead of creating a new one.
        QDir().mkpath(root() + QStringLiteral("UserData/SLANG"));
        QCOMPARE(CoursePaths::phraseRecording(QStringLiteral("7")),
                 root() + QStringLiteral("UserData/SLANG/US7.wav"));
    }

    void ensureFolderFails()
    {
        // A file where a folder should be: the level cannot be created (this
        // holds even for root, who may write anywhere).
        touch(QStringLiteral("Blocked"));
        const QString folder = root() + QStringLiteral("Blocked/Lessons");
        try {
            CoursePaths::EnsureFolder(folder);
            QFAIL("no error");
        } catch (const AppError& e) {
            // The message names the full requested folder in native separators, not just the level
            // that failed.
            QCOMPARE(e.message(),
                     QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder));
        }
        // Clears whatever UserData is after earlier tests, including the folder that
        // recordingFoldersAreMadeFromTheTop created. It then leaves a plain file in its place, so
        // the recording folders below it cannot be made.
        touch(QStringLiteral("UserData"));
        QFile::remove(root() + QStringLiteral("UserData"));
        QDir(root() + QStringLiteral("UserData")).removeRecursively();
        touch(QStringLiteral("UserData"));
        // lineRecording throws instead of returning a path it cannot back with a folder.
        QVERIFY_THROWS_EXCEPTION(AppError, CoursePaths::lineRecording(1, 1));
    }

    // Where the course and the learner's data are, by where the program runs
    // (folders under the temporary root: build/bin holds a built course,
    // usr/bin and opt/velmora/bin are installed programs).
    void rootsByWhereTheProgramRuns_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("course");
        QTest::addColumn<QString>("dataHome");
        QTest::addColumn<QString>("expectedCourse");
        QTest::addColumn<QString>("expectedLearner");
        // In a build folder, China.bin beside the program makes the program's folder both roots. A
        // given course folder replaces both roots.
        QTest::newRow("build folder") << "build/bin"
                                      << ""
                                      << "/xdg"
                                      << "build/bin/"
                                      << "build/bin/";
        QTest::newRow("build folder, --course") << "build/bin"
                                                << "other"
                                                << "/xdg"
                                                << "other/"
                                                << "other/";
        // Installed programs take the course from ../share/velmora beside bin and the learner data
        // from XDG_DATA_HOME/velmora. When that variable is empty or relative, the learner data
        // goes under home/.local/share/velmora. A given course folder replaces only the course
        // root.
        QTest::newRow("installed") << "usr/bin"
                                   << ""
                                   << "/xdg"
                                   << "usr/share/velmora/"
                                   << "/xdg/velmora/";
        QTest::newRow("installed, no XDG_DATA_HOME") << "usr/bin"
                                                     << ""
                                                     << ""
                                                     << "usr/share/velmora/"
                                                     << "home/.local/share/velmora/";
        QTest::newRow("installed, relative XDG_DATA_HOME") << "usr/bin"
                                                           << ""
                                                           << "data"
                                                           << "usr/share/velmora/"
                                                           << "home/.local/share/velmora/";
        QTest::newRow("installed, --course") << "usr/bin"
                                             << "other"
                                             << "/xdg"
                                             << "other/"
                                             << "/xdg/velmora/";
        QTest::newRow("installed elsewhere") << "opt/velmora/bin"
                                             << ""
                                             << "/xdg"
                                             << "opt/velmora/share/velmora/"
                                             << "/xdg/velmora/";
    }

    void rootsByWhereTheProgramRuns()
    {
        QFETCH(QString, program);
        QFETCH(QString, course);
        QFETCH(QString, dataHome);
        QFETCH(QString, expectedCourse);
        QFETCH(QString, expectedLearner);
        touch(QStringLiteral("build/bin/velmora"));
        touch(QStringLiteral("build/bin/China.bin"));
        touch(QStringLiteral("usr/bin/velmora"));
        touch(QStringLiteral("usr/share/velmora/China.bin"));
        touch(QStringLiteral("opt/velmora/bin/velmora"));
        // Expected values starting with a slash are absolute (the XDG rows); the rest are relative
        // to root.
        const auto inRoot = [this](const QString& path) {
            return path.startsWith(u'/') ? path : root() + path;
        };
        // An empty course stays empty, standing for no course folder given; home is a folder under
        // root.
        const AppRoots roots =
            AppRoots::resolve(root() + program, course.isEmpty() ? course : root() + course,
                              dataHome, root() + QStringLiteral("home"));
        QCOMPARE(roots.course, inRoot(expectedCourse));
        QCOMPARE(roots.learner, inRoot(expectedLearner));
        // apart() is true exactly when the two roots differ, as in every installed row.
        QCOMPARE(roots.apart(), expectedCourse != expectedLearner);
    }

    // Apart from the course, the recordings go to the learner's root; the
    // course's folder gains nothing.
    void recordingsGoToTheLearnersRoot()
    {
        // Separate course and learner roots, both created empty.
        setAppRoots(AppRoots(root() + QStringLiteral("course"), root() + QStringLiteral("me")));
        QDir().mkpath(root() + QStringLiteral("course"));
        QDir().mkpath(root() + QStringLiteral("me"));
        QCOMPARE(CoursePaths::lineRecording(3, 5),
                 root() + QStringLiteral("me/UserData/Lessons/Lesson3/US5.wav"));
        QCOMPARE(CoursePaths::phraseRecording(QStringLiteral("7")),
                 root() + QStringLiteral("me/UserData/Slang/US7.wav"));
        // Course files still resolve under the course root.
        QCOMPARE(CoursePaths::join(QStringLiteral("Slang\\7.mp3")),
                 root() + QStringLiteral("course/Slang/7.mp3"));
        // Only the learner root gained folders; the course folder stays empty.
        QVERIFY(QDir(root() + QStringLiteral("course")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCoursePaths)
#include "tst_coursepaths.moc"
