#pragma once

#include <memory>
#include <QString>
#include <vector>

// The sound of the player's open file as it is played, recorded into and
// saved: the file's frames, decoded block by block when they are asked for,
// with recordings inserted in memory. Memory does not grow with the file's
// length; only a compressed file short enough to be kept (a syllable, a
// line) is decoded whole on opening, which spares it a second decoding and
// the decoder's seeks.
//
// Samples are interleaved 16-bit at the file's own rate and channel count.
class SoundStream
{
public:
    // Compressed files of at most this many samples are kept in memory.
    static constexpr qint64 KeptSamples = qint64(1) << 20;

    SoundStream();
    ~SoundStream();
    SoundStream(SoundStream&&) noexcept;
    SoundStream& operator=(SoundStream&&) noexcept;

    // Opens the file, choosing the decoder by content (MP3 or WAV among
    // others). Throws AppError with a device-style text when the file is
    // missing or is not sound that can be decoded.
    static SoundStream open(const QString& fileName);

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    // Bits per sample of a PCM WAV file (8, 16, 24 or 32); 0 for anything
    // else (MP3, compressed WAV), which cannot be recorded into or saved.
    int pcmBits() const { return m_pcmBits; }
    qint64 frames() const { return m_frames; }

    // Copies the frames from `frame` on, at most `count` and not past the
    // end, into out and returns how many. Frames the file no longer yields
    // (it was cut short on disk, or a read fails) come back as silence, so a
    // play always runs to the length it was given.
    qint64 read(qint64 frame, qint16* out, qint64 count);

    // Inserts the whole frames of samples before `frame` (at most the end).
    void insert(qint64 frame, std::vector<qint16> samples);

    // Writes the whole sound as a PCM WAV file of pcmBits() bits (16 when not
    // set). The file is replaced only once it is completely written, so the
    // file being read may be the one written. Throws AppError naming the file
    // and the reason when it cannot be written.
    void writeWav(const QString& fileName);

private:
    class Decoder;

    // A run of frames: from the file when memory is null, else from memory.
    struct Piece
    {
        qint64 from = 0; // first frame in the file or in memory
        qint64 frames = 0;
        std::shared_ptr<const std::vector<qint16>> memory;
    };

    qint64 readPiece(const Piece& piece, qint64 offset, qint16* out, qint64 count);

    int m_sampleRate = 0;
    int m_channels = 0;
    int m_pcmBits = 0;
    qint64 m_frames = 0;
    std::vector<Piece> m_pieces;
    std::unique_ptr<Decoder> m_decoder;
};
