#include "audio/SoundFile.h"
#include "audio/SoundStream.h"
#include "AudioFixtures.h"

#include <algorithm>
#include <cstdlib>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSoundStream : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static std::vector<qint16> constant(qint64 frames, qint16 value)
    {
        return std::vector<qint16>(std::size_t(frames), value);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(AudioFixtures::writeTone(path("tone.wav"), 700, 11025, AudioFixtures::Kind::Wav16));
        QVERIFY(AudioFixtures::writeTone(path("tone8.wav"), 500, 11025, AudioFixtures::Kind::Wav8));
        QVERIFY(AudioFixtures::writeTone(path("short.mp3"), 600, 22050, AudioFixtures::Kind::Mp3));
        // Longer than a compressed file that is kept in memory: decoded as it is read.
        QVERIFY(AudioFixtures::writeTone(path("long.mp3"), 30000, 44100, AudioFixtures::Kind::Mp3));
        QVERIFY(AudioFixtures::shapeOf(path("long.mp3")).frames > SoundStream::KeptSamples);
    }

    // Reads in the order a learner's clicks ask for them: from the start, a
    // range in the middle, one further back, straight on, one running past
    // the end. Each must hold what decoding the whole file gives there (an
    // MP3 decoder's rounding may differ by a step).
    void readsWhatTheWholeFileHolds_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("tolerance");
        QTest::newRow("16-bit wav") << "tone.wav" << 0;
        QTest::newRow("8-bit wav") << "tone8.wav" << 0;
        QTest::newRow("short mp3") << "short.mp3" << 2;
        QTest::newRow("long mp3") << "long.mp3" << 2;
    }

    void readsWhatTheWholeFileHolds()
    {
        QFETCH(QString, name);
        QFETCH(int, tolerance);
        const SoundData whole = SoundFile::read(path(name));
        SoundStream sound = SoundStream::open(path(name));
        QCOMPARE(sound.sampleRate(), whole.sampleRate);
        QCOMPARE(sound.channels(), whole.channels);
        QCOMPARE(sound.pcmBits(), whole.pcmBits);
        const qint64 frames = whole.frames();
        QCOMPARE(sound.frames(), frames);

        const std::pair<qint64, qint64> reads[] = {
            {0, 3000},
            {frames / 2, 2500},
            {frames / 3, 2000},
            {frames / 3 + 2000, 4000},
            {frames - 700, 5000},
            {frames, 10},
        };
        for (const auto& [frame, count] : reads) {
            std::vector<qint16> out(std::size_t(count * sound.channels()), 12345);
            const qint64 got = sound.read(frame, out.data(), count);
            QCOMPARE(got, std::min(count, frames - frame));
            for (qint64 i = 0; i < got * sound.channels(); ++i) {
                const int expected = whole.samples[std::size_t(frame * whole.channels + i)];
                if (std::abs(out[std::size_t(i)] - expected) > tolerance)
                    QFAIL(qPrintable(QStringLiteral("sample %1 of the read at frame %2: %3, not %4")
                                         .arg(i)
                                         .arg(frame)
                                         .arg(out[std::size_t(i)])
                                         .arg(expected)));
            }
        }
    }

    // Recordings go in where they were made, also into one another, and a
    // save may replace the very file the sound is read from, more than once.
    void recordingsAreSavedWhereTheyWereMade()
    {
        const QString file = path("voice.wav");
        QVERIFY(QFile::copy(path("tone.wav"), file));
        const SoundData original = SoundFile::read(file);
        SoundStream sound = SoundStream::open(file);

        sound.insert(2000, constant(1000, 1000));
        sound.writeWav(file);
        sound.insert(0, constant(300, -2000));
        sound.insert(2300 + 400, constant(200, 3000)); // inside the first recording
        sound.insert(sound.frames(), constant(100, 4000));
        sound.insert(sound.frames() + 50, constant(7, 5)); // past the end: at the end
        sound.writeWav(file);

        std::vector<qint16> expected = constant(300, -2000);
        expected.insert(expected.end(), original.samples.begin(), original.samples.begin() + 2000);
        std::vector<qint16> first = constant(1000, 1000);
        first.insert(first.begin() + 400, 200, 3000);
        expected.insert(expected.end(), first.begin(), first.end());
        expected.insert(expected.end(), original.samples.begin() + 2000, original.samples.end());
        expected.insert(expected.end(), 100, 4000);
        expected.insert(expected.end(), 7, 5);

        const SoundData saved = SoundFile::read(file);
        QCOMPARE(saved.pcmBits, 16);
        QCOMPARE(saved.sampleRate, original.sampleRate);
        QCOMPARE(saved.samples, expected);
        QCOMPARE(sound.frames(), qint64(expected.size()));
        std::vector<qint16> read(expected.size());
        QCOMPARE(sound.read(0, read.data(), sound.frames()), sound.frames());
        QCOMPARE(read, expected);
    }
};

QTEST_GUILESS_MAIN(TestSoundStream)
#include "tst_soundstream.moc"
