#include "audio/SoundFile.h"

#include "app/AppError.h"

#include <algorithm>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <sndfile.h>

namespace SoundFile {

namespace {

// The most samples a byte of a sound file can hold (MP3 at its lowest rates).
constexpr qint64 MaxSamplesPerByte = 32;

int pcmSubformat(int bits)
{
    switch (bits) {
    case 8:
        return SF_FORMAT_PCM_U8;
    case 24:
        return SF_FORMAT_PCM_24;
    case 32:
        return SF_FORMAT_PCM_32;
    default:
        return SF_FORMAT_PCM_16;
    }
}

} // namespace

int pcmBitsOf(int format)
{
    if ((format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
        return 0;
    switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
        return 8;
    case SF_FORMAT_PCM_16:
        return 16;
    case SF_FORMAT_PCM_24:
        return 24;
    case SF_FORMAT_PCM_32:
        return 32;
    default:
        return 0;
    }
}

SndFilePtr openForReading(const QString& fileName, SF_INFO& info)
{
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        throw AppError(QStringLiteral(
            "The specified file cannot be found. Make sure the path and file name are correct."));
    info = {};
    SndFilePtr file(sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &info));
    if (!file || info.channels <= 0 || info.samplerate <= 0)
        throw AppError(QStringLiteral("The file cannot be played by the audio device: it is "
                                      "damaged or not in a known sound format."));
    return file;
}

SoundData read(const QString& fileName)
{
    SF_INFO sfInfo{};
    SndFilePtr file = openForReading(fileName, sfInfo);
    SoundData data;
    data.sampleRate = sfInfo.samplerate;
    data.channels = sfInfo.channels;
    data.pcmBits = pcmBitsOf(sfInfo.format);

    // The frame count comes from the header (or is an estimate for a
    // compressed stream): read in blocks until the decoder runs dry rather
    // than trusting it, and reserve no more than the file's bytes can hold,
    // so that a few hundred bytes claiming hours of sound allocate nothing
    // large.
    // The block holds a fixed number of samples whatever channel count the
    // header claims (libsndfile accepts up to 1024), and is not zeroed first.
    constexpr sf_count_t blockSamples = 32768;
    const sf_count_t blockFrames = std::max<sf_count_t>(1, blockSamples / sfInfo.channels);
    const qint64 claimed =
        qint64(std::min<sf_count_t>(sfInfo.frames, qint64(1) << 31)) * sfInfo.channels;
    if (claimed > 0)
        data.samples.reserve(
            std::size_t(std::min(claimed, QFileInfo(fileName).size() * MaxSamplesPerByte)));
    const auto block =
        std::make_unique_for_overwrite<qint16[]>(std::size_t(blockFrames * sfInfo.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(file.get(), block.get(), blockFrames);
        if (got <= 0)
            break;
        data.samples.insert(data.samples.end(), block.get(), block.get() + got * sfInfo.channels);
    }
    return data;
}

void writeWav(const QString& fileName, const SoundData& data)
{
    qint64 written = 0;
    writeWav(fileName, data.sampleRate, data.channels, data.pcmBits,
             [&data, &written](qint16* buffer, qint64 frames) {
                 const qint64 n = std::min(frames, data.frames() - written);
                 std::copy_n(data.samples.begin() + written * data.channels, n * data.channels,
                             buffer);
                 written += n;
                 return n;
             });
}

void writeWav(const QString& fileName, int sampleRate, int channels, int bits,
              const BlockSource& next)
{
    const auto fail = [&fileName](const QString& reason) {
        throw AppError(
            QStringLiteral("Cannot write %1 (%2)").arg(QDir::toNativeSeparators(fileName), reason));
    };
    if (channels <= 0 || sampleRate <= 0)
        fail(QStringLiteral("the sound has no sample rate or channels"));
    // Opened here rather than by the library, whose open failures report
    // their reason through one process-wide slot that other threads write too.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    SF_INFO sfInfo{};
    sfInfo.samplerate = sampleRate;
    sfInfo.channels = channels;
    sfInfo.format = SF_FORMAT_WAV | pcmSubformat(bits);
    SndFilePtr sound(sf_open_fd(file.handle(), SFM_WRITE, &sfInfo, SF_FALSE));
    if (!sound)
        fail(QStringLiteral("%1 Hz, %2 channels cannot be written as WAV")
                 .arg(sampleRate)
                 .arg(channels));
    constexpr qint64 blockFrames = 16384;
    std::vector<qint16> block(std::size_t(blockFrames * channels));
    for (;;) {
        const qint64 frames = next(block.data(), blockFrames);
        if (frames <= 0)
            break;
        if (sf_writef_short(sound.get(), block.data(), frames) != frames)
            fail(QString::fromUtf8(sf_strerror(sound.get())));
    }
    // Closing writes the final chunk sizes into the header.
    if (const int error = sf_close(sound.release()); error != SF_ERR_NO_ERROR)
        fail(QString::fromUtf8(sf_error_number(error)));
    if (!file.commit())
        fail(file.errorString());
}

} // namespace SoundFile
