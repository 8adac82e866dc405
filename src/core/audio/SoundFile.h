#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <sndfile.h>
#include <vector>

// A sound file decoded whole into memory: interleaved 16-bit samples, as the
// course builder makes and checks sounds. The player does not hold files this
// way; it reads them block by block (SoundStream).
struct SoundData
{
    int sampleRate = 0;
    int channels = 0;
    // Bits per sample of a PCM WAV file (8, 16, 24 or 32); 0 for anything else
    // (MP3, compressed WAV), which cannot be recorded into or saved.
    int pcmBits = 0;
    std::vector<qint16> samples;

    qint64 frames() const { return channels > 0 ? qint64(samples.size()) / channels : 0; }
};

namespace SoundFile {

// Decodes the whole file, choosing the decoder by content (MP3 or WAV among
// others). Throws AppError with a device-style text when the file is missing
// or is not sound that can be decoded.
SoundData read(const QString& fileName);

// Writes data as a PCM WAV file of data.pcmBits bits (16 when not set).
// Throws AppError naming the file and the reason when it cannot be written.
void writeWav(const QString& fileName, const SoundData& data);

// Fills `buffer` with at most `frames` frames and returns how many; 0 ends.
using BlockSource = std::function<qint64(qint16* buffer, qint64 frames)>;

// Writes a PCM WAV file of `bits` bits (16 when 0) from the blocks `next`
// hands over. The file is replaced only once the new one is completely written
// and on disk (a temporary file renamed over it): a failure leaves the old
// file as it was, and the file being written may be the one the sound is
// read from. Throws like the above.
void writeWav(const QString& fileName, int sampleRate, int channels, int bits,
              const BlockSource& next);

struct SndFileCloser
{
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndFilePtr = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens fileName for decoding, filling info. Throws AppError with a
// device-style text when the file is missing or is not sound that can be
// decoded; never returns null.
SndFilePtr openForReading(const QString& fileName, SF_INFO& info);

// The bits per sample of a libsndfile format, as SoundData::pcmBits.
int pcmBitsOf(int sndfileFormat);

} // namespace SoundFile
