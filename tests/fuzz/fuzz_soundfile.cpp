// Opening and decoding a sound file as the player does for a file the learner
// opens. The first byte chooses the file's extension (.wav or .mp3), since the
// decoder may take it as a hint; the rest is the file.

#include "FuzzInput.h"

#include "app/AppError.h"
#include "audio/SoundFile.h"

#include <bit>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QString name = data[0] & 1 ? QStringLiteral("sound.mp3") : QStringLiteral("sound.wav");
    const QString path = FuzzInput::writeFile(name, FuzzInput::bytes(data + 1, size - 1));
    try {
        const SoundData sound = SoundFile::read(path);
        FuzzInput::feature<1>(unsigned(sound.pcmBits));
        FuzzInput::feature<2>(unsigned(sound.channels));
        FuzzInput::feature<3>(unsigned(sound.sampleRate / 1000));
        FuzzInput::feature<4>(unsigned(std::bit_width(quint64(sound.frames()))));
    } catch (const AppError& e) {
        FuzzInput::feature<5>(unsigned(e.message().size()));
    }
    QFile::remove(path);
    return 0;
}
