#pragma once

#include <QByteArray>
#include <vector>

// MP3 through LAME: mono, variable bit rate, with the info frame that tells
// decoders the encoder's delay and padding. A decoder that reads it (the
// program's, libsndfile with mpg123) returns exactly the samples encoded, so
// a position measured before encoding is the position heard. Safe to call
// from several threads at once.
namespace Mp3Encoder {

// LAME's version and this encoder's settings, for cache keys.
QString version();

// Throws AppError when LAME refuses the input.
QByteArray encode(const std::vector<qint16>& samples, int sampleRate);

} // namespace Mp3Encoder
