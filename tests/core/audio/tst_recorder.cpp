/*
 * Tests the recording and playing helpers built on MediaPlayer, with RecordingDialogs collecting
 * the message boxes they show. Failures are expected as fixed texts in boxes, not exceptions,
 * except for IsPlayEnd. The same executable also serves as a child process: main checks for
 * --without-server and, if present, runs runWithoutServer instead of the slots. withoutAudioServer
 * starts that child with PULSE_SERVER pointing at a socket that does not exist and compares the
 * lines it prints.
 */
#include "app/AppPath.h"
#include "audio/FeedbackSound.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "audio/SoundFile.h"
#include "AudioFixtures.h"
#include "RecordingDialogs.h"

#include <algorithm>
#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using Mode = MediaPlayer::PlayerMode;

namespace {

// Compared verbatim, wording included.
const QString InitFailed = QStringLiteral("Media device initializa failed!");
const QString StopFailed = QStringLiteral("Error while stop player!");
const QString SaveFailed = QStringLiteral("Error while save file!");

// Run in a child process whose sound server does not exist: every request
// must end in its fixed message, without a crash and without waiting. Prints
// the messages, one a line, for the parent to check.
int runWithoutServer(const QString& folder)
{
    // Exit code 2 marks a fixture failure; the parent accepts only 0.
    if (!AudioFixtures::writeTone(folder + "/tone.wav", 200, 11025, AudioFixtures::Kind::Wav16))
        return 2;
    QDir().mkpath(folder + "/Sound");
    // Gives the app folder set below a Sound/hao3.mp3, holding a wav's bytes under an mp3 name,
    // for the PlaySpell call.
    QFile::copy(folder + "/tone.wav", folder + "/Sound/hao3.mp3");
    setAppPath(folder);

    RecordingDialogs dialogs;
    MediaPlayer player;
    PlayFile(player, folder + "/tone.wav");
    RecordToFile(player, folder + "/voice.wav");
    StopRecording(player);
    PlaySpell(player, QStringLiteral("hǎo"));
    StopPlaying(player);
    FeedbackSound::play(folder + "/tone.wav");
    // Processes events for 200 ms so boxes raised during that time are collected before printing.
    QTest::qWait(200);
    for (const RecordingDialogs::Box& box : dialogs.boxes)
        std::printf("%s|%s\n", qPrintable(box.caption), qPrintable(box.text));
    return 0;
}

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KeepOutputAwake> m_awake;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // An unreadable file gives an empty array, which matches no expected header.
    static QByteArray fileBytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(AudioFixtures::writeTone(path("tone.mp3"), 500, 22050, AudioFixtures::Kind::Mp3));
        m_awake = std::make_unique<KeepOutputAwake>();
    }

    void cleanupTestCase() { m_awake.reset(); }

    void waveHeaderBytes_data()
    {
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("rate");
        QTest::addColumn<QByteArray>("expected");
        // Spaces between the fields of the header, which fromHex skips.
        QTest::newRow("recording format")
            << 1 << 8 << 11025
            << QByteArray::fromHex("52494646 24000000 57415645 666d7420 10000000 0100 0100 "
                                   "112b0000 112b0000 0100 0800 64617461 00000000");
        QTest::newRow("stereo 16 bit")
            << 2 << 16 << 44100
            << QByteArray::fromHex("52494646 24000000 57415645 666d7420 10000000 0100 0200 "
                                   "44ac0000 10b10200 0400 1000 64617461 00000000");
    }

    void waveHeaderBytes()
    {
        QFETCH(int, channels);
        QFETCH(int, bits);
        QFETCH(int, rate);
        QFETCH(QByteArray, expected);
        const QString file = path("header.wav");
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old 100 bytes are longer than the header, so the compare passes only if the file
        // ends up holding just the header.
        old.write(QByteArray(100, 'x')); // replaced, not overwritten in place
        old.close();
        // Arguments are channels, bits per sample, rate, then the path.
        WriteWaveHeader(channels, bits, rate, file);
        QCOMPARE(fileBytes(file), expected);
    }

    void recordingIsSavedWithItsSizes()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        const QString file = path("voice.wav");
        RecordToFile(player, file);
        QCOMPARE(player.Mode(), Mode::Recording);
        // A second of input, however long the server takes to deliver it.
        QTRY_VERIFY_WITH_TIMEOUT(player.Length() >= 1000, 10000);
        const qint64 heardMs = player.Length();
        StopRecording(player);
        QCOMPARE(dialogs.texts(), QStringList());
        // StopRecording saves and closes, leaving NotOpen and no box.
        QCOMPARE(player.Mode(), Mode::NotOpen);

        const AudioFixtures::WavChunks wav = AudioFixtures::readWav(file);
        QVERIFY(wav.valid);
        QCOMPARE(wav.formatTag, 1);
        QCOMPARE(wav.channels, 1);
        // Mono 8-bit at 11025 Hz makes 11025 bytes a second and one byte a block.
        QCOMPARE(wav.samplesPerSec, 11025u);
        QCOMPARE(wav.bytesPerSec, 11025u);
        QCOMPARE(wav.blockAlign, 1);
        QCOMPARE(wav.bitsPerSample, 8);
        // An odd-sized chunk is followed by a pad byte.
        QCOMPARE(wav.dataBytesInFile, qint64(wav.dataSize + (wav.dataSize & 1)));
        // The RIFF size counts everything after its own 8-byte start.
        QCOMPARE(qint64(wav.riffSize), QFileInfo(file).size() - 8);
        // Everything heard while recording is in the file: the null source's
        // silence, one byte a frame.
        QVERIFY2(qint64(wav.dataSize) >= heardMs * 11025 / 1000,
                 qPrintable(QStringLiteral("%1 bytes, %2 ms").arg(wav.dataSize).arg(heardMs)));
        const SoundData sound = SoundFile::read(file);
        // One byte a frame in 8-bit mono, so the frame count equals the data size.
        QCOMPARE(sound.frames(), qint64(wav.dataSize));
        QVERIFY(std::all_of(sound.samples.cbegin(), sound.samples.cend(),
                            [](qint16 s) { return s == 0; }));
    }

    void stopRightAwaySavesAnAlmostEmptyFile()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        const QString file = path("short.wav");
        RecordToFile(player, file);
        StopRecording(player);
        QCOMPARE(dialogs.texts(), QStringList());
        const AudioFixtures::WavChunks wav = AudioFixtures::readWav(file);
        QVERIFY(wav.valid);
        QCOMPARE(wav.bitsPerSample, 8);
        QCOMPARE(wav.dataBytesInFile, qint64(wav.dataSize + (wav.dataSize & 1)));
        // 1103 bytes is about a tenth of a second at this rate.
        QVERIFY(wav.dataSize < 1103);
    }

    void aRecordingThatCannotBeWrittenIsReported()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        const QString file = path("gone.wav");
        RecordToFile(player, file);
        QTest::qWait(100);
        // The file's place is taken by a folder: the save cannot write it.
        QVERIFY(QFile::remove(file));
        // The remove succeeding shows RecordToFile had already created the file.
        QVERIFY(QDir().mkdir(file));
        StopRecording(player);
        // A single box, with the fixed save text.
        QCOMPARE(dialogs.texts(), QStringList({"Error while save file!"}));
        QDir(file).removeRecursively();
        player.Close();
    }

    void fileOfNoSamplesIsAtItsEnd()
    {
        MediaPlayer player;
        const QString file = path("empty.wav");
        // A header with no data, giving a file of zero length.
        WriteWaveHeader(1, 8, 11025, file);
        player.Open(file);
        QCOMPARE(player.Length(), 0);
        // A zero-length file is at its end before playing, and Play leaves it Stopped.
        QVERIFY(IsPlayEnd(player));
        player.Play();
        QCOMPARE(player.Mode(), Mode::Stopped);
    }

    // Another sound asked for while recording: the take is saved first.
    void recordingCutOffIsSaved()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        // recordingSaved carries the saved path as its first argument.
        QSignalSpy saved(&player, &MediaPlayer::recordingSaved);
        const QString file = path("cut.wav");
        RecordToFile(player, file);
        QTRY_VERIFY_WITH_TIMEOUT(player.Length() > 200, 5000);
        PlayFile(player, path("tone.mp3"));
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved[0][0].toString(), file);
        // More than the 44-byte header plus a tenth of a second, 1102 bytes.
        QVERIFY(QFileInfo(file).size() > 44 + 11025 / 10);
        QCOMPARE(player.Mode(), Mode::Playing);
        StopPlaying(player);
    }

    void playFileToItsEnd()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        PlayFile(player, path("tone.mp3"));
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(player.Mode(), Mode::Playing);
        QVERIFY(!IsPlayEnd(player));
        QTRY_VERIFY_WITH_TIMEOUT(IsPlayEnd(player), 5000);
        QCOMPARE(player.Position(), player.Length());
        // The mp3 tone was written as 500 ms.
        QCOMPARE(player.Length(), 500);
        StopPlaying(player);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(player.Mode(), Mode::NotOpen);
    }

    void failuresShowFixedMessages()
    {
        RecordingDialogs dialogs;
        MediaPlayer player;
        // Four failures in call order: two opens, then a stop and a save with nothing open.
        PlayFile(player, path("absent.mp3"));
        RecordToFile(player, path("no-such-folder/voice.wav"));
        StopPlaying(player);
        StopRecording(player);
        QCOMPARE(dialogs.texts(), (QStringList{InitFailed, InitFailed, StopFailed, SaveFailed}));
        for (const RecordingDialogs::Box& box : dialogs.boxes) {
            QCOMPARE(box.caption, QStringLiteral("Error"));
            // Every box uses the Error caption and the error icon.
            QCOMPARE(box.icon, DialogService::Icon::Error);
        }
        // IsPlayEnd with nothing open throws instead of showing a box.
        QVERIFY_THROWS_EXCEPTION(AppError, IsPlayEnd(player));
    }

    void withoutAudioServer()
    {
        QTemporaryDir folder;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // PulseAudio clients take their server address from PULSE_SERVER; this socket path lies in
        // an empty temporary folder, so no server answers.
        env.insert(QStringLiteral("PULSE_SERVER"),
                   QStringLiteral("unix:") + folder.filePath("no-server"));
        child.setProcessEnvironment(env);
        // Re-runs this very binary in its child mode, with the folder as the second argument.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--without-server"), folder.path()});
        // A hang or a long wait in the child fails here after 20 s.
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QStringList lines =
            QString::fromUtf8(child.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines,
                 (QStringList{"Error|" + InitFailed, "Error|" + InitFailed, "Error|" + SaveFailed,
                              "Error|" + InitFailed, "Error|" + StopFailed}));
    }
};

int main(int argc, char** argv)
{
    // Checked before QTest sees the arguments, so the child mode never runs the slots.
    if (argc == 3 && qstrcmp(argv[1], "--without-server") == 0) {
        QCoreApplication app(argc, argv);
        return runWithoutServer(QString::fromLocal8Bit(argv[2]));
    }
    QCoreApplication app(argc, argv);
    TestRecorder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recorder.moc"
