#include "Mp3Encoder.h"

#include "app/AppError.h"
#include "VectorState.h"

#include <algorithm>
#include <lame.h>
#include <memory>
#include <QMutex>
#include <QMutexLocker>

namespace Mp3Encoder {

namespace {

struct LameDeleter
{
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};
using Lame = std::unique_ptr<lame_global_flags, LameDeleter>;

// LAME fills shared tables the first time it is set up.
Lame open(int sampleRate)
{
    cleanVectorState();
    static QMutex mutex;
    const QMutexLocker locker(&mutex);
    Lame lame(lame_init());
    if (!lame)
        throw AppError(QStringLiteral("Cannot start the MP3 encoder"));
    lame_set_num_channels(lame.get(), 1);
    lame_set_mode(lame.get(), MONO);
    lame_set_in_samplerate(lame.get(), sampleRate);
    lame_set_out_samplerate(lame.get(), sampleRate);
    // Synthetic speech at 22 kHz: V6 gives about 45 kbit/s, and the fast
    // algorithm (7) encodes half as fast again as the default with no
    // audible loss. The info frame needs a VBR stream (or a high constant
    // rate) to fit into the first frame.
    lame_set_VBR(lame.get(), vbr_default);
    lame_set_VBR_quality(lame.get(), 6.0f);
    lame_set_quality(lame.get(), 7);
    lame_set_bWriteVbrTag(lame.get(), 1);
    if (lame_init_params(lame.get()) < 0)
        throw AppError(
            QStringLiteral("The MP3 encoder does not take %1 samples per second").arg(sampleRate));
    return lame;
}

} // namespace

QString version()
{
    return QStringLiteral("lame %1 V6 q7").arg(QString::fromLatin1(get_lame_version()));
}

QByteArray encode(const std::vector<qint16>& samples, int sampleRate)
{
    Lame lame = open(sampleRate);
    // LAME's bound for the worst case, plus room for the flush.
    QByteArray out(qsizetype(samples.size() * 5 / 4 + 7200 + 16384), Qt::Uninitialized);
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    int used = 0;
    // In slices that fit an int, LAME's count type.
    constexpr std::size_t Slice = 1 << 20;
    for (std::size_t at = 0; at < samples.size(); at += Slice) {
        const int n = int(std::min(Slice, samples.size() - at));
        const int written = lame_encode_buffer(lame.get(), samples.data() + at, nullptr, n,
                                               buffer + used, int(out.size()) - used);
        if (written < 0)
            throw AppError(QStringLiteral("The MP3 encoder failed (%1)").arg(written));
        used += written;
    }
    const int flushed = lame_encode_flush(lame.get(), buffer + used, int(out.size()) - used);
    if (flushed < 0)
        throw AppError(QStringLiteral("The MP3 encoder failed (%1)").arg(flushed));
    used += flushed;
    out.truncate(used);

    // The stream begins with a placeholder frame of the same size.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize == 0 || qsizetype(tagSize) > out.size())
        throw AppError(QStringLiteral("The MP3 encoder wrote no info frame"));
    std::copy(tag, tag + tagSize, reinterpret_cast<unsigned char*>(out.data()));
    return out;
}

} // namespace Mp3Encoder
