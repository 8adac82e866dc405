/*
 * Checks that PcmConverter turns raw input in several sample formats, rates and channel counts
 * into 16-bit samples at a chosen rate and channel count, appended to a vector. Every input is fed
 * in two calls split at odd byte offsets, one of them inside a frame, so the converter has to
 * carry unfinished frames from one call to the next. Results are checked for length and for a
 * constant level.
 */
#include "audio/PcmConverter.h"

#include <cmath>
#include <cstring>
#include <QTest>
#include <vector>

namespace {

// Sets only sample format, rate and channel count; every other field keeps QAudioFormat's default.
QAudioFormat formatOf(QAudioFormat::SampleFormat sampleFormat, int rate, int channels)
{
    QAudioFormat format;
    format.setSampleFormat(sampleFormat);
    format.setSampleRate(rate);
    format.setChannelCount(channels);
    return format;
}

// frames of a constant level per channel, in the given format
QByteArray constantInput(const QAudioFormat& format, int frames, const std::vector<float>& levels)
{
    QByteArray bytes;
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < format.channelCount(); ++c) {
            // levels needs at least channelCount entries; extra ones are ignored, so mono input
            // uses only the first.
            const float v = levels[std::size_t(c)];
            switch (format.sampleFormat()) {
            case QAudioFormat::UInt8:
                // Unsigned 8-bit is centred on 128: a level of 0.5 gives byte 192.
                bytes.append(char(quint8(std::lround(v * 128 + 128))));
                break;
            case QAudioFormat::Int16: {
                // A level of 0.5 gives 16384.
                const qint16 s = qint16(std::lround(v * 32768));
                bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
                break;
            }
            case QAudioFormat::Int32: {
                const qint32 s = qint32(std::lround(double(v) * 2147483648.0));
                bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
                break;
            }
            default:
                // Float, and any format not listed, is written as the raw float.
                bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
                break;
            }
        }
    }
    return bytes;
}

} // namespace

class TestPcmConverter : public QObject
{
    Q_OBJECT

private slots:
    void unsignedBytesConvertExactly()
    {
        // Same rate and channel count in and out, so every byte maps to one sample with no
        // resampling or mixing.
        PcmConverter converter(formatOf(QAudioFormat::UInt8, 11025, 1), 11025, 1);
        QByteArray input;
        for (int v = 0; v < 256; ++v)
            input.append(char(v));
        std::vector<qint16> output;
        // Chunks of odd sizes, as a device may deliver them.
        converter.convert(QByteArrayView(input).first(100), output);
        converter.convert(QByteArrayView(input).sliced(100), output);
        QCOMPARE(output.size(), std::size_t(256));
        for (int v = 0; v < 256; ++v)
            QCOMPARE(output[std::size_t(v)], qint16((v - 128) * 256));
    }

    void formatsRatesAndChannels_data()
    {
        QTest::addColumn<int>("sampleFormat");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("toChannels");
        // Stereo levels 0.5 and 0.25 average to 0.375, and 0.375 × 32768 = 12288; mono input has
        // only 0.5, giving 16384, repeated into both channels when widened.
        QTest::addColumn<int>("expectedLevel");
        // Channels average to mono; mono repeats into every channel.
        QTest::newRow("float stereo 48 kHz")
            << int(QAudioFormat::Float) << 48000 << 2 << 1 << 12288;
        QTest::newRow("int16 stereo 44.1 kHz")
            << int(QAudioFormat::Int16) << 44100 << 2 << 1 << 12288;
        // 8 kHz input has to be resampled up to the 11025 Hz target.
        QTest::newRow("int32 mono 8 kHz (up)")
            << int(QAudioFormat::Int32) << 8000 << 1 << 1 << 16384;
        QTest::newRow("int16 mono to stereo")
            << int(QAudioFormat::Int16) << 22050 << 1 << 2 << 16384;
    }

    void formatsRatesAndChannels()
    {
        QFETCH(int, sampleFormat);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(int, toChannels);
        QFETCH(int, expectedLevel);
        const QAudioFormat from =
            formatOf(QAudioFormat::SampleFormat(sampleFormat), rate, channels);
        // Every row targets 11025 Hz, so two seconds of input should give 22050 frames.
        PcmConverter converter(from, 11025, toChannels);
        // Two seconds in, split across a frame boundary.
        const QByteArray input = constantInput(from, rate * 2, {0.5f, 0.25f});
        // One byte past frame 1000, so the first chunk ends mid-frame: for 16-bit stereo, 4 bytes
        // a frame, the cut is at byte 4001.
        const qsizetype cut = from.bytesPerFrame() * 1000 + 1;
        std::vector<qint16> output;
        converter.convert(QByteArrayView(input).first(cut), output);
        converter.convert(QByteArrayView(input).sliced(cut), output);

        // Output is interleaved and must hold whole frames only.
        QCOMPARE(output.size() % std::size_t(toChannels), std::size_t(0));
        const qint64 frames = qint64(output.size()) / toChannels;
        // Up to two frames either way are allowed for the resampler's edges.
        QVERIFY2(std::abs(frames - 2 * 11025) <= 2, qPrintable(QString::number(frames)));
        // A constant input must stay within one step of its level, resampled frames included.
        for (qint16 s : output)
            QVERIFY(std::abs(s - expectedLevel) <= 1);
    }
};

// Runs the slots under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestPcmConverter)
#include "tst_pcmconverter.moc"
