/*
 * Exercises MediaPlayer on tone files written once into a temporary folder: opening, failed opens,
 * commands with nothing open, whole and range playback, pause and resume, stop, and memory use on
 * a long file. Each slot builds its own player. The folder and the KeepOutputAwake object outlive
 * every slot; the object is made in initTestCase and released in cleanupTestCase. Lengths are
 * checked against the fixtures' decoded frame counts, not against the durations asked of the
 * writer.
 */
#include "ProcessFigures.h"
#include "app/AppError.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using Mode = MediaPlayer::PlayerMode;

class TestMediaPlayer : public QObject
{
    Q_OBJECT

private:
    // Holds every fixture for the whole run; with QTemporaryDir's default it is deleted with its
    // contents when the test object goes.
    QTemporaryDir m_dir;
    // Created only after all fixtures are written, and reset in cleanupTestCase, so it exists for
    // every test slot.
    std::unique_ptr<KeepOutputAwake> m_awake;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // The length the file has in milliseconds, from its decoded frames.
    qint64 expectedLength(const QString& name) const
    {
        const AudioFixtures::Shape shape = AudioFixtures::shapeOf(path(name));
        // Integer division truncates, so a file of 7717 frames at 11025 Hz gives 699 ms, not 700.
        return shape.frames * 1000 / shape.sampleRate;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(AudioFixtures::writeTone(path("tone.mp3"), 600, 22050, AudioFixtures::Kind::Mp3));
        QVERIFY(AudioFixtures::writeTone(path("tone.wav"), 700, 11025, AudioFixtures::Kind::Wav16));
        QVERIFY(AudioFixtures::writeTone(path("tone8.wav"), 500, 11025, AudioFixtures::Kind::Wav8));
        // A file named as an mp3 whose 1120 bytes are text, for the failed-open test.
        QFile junk(path("notes.mp3"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray("These are notes, not sound.\n").repeated(40));
        junk.close();
        m_awake = std::make_unique<KeepOutputAwake>();
    }

    void cleanupTestCase() { m_awake.reset(); }

    void openTakesLengthFromFrames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("mp3") << "tone.mp3";
        QTest::newRow("16-bit wav") << "tone.wav";
        QTest::newRow("8-bit wav") << "tone8.wav";
    }

    void openTakesLengthFromFrames()
    {
        QFETCH(QString, name);
        MediaPlayer player;
        player.setFileName(path(name));
        // Open with no argument uses the name given by setFileName; a fresh open is stopped at
        // position 0.
        player.Open();
        QCOMPARE(player.Mode(), Mode::Stopped);
        QCOMPARE(player.Position(), 0);
        QCOMPARE(player.Length(), expectedLength(name));
        // Guards against a tiny or zero length, which would let the comparison above pass
        // trivially; every fixture here is at least 500 ms.
        QVERIFY(player.Length() > 400);
        player.Close();
        QCOMPARE(player.Mode(), Mode::NotOpen);
    }

