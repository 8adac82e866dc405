#pragma once

#include <QString>
#include <vector>

// A sound file decoded whole into memory: interleaved 16-bit samples, the form
// in which the player hands it to the audio device and in which recordings are
// kept until they are saved.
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

// Writes data as a PCM WAV file of data.pcmBits bits (16 when not set),
// replacing the file. Throws AppError naming the file and the reason when it
// cannot be written.
void writeWav(const QString& fileName, const SoundData& data);

} // namespace SoundFile
