#pragma once

#include <QtGlobal>
#include <vector>

// The two exercise feedback sounds, made in code: 16-bit mono samples.
namespace FeedbackTones {

// A bright chime of two notes a fifth apart, the second higher: "right".
std::vector<qint16> right(int sampleRate);

// A short low buzz: "wrong".
std::vector<qint16> wrong(int sampleRate);

} // namespace FeedbackTones
