/*
 * Builds the Debian package of this build folder with CPack, then lists it and unpacks it with
 * dpkg-deb into a temporary folder for the slots to inspect. run starts each tool with its output
 * merged, under a time limit. initTestCase must succeed first: it fills m_deb, m_files and m_root,
 * which every other slot reads, and it skips the whole test when the course is not built. The
 * slots then check the listed files, the control fields, the desktop validators' verdicts and the
 * unpacked layout opened as an installed program.
 */
#include "app/AppPath.h"
#include "app/CourseSession.h"
#include "content/ContentDatabase.h"
#include "content/Statements.h"
#include "mysentences/MySentenceCategories.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The application id names the desktop entry, the metainfo and the icon files.
const QString kId = QStringLiteral(VELMORA_APP_ID);

// code stays -1 unless the process exited normally.
struct Run
{
    int code = -1;
    QString out;
};

// Waits at most seconds, 120 by default.
Run run(const QString& program, const QStringList& args, int seconds = 120)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    Run r;
    // On a timeout the process is killed and waited for, so none is left running. code stays -1
    // and out says it did not finish.
    if (!p.waitForFinished(seconds * 1000)) {
        p.kill();
        p.waitForFinished();
        r.out = program + QStringLiteral(" did not finish");
        return r;
    }
    // A crash also gives -1, so callers that require code 0 fail on it.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAll());
    return r;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives empty bytes, so comparisons against it fail instead of
    // throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Width and height from a PNG file's header.
QSize pngSize(const QString& path)
{
    const QByteArray b = fileBytes(path);
    // Fewer than 24 bytes, or no PNG signature, give an empty QSize. The IHDR width and height are
    // big-endian at offsets 16 and 20, after the 8-byte signature and the chunk's length and type.
    if (b.size() < 24 || !b.startsWith("\x89PNG"))
        return {};
    // Bytes 00 00 01 00 give 256.
    const auto be32 = [&](int at) {
        return (uchar(b[at]) << 24) | (uchar(b[at + 1]) << 16) | (uchar(b[at + 2]) << 8) |
               uchar(b[at + 3]);
    };
    return {int(be32(16)), int(be32(20))};
}

} // namespace

// The Debian package of this build folder, made with CPack as a developer
// makes it: the files it holds and leaves out, what it depends on, its menu
// entry and metainfo as the desktop's own validators judge them, and the
// installed layout at work (the files unpacked, the course found from the
// program's bin folder, a learner's sentence saved in their own folder).
class TestPackage : public QObject
{
    Q_OBJECT

private:
    // The folder holds out/, root/ and home/, and is removed with the test object.
    QTemporaryDir m_work;
    QString m_deb;
    QString m_root; // the package unpacked
    // Paths of the files in the package, without the leading "./"; folders are left out.
    QStringList m_files;

    // Reads one field of the package's control data and trims the newline.
    QString control(const QString& field) const
    {
        return run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), m_deb, field}).out.trimmed();
    }

