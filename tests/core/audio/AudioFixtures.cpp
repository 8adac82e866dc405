/*
 * Makes and inspects sound files for the audio tests. writeTone and writeLongWav write sine tones
 * through libsndfile, and shapeOf decodes a whole file to count its frames. readWav walks a WAV's
 * RIFF chunks by hand to report its header fields. KeepOutputAwake opens a Qt audio sink on the
 * default output and feeds it zeros until it is destroyed.
 */
#include "AudioFixtures.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>
#include <sndfile.h>
#include <vector>

namespace AudioFixtures {

bool writeTone(const QString& path, int ms, int sampleRate, Kind kind)
{
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    switch (kind) {
    case Kind::Mp3:
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        break;
    case Kind::Wav8:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_U8;
        break;
    case Kind::Wav16:
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        break;
    }
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // The frame count is rate times length, worked in 64 bits, so 22050 Hz for 800 ms gives 17640
    // frames. Each sample is a 440 Hz sine at amplitude 8000, which libsndfile converts to the
    // file's sample format.
    const qint64 frames = qint64(sampleRate) * ms / 1000;
    std::vector<short> samples(static_cast<std::size_t>(frames));
    for (qint64 i = 0; i < frames; ++i)
        samples[std::size_t(i)] =
            short(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / sampleRate));
    const bool ok = sf_writef_short(file, samples.data(), frames) == frames;
    return sf_close(file) == 0 && ok;
}

bool writeLongWav(const QString& path, int seconds)
{
    constexpr int rate = 44100;
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 2;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    // One second of both tones; whole periods of each, so it repeats seamlessly.
    std::vector<short> second(std::size_t(2 * rate));
    // Samples are interleaved, left at 220 Hz and right at 330 Hz. The same one-second buffer is
    // written once per second asked, and writing stops at the first short write.
    for (int i = 0; i < rate; ++i) {
        const double t = double(i) / rate;
        second[std::size_t(2 * i)] = short(6000 * std::sin(2 * std::numbers::pi * 220 * t));
        second[std::size_t(2 * i + 1)] = short(6000 * std::sin(2 * std::numbers::pi * 330 * t));
    }
    bool ok = true;
    for (int s = 0; s < seconds && ok; ++s)
        ok = sf_writef_short(file, second.data(), rate) == rate;
    return sf_close(file) == 0 && ok;
}

Shape shapeOf(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    // A file that libsndfile cannot open yields frames 0 and sampleRate 0.
    if (!file)
        return {};
    // Count what decodes; a compressed stream's header count is an estimate.
    std::vector<short> block(4096 * std::size_t(info.channels));
    qint64 frames = 0;
    sf_count_t got = 0;
    while ((got = sf_readf_short(file, block.data(), 4096)) > 0)
        frames += got;
    sf_close(file);
    return {frames, info.samplerate};
}

WavChunks readWav(const QString& path)
{
    QFile file(path);
    WavChunks wav;
    if (!file.open(QIODevice::ReadOnly))
        return wav;
    const QByteArray bytes = file.readAll();
    // Anything under 12 bytes, or without RIFF at the start and WAVE at offset 8, comes back with
    // valid false.
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return wav;
    const auto le32 = [&](qsizetype at) {
        return qFromLittleEndian<quint32>(bytes.constData() + at);
    };
    const auto le16 = [&](qsizetype at) {
        return qFromLittleEndian<quint16>(bytes.constData() + at);
    };
    wav.riffSize = le32(4);
    bool haveFormat = false;
    qsizetype at = 12;
    // Each chunk is a 4-byte id and a little-endian 32-bit size, then the body, padded to an even
    // length. A 17-byte chunk thus moves the offset by 8 + 17 + 1 = 26.
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = le32(at + 4);
        if (id == "fmt " && size >= 16 && at + 24 <= bytes.size()) {
            wav.formatTag = le16(at + 8);
            wav.channels = le16(at + 10);
            wav.samplesPerSec = le32(at + 12);
            wav.bytesPerSec = le32(at + 16);
            wav.blockAlign = le16(at + 20);
            wav.bitsPerSample = le16(at + 22);
            haveFormat = true;
        } else if (id == "data") {
            wav.dataSize = size;
            // This counts the bytes actually left after the data header, so a test can compare the
            // size the header claims with what was written. valid is set only when a fmt chunk
            // came before data.
            wav.dataBytesInFile = bytes.size() - (at + 8);
            wav.valid = haveFormat;
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}

} // namespace AudioFixtures

namespace {

// Gives endless silence: every read fills the whole request with zeros and reports 1 MiB
// available, and every write is refused with -1.
class Silence final : public QIODevice
{
public:
    Silence() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return 1 << 20; }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        std::memset(data, 0, std::size_t(maxSize));
        return maxSize;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

} // namespace

KeepOutputAwake::KeepOutputAwake()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    // With no output device nothing is opened and both pointers stay null, which the destructor
    // checks before stopping the sink.
    if (device.isNull())
        return;
    QAudioFormat format;
    format.setSampleRate(8000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_silence = std::make_unique<Silence>();
    m_sink = std::make_unique<QAudioSink>(device, format);
    m_sink->start(m_silence.get());
}

KeepOutputAwake::~KeepOutputAwake()
{
    if (m_sink)
        m_sink->stop();
}
