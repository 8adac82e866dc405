/*
 * Tests SoundFile's wav writer and general reader: round trips at several bit depths, write
 * failures that must name the file and reason and leave the place untouched, and a FLAC file whose
 * header overstates its length. All files go into one temporary folder, each slot making its own.
 * The FLAC case writes with libsndfile directly, patches the header bytes in place, then reads
 * back with SoundFile::read.
 */
#include "app/AppError.h"
#include "audio/SoundFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <sndfile.h>

class TestSoundFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // A short rising ramp; steps of 256 survive 8-bit samples unchanged.
    static SoundData ramp(int bits, int channels)
    {
        SoundData data;
        // 200 frames per channel, running from -100 × 256 to 99 × 256.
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
        // With bits left at 0 the writer uses 16-bit samples.
        QTest::newRow("bits not set") << 0 << 1 << 16;
    }

    void writtenSoundReadsBack()
    {
        QFETCH(int, bits);
        QFETCH(int, channels);
        QFETCH(int, fileBits);
        const QString file = m_dir.filePath(QStringLiteral("ramp.wav"));
        // 5000 bytes is more than the new file holds, so a leftover tail would spoil the
        // read-back.
        QVERIFY(writeTestFile(file, QByteArray(5000, 'x'))); // replaced, not patched
        const SoundData written = ramp(bits, channels);
        SoundFile::writeWav(file, written);
        const SoundData read = SoundFile::read(file);
        QCOMPARE(read.sampleRate, written.sampleRate);
        QCOMPARE(read.channels, channels);
        QCOMPARE(read.pcmBits, fileBits);
        // Exact equality at every depth, since the ramp's multiples of 256 survive 8-bit samples.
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
        // The folder is never created, so opening the file fails.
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
        // Zero channels must be refused before the old file in the place is changed, as the checks
        // below show.
        data.channels = channels;
        try {
            SoundFile::writeWav(file, data);
            QFAIL("written");
        } catch (const AppError& e) {
            // The message has the form "Cannot write <path> (<reason>)".
            QCOMPARE(e.message(), QStringLiteral("Cannot write %1 (%2)").arg(file, reason));
        }
        // What was in the place is still there.
        QCOMPARE(QFileInfo(file).isDir(), before == u"folder");
        QFile f(file);
        QCOMPARE(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                 before == u"file" ? old : QByteArray());
    }

    // A FLAC file's header states its length in samples (36 bits). A damaged
    // or hostile one claiming two billion frames decodes what it holds, and
    // the reader sets nothing aside for the rest.
    void headerClaimingMoreThanTheFileHolds()
    {
        const QString file = m_dir.filePath(QStringLiteral("claims.flac"));
        SF_INFO info{};
        info.samplerate = 8000;
        info.channels = 1;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        // sf_open gives null on failure, which the next check catches.
        SNDFILE* sound = sf_open(QFile::encodeName(file).constData(), SFM_WRITE, &info);
        QVERIFY(sound);
        const SoundData source = ramp(16, 1);
        // Mono, so the frame count passed equals the number of samples.
        sf_writef_short(sound, source.samples.data(), sf_count_t(source.samples.size()));
        sf_close(sound);

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // STREAMINFO follows "fLaC" and its block header; the total sample
        // count is the low 36 bits of bytes 21 to 25.
        QVERIFY(bytes.startsWith("fLaC"));
        bytes[21] = char(bytes[21] & 0xF0);
        bytes[22] = char(0x7F);
        bytes[23] = char(0xFF);
        bytes[24] = char(0xFF);
        bytes[25] = char(0x00);
        // Written back over the same bytes, so the file keeps its size and only the count changes.
        f.seek(0);
        f.write(bytes);
        f.close();

        const SoundData read = SoundFile::read(file);
        QCOMPARE(read.channels, 1);
        // No more samples than were really stored.
        QVERIFY(read.samples.size() <= source.samples.size());
        // Capacity stays within 32 samples per byte of the file, far below what the claimed frame
        // count would need.
        QVERIFY2(read.samples.capacity() <= std::size_t(bytes.size()) * 32,
                 qPrintable(QString::number(read.samples.capacity())));
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestSoundFile)
#include "tst_soundfile.moc"