private slots:
    void initTestCase()
    {
        // QSKIP in initTestCase skips every slot of the test.
        if (!QFileInfo::exists(QStringLiteral(VELMORA_BIN_DIR "/China.bin")))
            QSKIP("the course is not built in this build folder");
        const Run cpack =
            run(QStringLiteral("cpack"),
                {QStringLiteral("--config"), QStringLiteral(VELMORA_BUILD_DIR "/CPackConfig.cmake"),
                 QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                 m_work.filePath(QStringLiteral("out"))},
                500);
        // CPack may take a while, so it gets 500 seconds; its output is shown on failure.
        QVERIFY2(cpack.code == 0, qPrintable(cpack.out));
        const QStringList debs = QDir(m_work.filePath(QStringLiteral("out")))
                                     .entryList({QStringLiteral("velmora_*.deb")}, QDir::Files);
        // Exactly one velmora_*.deb must come out.
        QCOMPARE(debs.size(), 1);
        m_deb = m_work.filePath(QStringLiteral("out/") + debs.front());
        qInfo("%s: %lld bytes", qPrintable(debs.front()), QFileInfo(m_deb).size());

        const Run list = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-c"), m_deb});
        QVERIFY2(list.code == 0, qPrintable(list.out));
        for (const QString& line : list.out.split(u'\n', Qt::SkipEmptyParts)) {
            // mode owner size date time ./path
            QString path = line.section(u' ', -1);
            path.remove(QRegularExpression(QStringLiteral("^\\./")));
            // Folders end with '/' in the listing, and the bare "./" becomes empty, so both are
            // skipped.
            if (!path.isEmpty() && !path.endsWith(u'/'))
                m_files.append(path);
        }
        m_root = m_work.filePath(QStringLiteral("root"));
        const Run unpack = run(QStringLiteral("dpkg-deb"), {QStringLiteral("-x"), m_deb, m_root});
        QVERIFY2(unpack.code == 0, qPrintable(unpack.out));
    }

    void holdsTheProgramTheCourseAndTheMenuEntry_data()
    {
        QTest::addColumn<QString>("path");
        const QString course = QStringLiteral("usr/share/velmora/");
        for (const QString& file :
             {QStringLiteral("usr/bin/velmora"), course + QStringLiteral("China.bin"),
              course + QStringLiteral("Config.ini"), course + QStringLiteral("Help/index.htm"),
              course + QStringLiteral("Right.wav"), course + QStringLiteral("Wrong.wav"),
              course + QStringLiteral("Images/splash.jpg"),
              QStringLiteral("usr/share/applications/") + kId + QStringLiteral(".desktop"),
              QStringLiteral("usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml"),
              QStringLiteral("usr/share/icons/hicolor/scalable/apps/") + kId +
                  QStringLiteral(".svg")})
            QTest::newRow(qPrintable(file)) << file;
        // Folders of media: one file at least.
        for (const char* folder : {"Lessons/", "Slang/", "Sound/", "Words/", "Pages/"})
            QTest::newRow(folder) << course + QLatin1String(folder);
    }

    void holdsTheProgramTheCourseAndTheMenuEntry()
    {
        QFETCH(QString, path);
        const bool found = path.endsWith(u'/')
                               ? std::any_of(m_files.begin(), m_files.end(),
                                             [&](const QString& f) { return f.startsWith(path); })
                               : m_files.contains(path);
        QVERIFY2(found, qPrintable(path));
    }

    void leavesOutWhatIsNotTheCourse()
    {
        for (const QString& f : std::as_const(m_files)) {
            QVERIFY2(f.startsWith(QStringLiteral("usr/")), qPrintable(f));
            QVERIFY2(!f.contains(QStringLiteral("/.")), qPrintable(f)); // the builder's files
            // No learner data of any letter case may be packaged.
            QVERIFY2(!f.contains(QStringLiteral("UserData"), Qt::CaseInsensitive), qPrintable(f));
            // The learner's database belongs in their own folder, never in the package.
            QVERIFY2(!f.contains(ContentDatabase::learnerFileName()), qPrintable(f));
            QVERIFY2(!f.contains(QStringLiteral("coursebuild")), qPrintable(f));
            // Only the program itself may end in /velmora.
            QVERIFY2(f == QStringLiteral("usr/bin/velmora") ||
                         !f.endsWith(QStringLiteral("/velmora")),
                     qPrintable(f));
        }
        // The build folder's saved sentences stay in the build folder.
        Connection db;
        // The packaged course is opened from the unpacked copy, not from the build folder.
        db.open(m_root + QStringLiteral("/usr/share/velmora/China.bin"),
                ContentDatabase::password());
        QCOMPARE(MySentenceCategories::names(db), QStringList());
    }

    void declaresWhatItNeeds()
    {
        QCOMPARE(control(QStringLiteral("Package")), QStringLiteral("velmora"));
        // The package version has to be the build's version.
        QCOMPARE(control(QStringLiteral("Version")), QStringLiteral(VELMORA_VERSION));
        const QString depends = control(QStringLiteral("Depends"));
        qInfo("Depends: %s", qPrintable(depends));
        // Each dependency only has to appear somewhere in the Depends line.
        for (const char* package : {"libqt6widgets6", "libqt6multimedia6", "libsqlcipher0",
                                    "libsndfile1", "fonts-noto-cjk"})
            QVERIFY2(depends.contains(QLatin1String(package)), package);
    }

    void theMenuEntryAndMetainfoValidate()
    {
        const QString desktop =
            m_root + QStringLiteral("/usr/share/applications/") + kId + QStringLiteral(".desktop");
        const Run entry = run(QStringLiteral("desktop-file-validate"), {desktop});
        // Both a zero exit and no output are required, so any warning printed fails too.
        QVERIFY2(entry.code == 0 && entry.out.trimmed().isEmpty(), qPrintable(entry.out));
        const QString text = QString::fromUtf8(fileBytes(desktop));
        // The newlines around each entry make it match a whole line.
        QVERIFY(text.contains(QStringLiteral("\nExec=velmora\n")));
        QVERIFY(text.contains(QStringLiteral("\nIcon=") + kId + u'\n'));
        QVERIFY(text.contains(QStringLiteral("\nCategories=Education;Languages;\n")));

        const QString metainfo =
            m_root + QStringLiteral("/usr/share/metainfo/") + kId + QStringLiteral(".metainfo.xml");
        const Run info = run(QStringLiteral("appstreamcli"),
                             {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
        // Only the exit code decides here, and --no-net keeps the check offline.
        QVERIFY2(info.code == 0, qPrintable(info.out));
        // The newest release it announces is this one.
        QVERIFY(QString::fromUtf8(fileBytes(metainfo))
                    .contains(QStringLiteral("<release version=\"" VELMORA_VERSION "\"")));

        // The icon in the sizes a menu asks for, where the theme looks.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const QString png = m_root +
                                QStringLiteral("/usr/share/icons/hicolor/%1x%1/apps/").arg(size) +
                                kId + QStringLiteral(".png");
            // A missing file or a non-PNG gives an empty size and fails the comparison.
            QCOMPARE(pngSize(png), QSize(size, size));
        }
    }

    // The unpacked program's bin folder leads to the unpacked course; a
    // learner's sentence goes to their own folder and the course file stays
    // as packaged.
    void theInstalledLayoutOpens()
    {
        const QString course = m_root + QStringLiteral("/usr/share/velmora/China.bin");
        const QByteArray packaged = fileBytes(course);
        const QString home = m_work.filePath(QStringLiteral("home"));
        // The roots are resolved from the unpacked bin folder, with home as the learner's home.
        const AppRoots roots =
            AppRoots::resolve(m_root + QStringLiteral("/usr/bin"), QString(), QString(), home);
        // The course is found beside bin, under share/velmora.
        QCOMPARE(roots.course, m_root + QStringLiteral("/usr/share/velmora/"));
        QCOMPARE(roots.learner, home + QStringLiteral("/.local/share/velmora/"));
        // The roots are set before the session below opens.
        setAppRoots(roots);
        {
            // The block ends the session before the files are checked.
            CourseSession session;
            session.open();
            QVERIFY(session.TblLessonDef().recordCount() > 0);
            // Saving a sentence under the category "Mine" must land in the learner's file.
            session.Conn().exec(Sql::insertMySentence(
                QStringLiteral("Mine"), QString(), QStringLiteral("你好"), QString(), QString()));
            QCOMPARE(MySentenceCategories::names(session.Conn()), QStringList({"Mine"}));
        }
        // The learner's file is created in their own folder.
        QVERIFY(QFileInfo::exists(roots.learner + ContentDatabase::learnerFileName()));
        // The course file stays byte for byte as it was packaged.
        QCOMPARE(fileBytes(course), packaged);
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
