#pragma once

#include "pronunciation/Pronunciation.h"

#include <vector>

// The steps of a comparison, each on contours: where the model's syllables
// lie, how the learner's frames align with the model's, and what shape a
// syllable's pitch has.
namespace Pronunciation {

// Frames [first, end) of a contour.
struct FrameRange
{
    std::size_t first = 0;
    std::size_t end = 0;

    std::size_t size() const { return end > first ? end - first : 0; }
};

// From the first to the last frame that is voiced or loud enough to be
// speech; empty when there is none.
FrameRange speechSpan(const Contour& c);

// The model's speech split into count syllables. A syllable boundary is a
// dip of loudness or a break in the voice (the consonant between two vowels,
// a pause); among the ways to cut, the one through the deepest dips whose
// pieces are near the average length is taken. count > 0.
std::vector<FrameRange> splitSyllables(const Contour& model, int count);

// For each frame of the model's speech span, the learner's frame it matches
// (dynamic time warping of loudness, voicing and pitch over both speech
// spans), as a fractional frame number of learner; the frames before and
// after the span map to the learner's span ends.
std::vector<double> alignFrames(const Contour& model, const Contour& learner);

// The pitch points of a syllable: the longest voiced run within frames (short
// or loud gaps bridged by straight lines), in semitones, its first and last
// tenth dropped (where the voice starts and stops rather than the tone).
std::vector<double> syllablePitch(const Contour& c, FrameRange frames);

// The shape the points most resemble; None when there are too few points.
// lineSyllableFrames: the median voiced length of the line's syllables in
// frames (0 for a single syllable), against which a short syllable is neutral.
Shape shapeOf(const std::vector<double>& points, double lineSyllableFrames);

// How alike two syllables' pitch are, 0 to 100: their courses resampled to
// the same length, compared in shape and, less strongly, in height.
int similarity(const std::vector<double>& model, const std::vector<double>& learner);

} // namespace Pronunciation
