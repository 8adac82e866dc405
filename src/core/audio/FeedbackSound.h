#pragma once

#include <QString>

// The exercise feedback sounds. They play beside the media player, not through
// it, so they neither cut off nor get cut off by lesson audio.
namespace FeedbackSound {

// Starts playing a WAV file and returns at once; a sound still playing from an
// earlier call stops. A missing file is skipped without a word, as is one that
// cannot be played.
void play(const QString& fileName);

// The file playing now; empty when silent.
QString playing();

} // namespace FeedbackSound
