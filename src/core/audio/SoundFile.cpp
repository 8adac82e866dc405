#include "audio/SoundFile.h"

#include "app/AppError.h"

#include <algorithm>
#include <memory>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sndfile.h>

namespace SoundFile {

namespace {

struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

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

SoundData read(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile())
        throw AppError(QStringLiteral(
            "The specified file cannot be found. Make sure the path and file name are correct."));

    SF_INFO sfInfo{};
    SndFilePtr file(sf_open(QFile::encodeName(fileName).constData(), SFM_READ, &sfInfo));
    if (!file || sfInfo.channels <= 0 || sfInfo.samplerate <= 0)
        throw AppError(QStringLiteral("The file cannot be played by the audio device: it is "
                                      "damaged or not in a known sound format."));

    SoundData data;
    data.sampleRate = sfInfo.samplerate;
    data.channels = sfInfo.channels;
    data.pcmBits = pcmBitsOf(sfInfo.format);

    // The frame count comes from the header (or is an estimate for a
    // compressed stream): read in blocks until the decoder runs dry rather
    // than trusting it, and reserve no more than the file's bytes can hold,
    // so that a few hundred bytes claiming hours of sound allocate nothing
    // large. 32 samples a byte covers MP3 at its lowest rates.
    constexpr sf_count_t blockFrames = 16384;
    constexpr qint64 maxSamplesPerByte = 32;
    const qint64 claimed = qint64(std::min<sf_count_t>(sfInfo.frames, qint64(1) << 31)) *
                           sfInfo.channels;
    if (claimed > 0)
        data.samples.reserve(std::size_t(std::min(claimed, info.size() * maxSamplesPerByte)));
    std::vector<qint16> block(std::size_t(blockFrames * sfInfo.channels));
    for (;;) {
        const sf_count_t got = sf_readf_short(file.get(), block.data(), blockFrames);
        if (got <= 0)
            break;
        data.samples.insert(data.samples.end(), block.begin(),
                            block.begin() + got * sfInfo.channels);
    }
    return data;
}

void writeWav(const QString& fileName, const SoundData& data)
{
    const auto fail = [&fileName](const QString& reason) {
        throw AppError(
            QStringLiteral("Cannot write %1 (%2)").arg(QDir::toNativeSeparators(fileName), reason));
    };
    if (data.channels <= 0 || data.sampleRate <= 0)
        fail(QStringLiteral("the sound has no sample rate or channels"));
    // Opened here rather than by the library, whose open failures report
    // their reason through one process-wide slot that other threads write too.
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
        fail(file.errorString());
    SF_INFO sfInfo{};
    sfInfo.samplerate = data.sampleRate;
    sfInfo.channels = data.channels;
    sfInfo.format = SF_FORMAT_WAV | pcmSubformat(data.pcmBits);
    SndFilePtr sound(sf_open_fd(file.handle(), SFM_WRITE, &sfInfo, SF_FALSE));
    if (!sound)
        fail(QStringLiteral("%1 Hz, %2 channels cannot be written as WAV")
                 .arg(data.sampleRate)
                 .arg(data.channels));
    const sf_count_t frames = data.frames();
    if (frames > 0 && sf_writef_short(sound.get(), data.samples.data(), frames) != frames)
        fail(QString::fromUtf8(sf_strerror(sound.get())));
    // Closing writes the final chunk sizes into the header.
    if (const int error = sf_close(sound.release()); error != SF_ERR_NO_ERROR)
        fail(QString::fromUtf8(sf_error_number(error)));
}

} // namespace SoundFile
