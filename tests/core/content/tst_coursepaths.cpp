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
    QTemporaryDir m_dir;

    QString root() const { return m_dir.path() + u'/'; }

    void touch(const QString& relative) { writeTestFile(root() + relative, {}); }

private slots:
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
        touch(QStringLiteral("SLang/12.mp3"));
        touch(QStringLiteral("Sound/hao3.mp3"));
        touch(QStringLiteral("Help/index.htm"));
        QCOMPARE(CoursePaths::join(relative), root() + expected);
    }

    void builtNames()
    {
        QCOMPARE(Phrasebook::phraseNumber(QStringLiteral("12"), 7), QStringLiteral("12"));
        QCOMPARE(Phrasebook::phraseNumber(QStringLiteral("   "), 7), QStringLiteral("7"));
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
        const QString path = CoursePaths::lineRecording(3, 5);
        QCOMPARE(path, root() + QStringLiteral("UserData/Lessons/Lesson3/US5.wav"));
        QVERIFY(QFileInfo(root() + QStringLiteral("UserData/Lessons/Lesson3")).isDir());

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
            QCOMPARE(e.message(),
                     QStringLiteral("Cannot create ") + QDir::toNativeSeparators(folder));
        }
        touch(QStringLiteral("UserData"));
        QFile::remove(root() + QStringLiteral("UserData"));
        QDir(root() + QStringLiteral("UserData")).removeRecursively();
        touch(QStringLiteral("UserData"));
        QVERIFY_THROWS_EXCEPTION(AppError, CoursePaths::lineRecording(1, 1));
    }
};

QTEST_GUILESS_MAIN(TestCoursePaths)
#include "tst_coursepaths.moc"
