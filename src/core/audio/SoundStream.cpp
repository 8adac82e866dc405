#include "audio/SoundStream.h"

#include "app/AppError.h"
#include "audio/SoundFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <QFile>
#include <QFileInfo>
#include <sndfile.h>
#include <utility>

namespace {

using SoundFile::SndFilePtr;

constexpr qint64 BlockFrames = 16384;

// After a seek the MP3 decoder lacks the frames whose bits the next ones
// borrow (the bit reservoir) and yields noise for a few thousand samples.
// It is set down this far ahead of the wanted frame and the lead-in is
// decoded and dropped: eight 1152-sample frames, twice what a reservoir of
// the largest size spans at the lowest bit rates tried.
constexpr qint64 MpegLeadIn = 8 * 1152;

} // namespace

// The open file and where its decoder stands. Sequential reads, as a play
// makes them, never seek.
class SoundStream::Decoder
{
public:
    Decoder(SndFilePtr file, int channels, bool mpeg)
        : m_file(std::move(file)), m_channels(channels), m_mpeg(mpeg)
    {
    }

    qint64 read(qint64 frame, qint16* out, qint64 count)
    {
        if (frame != m_cursor && !seek(frame))
            return 0;
        const sf_count_t got = sf_readf_short(m_file.get(), out, count);
        if (got <= 0)
            return 0;
        m_cursor += got;
        return got;
    }

    // Decodes to the end, keeping the samples while there are at most
    // `keep`; returns the frames decoded. Leaves the decoder at the end.
    qint64 count(std::vector<qint16>& kept, qint64 keep)
    {
        std::vector<qint16> block(std::size_t(BlockFrames * m_channels));
        qint64 frames = 0;
        for (;;) {
            const sf_count_t got = sf_readf_short(m_file.get(), block.data(), BlockFrames);
            if (got <= 0)
                break;
            frames += got;
            if (frames * m_channels <= keep)
                kept.insert(kept.end(), block.begin(), block.begin() + got * m_channels);
            else if (!kept.empty())
                std::vector<qint16>().swap(kept);
        }
        m_cursor = frames;
        return frames;
    }

    // Frames counted but kept nowhere are read again from the start.
    void rewind() { seek(0); }

private:
    bool seek(qint64 frame)
    {
        const qint64 leadIn = m_mpeg ? std::min(frame, MpegLeadIn) : 0;
        if (sf_seek(m_file.get(), frame - leadIn, SEEK_SET) != frame - leadIn) {
            m_cursor = -1;
            return false;
        }
        m_cursor = frame - leadIn;
        std::vector<qint16> dropped(std::size_t(std::min(leadIn, BlockFrames) * m_channels));
        while (m_cursor < frame) {
            const sf_count_t got = sf_readf_short(m_file.get(), dropped.data(),
                                                  std::min(frame - m_cursor, BlockFrames));
            if (got <= 0) {
                m_cursor = -1;
                return false;
            }
            m_cursor += got;
        }
        return true;
    }

    SndFilePtr m_file;
    int m_channels = 0;
    bool m_mpeg = false;
    qint64 m_cursor = 0; // the frame the next read yields; -1 when lost
};

SoundStream::SoundStream() = default;
SoundStream::~SoundStream() = default;
SoundStream::SoundStream(SoundStream&&) noexcept = default;
SoundStream& SoundStream::operator=(SoundStream&&) noexcept = default;

SoundStream SoundStream::open(const QString& fileName)
{
    SF_INFO sfInfo{};
    SndFilePtr file = SoundFile::openForReading(fileName, sfInfo);

    SoundStream sound;
    sound.m_sampleRate = sfInfo.samplerate;
    sound.m_channels = sfInfo.channels;
    sound.m_pcmBits = SoundFile::pcmBitsOf(sfInfo.format);
    const bool mpeg = (sfInfo.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG;
    auto decoder = std::make_unique<Decoder>(std::move(file), sfInfo.channels, mpeg);

    if (mpeg || !sfInfo.seekable || sfInfo.frames <= 0) {
        // The frame count of a compressed stream is an estimate: the decoder
        // counts them. A stream it cannot seek in is kept whatever its size.
        std::vector<qint16> kept;
        const qint64 keep = sfInfo.seekable ? KeptSamples : std::numeric_limits<qint64>::max();
        sound.m_frames = decoder->count(kept, keep);
        if (sound.m_frames * sound.m_channels == qint64(kept.size())) {
            if (sound.m_frames > 0)
                sound.m_pieces.push_back(
                    {0, sound.m_frames, std::make_shared<std::vector<qint16>>(std::move(kept))});
            return sound;
        }
        decoder->rewind();
    } else {
        sound.m_frames = sfInfo.frames;
    }
    sound.m_pieces.push_back({0, sound.m_frames, nullptr});
    sound.m_decoder = std::move(decoder);
    return sound;
}

qint64 SoundStream::readPiece(const Piece& piece, qint64 offset, qint16* out, qint64 count)
{
    if (piece.memory) {
        std::memcpy(out, piece.memory->data() + (piece.from + offset) * m_channels,
                    std::size_t(count * m_channels) * sizeof(qint16));
        return count;
    }
    qint64 got = 0;
    while (got < count) {
        const qint64 n =
            m_decoder->read(piece.from + offset + got, out + got * m_channels, count - got);
        if (n <= 0)
            break;
        got += n;
    }
    std::fill(out + got * m_channels, out + count * m_channels, qint16(0));
    return count;
}

qint64 SoundStream::read(qint64 frame, qint16* out, qint64 count)
{
    count = std::min(count, m_frames - frame);
    if (frame < 0 || count <= 0)
        return 0;
    qint64 start = 0; // of the piece in the sound
    qint64 done = 0;
    for (const Piece& piece : m_pieces) {
        const qint64 at = frame + done;
        if (at < start + piece.frames) {
            const qint64 offset = at - start;
            const qint64 n = std::min(piece.frames - offset, count - done);
            done += readPiece(piece, offset, out + done * m_channels, n);
            if (done == count)
                break;
        }
        start += piece.frames;
    }
    return done;
}

void SoundStream::insert(qint64 frame, std::vector<qint16> samples)
{
    if (m_channels <= 0)
        return;
    const qint64 frames = qint64(samples.size()) / m_channels;
    if (frames == 0)
        return;
    samples.resize(std::size_t(frames * m_channels));
    frame = std::clamp<qint64>(frame, 0, m_frames);
    const Piece added{0, frames, std::make_shared<const std::vector<qint16>>(std::move(samples))};

    // The piece that holds `frame` is split around the new one.
    qint64 start = 0;
    auto it = m_pieces.begin();
    for (; it != m_pieces.end() && start + it->frames <= frame; ++it)
        start += it->frames;
    if (it != m_pieces.end() && frame > start) {
        Piece tail = *it;
        const qint64 head = frame - start;
        it->frames = head;
        tail.from += head;
        tail.frames -= head;
        it = m_pieces.insert(it + 1, tail);
    }
    m_pieces.insert(it, added);
    m_frames += frames;
}

void SoundStream::writeWav(const QString& fileName)
{
    qint64 written = 0;
    SoundFile::writeWav(fileName, m_sampleRate, m_channels, m_pcmBits,
                        [this, &written](qint16* block, qint64 frames) {
                            const qint64 n = read(written, block, frames);
                            written += n;
                            return n;
                        });
}
