#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

// A voice of the synthesiser with the settings that shape its sound.
struct Voice
{
    QByteArray name; // espeak-ng voice, with "+variant" for another speaker
    int rate = 150;  // words per minute
    int pitch = 50;  // 0 to 100, 50 is the voice's own
    int range = 50;  // 0 to 100: how far the pitch moves, 50 is the voice's own

    // Everything that changes the sound, for cache keys.
    QString key() const;
};

// Speech from espeak-ng into memory: 16-bit mono samples at sampleRate().
// The library keeps one state per process and is not thread-safe, so every
// call takes a process-wide lock; callers that want speed run the
// synthesiser on one thread and spread the work that follows.
namespace Speech {

// Throws AppError when the library or its voice data cannot be loaded.
int sampleRate();

// The library's version, for cache keys: a new synthesiser sounds different.
QString version();

std::vector<qint16> speak(const QString& text, const Voice& voice);

// espeak-ng's own phoneme mnemonics for the text; a stretch read by another
// language's rules shows as "(en)...".
QString phonemes(const QString& text, const Voice& voice);

} // namespace Speech