    void openFailsWithDeviceText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "absent.mp3";
        QTest::newRow("not sound") << "notes.mp3";
    }

    void openFailsWithDeviceText()
    {
        QFETCH(QString, name);
        MediaPlayer player;
        // A good file is open first, so the last check shows a failed Open does not leave the
        // earlier file in use.
        player.Open(path("tone.wav"));
        try {
            player.Open(path(name));
            QFAIL("opened");
        } catch (const AppError& e) {
            // The wording is not pinned, only required to be there.
            QVERIFY(!e.message().isEmpty());
        }
        // The earlier file was closed first.
        QCOMPARE(player.Mode(), Mode::NotOpen);
    }

    void commandsNeedAnOpenDevice()
    {
        MediaPlayer player;
        // True only if the command throws AppError with exactly this text; returning normally, or
        // another message, gives false, and any other exception type escapes the test.
        const auto expectNoDevice = [](auto command) {
            try {
                command();
                return false;
            } catch (const AppError& e) {
                return e.message() == QStringLiteral("No MCI device open");
            }
        };
        QVERIFY(expectNoDevice([&] { player.Play(); }));
        QVERIFY(expectNoDevice([&] { player.StartRecording(); }));
        QVERIFY(expectNoDevice([&] { player.Stop(); }));
        QVERIFY(expectNoDevice([&] { player.Pause(); }));
        QVERIFY(expectNoDevice([&] { player.Save(); }));
        QVERIFY(expectNoDevice([&] { player.Length(); }));
        // Position and Close are the exceptions: with nothing open, Position gives 0 and Close
        // does not throw.
        QCOMPARE(player.Position(), 0);
        player.Close();
    }

    void wholePlayEndsAtLength()
    {
        MediaPlayer player;
        player.Open(path("tone.mp3"));
        player.Play();
        QCOMPARE(player.Mode(), Mode::Playing);
        // Play must already have handed frames to the output when it returns, so this check needs
        // no wait.
        QVERIFY(player.framesDelivered() > 0);
        QVERIFY(player.Position() < player.Length());
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), Mode::Stopped, 5000);
        // A natural end lands exactly on Length, not a buffer short of it.
        QCOMPARE(player.Position(), player.Length());
        // At the end, Play has nothing left to play.
        player.Play();
        QCOMPARE(player.Mode(), Mode::Stopped);
        QCOMPARE(player.Position(), player.Length());
    }

    void rangePlayStopsAtItsEnd()
    {
        MediaPlayer player;
        player.Open(path("tone.wav"));
        // Positions are milliseconds: this Play covers 150 to 333 of the 700 ms file.
        player.setStartPos(150);
        player.setEndPos(333);
        player.Play();
        QCOMPARE(player.Mode(), Mode::Playing);
        QVERIFY(player.Position() >= 150);
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), Mode::Stopped, 5000);
        QCOMPARE(player.Position(), 333);
        // Reading again after 100 ms shows playback really halted at the end point.
        QTest::qWait(100);
        QCOMPARE(player.Position(), 333);

        // The range was for that Play only: the next one runs on to the end.
        player.Play();
        // No start is given, so this Play begins where the range stopped.
        QVERIFY(player.Position() >= 333);
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), Mode::Stopped, 5000);
        QCOMPARE(player.Position(), player.Length());
    }

    void rangeBeyondTheEndHasNoEffect()
    {
        MediaPlayer player;
        player.Open(path("tone.wav"));
        player.setStartPos(100);
        // An end 1 ms past Length makes the range invalid: Play does nothing and the position
        // stays at 0.
        player.setEndPos(player.Length() + 1);
        player.Play();
        QCOMPARE(player.Mode(), Mode::Stopped);
        QCOMPARE(player.Position(), 0);
        // Forgotten all the same.
        player.Play();
        QCOMPARE(player.Mode(), Mode::Playing);
        player.Stop();
    }

    void pauseTwiceResumesWhereItStopped()
    {
        MediaPlayer player;
        player.Open(path("tone.wav"));
        // Pausing a stopped player neither throws nor changes the mode.
        player.Pause(); // stopped: nothing happens
        QCOMPARE(player.Mode(), Mode::Stopped);

        player.Play();
        // At least 100 ms played, so the pause falls inside the file.
        QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 100, 5000);
        player.Pause();
        QCOMPARE(player.Mode(), Mode::Paused);
        const qint64 paused = player.Position();
        QVERIFY(paused < player.Length());
        QTest::qWait(300);
        QCOMPARE(player.Position(), paused);

        player.Pause();
        QCOMPARE(player.Mode(), Mode::Playing);
        qint64 last = player.Position();
        QVERIFY(last >= paused);
        // Resume within 100 ms of the pause point, rather than jumping ahead.
        QVERIFY2(last < paused + 100, "resumed ahead of the pause");
        // The position never goes back on the way to the end.
        bool backwards = false;
        // Called over and over by the retry macro; each call notes whether the position fell below
        // the previous reading and is true once playback has left Playing.
        const auto ended = [&] {
            const qint64 now = player.Position();
            backwards = backwards || now < last;
            last = now;
            return player.Mode() != Mode::Playing;
        };
        QTRY_VERIFY_WITH_TIMEOUT(ended(), 5000);
        QVERIFY(!backwards);
        QCOMPARE(player.Mode(), Mode::Stopped);
        QCOMPARE(player.Position(), player.Length());
    }

    // Ten minutes of 44.1 kHz stereo (106 MB of samples) play in the memory
    // of a few blocks, and a range near the end still stops on its end.
    void longFilePlaysInLittleMemory()
    {
        const QString file = path("long.wav");
        QVERIFY(AudioFixtures::writeLongWav(file, 600));
        // Resident memory in kB before the player exists, so the growth measured later is the
        // player's.
        const qint64 before = processStatusKb("VmRSS");
        QVERIFY(before > 0);
        MediaPlayer player;
        player.Open(file);
        QCOMPARE(player.Length(), 600000);
        // A first Play from the start, then a range Play issued while this one is still running.
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 200, 5000);
        // A 300 ms range ending one second before the 600000 ms end.
        player.setStartPos(598700);
        player.setEndPos(599000);
        player.Play();
        QVERIFY(player.Position() >= 598700);
        QTRY_COMPARE_WITH_TIMEOUT(player.Mode(), Mode::Stopped, 5000);
        QCOMPARE(player.Position(), 599000);
        const qint64 grownKb = processStatusKb("VmRSS") - before;
        // 16 MB is a small fraction of the file's decoded size.
        QVERIFY2(grownKb < 16 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grownKb)));
        player.Close();
        // Removed at once so the large file does not stay in the shared folder for later slots.
        QFile::remove(file);
    }

    void stopKeepsThePosition()
    {
        MediaPlayer player;
        player.Open(path("tone.wav"));
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(player.Position() >= 100, 5000);
        // Stop halts without rewinding, unlike a natural end.
        player.Stop();
        QCOMPARE(player.Mode(), Mode::Stopped);
        const qint64 stopped = player.Position();
        QVERIFY(stopped < player.Length());
        QTest::qWait(100);
        QCOMPARE(player.Position(), stopped);
        // Play without a range goes on from there.
        player.Play();
        QVERIFY(player.Position() >= stopped);
        QTRY_COMPARE_WITH_TIMEOUT(player.Position(), player.Length(), 5000);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestMediaPlayer)
#include "tst_mediaplayer.moc"
