#include "app/AppError.h"
#include "audio/SoundFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestSoundFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A short rising ramp; steps of 256 survive 8-bit samples unchanged.
    static SoundData ramp(int bits, int channels)
    {
        SoundData data;
        data.sampleRate = 11025;
        data.channels = channels;
        data.pcmBits = bits;
        for (int i = 0; i < 200 * channels; ++i)
            data.samples.push_back(qint16((i % 200 - 100) * 256));
        return data;
    }

private slots:
    void writtenSoundReadsBack_data()
    {
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("fileBits");
        QTest::newRow("8-bit mono, the recording format") << 8 << 1 << 8;
        QTest::newRow("16-bit stereo") << 16 << 2 << 16;
        QTest::newRow("24-bit mono") << 24 << 1 << 24;
        QTest::newRow("bits not set") << 0 << 1 << 16;
    }

    void writtenSoundReadsBack()
    {
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, fileBits);
        const QString file = m_dir.filePath(QStringLiteral("ramp.wav"));
        QVERIFY(writeTestFile(file, QByteArray(5000, 'x'))); // replaced, not patched
        const SoundData written = ramp(bits, channels);
        SoundFile::writeWav(file, written);
        const SoundData read = SoundFile::read(file);
        QCOMPARE(read.sampleRate, written.sampleRate);
        QCOMPARE(read.channels, channels);
        QCOMPARE(read.pcmBits, fileBits);
        QVERIFY(read.samples == written.samples);
    }

    void writeFailureNamesFileAndReason_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("before"); // "folder", "file" or nothing in the place
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("reason");
        QTest::newRow("a folder in the file's place")
            << "taken.wav"
            << "folder" << 1 << "Filename refers to a directory";
        QTest::newRow("missing folder") << "no-such-folder/voice.wav"
                                        << "" << 1 << "No such file or directory";
        QTest::newRow("sound without channels")
            << "kept.wav"
            << "file" << 0 << "the sound has no sample rate or channels";
    }

    void writeFailureNamesFileAndReason()
    {
        QFETCH(QString, name);
        QFETCH(QString, before);
        QFETCH(int, channels);
        QFETCH(QString, reason);
        const QString file = m_dir.filePath(name);
        const QByteArray old("an earlier recording");
        if (before == u"folder")
            QVERIFY(QDir().mkpath(file));
        else if (before == u"file")
            QVERIFY(writeTestFile(file, old));
        SoundData data = ramp(16, 1);
        data.channels = channels;
        try {
            SoundFile::writeWav(file, data);
            QFAIL("written");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("Cannot write %1 (%2)").arg(file, reason));
        }
        // What was in the place is still there.
        QCOMPARE(QFileInfo(file).isDir(), before == u"folder");
        QFile f(file);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                 before == u"file" ? old : QByteArray());
    }
};

QTEST_GUILESS_MAIN(TestSoundFile)
#include "tst_soundfile.moc"
