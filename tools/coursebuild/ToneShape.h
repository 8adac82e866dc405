#pragma once

#include <QtGlobal>
#include <vector>

// Gives a synthesised syllable the pitch course of its tone. The synthesiser's
// own tones differ mostly in height and span a few semitones; a speaker's
// citation tones span about an octave. The voiced part of the syllable is
// re-pitched by overlapping its own pitch periods at the spacing of the
// target course (the vowel's colour stays the speaker's), the consonants
// around it are kept as they are.
namespace ToneShape {

// Part of the cache keys of shaped sounds: raise it when the shaping changes.
constexpr char Version[] = "3";

// The speaker's pitch range: the lowest and highest point of the tones.
struct Register
{
    double lowHz = 85;
    double highHz = 170;
};

// The target height of tone (1 to 4, 5 for the neutral tone) at position u
// (0 to 1) of the voiced part, on the five-level scale of tone letters
// (1 lowest, 5 highest): tone 1 is 55, tone 2 35, tone 3 214, tone 4 51.
double level(int tone, double u);

// The length of the voiced part of tone against the synthesiser's: the third
// tone is drawn out, as in careful speech. Besides, a voiced part of tones 1
// to 4 shorter than 0.3 s is drawn out to that length.
double stretch(int tone);

// pcm at rate, one syllable without silence around it, with its voiced part
// (from the start of the voice to the end) following tone's course in reg.
// A clip without a voiced stretch long enough is returned as it is.
std::vector<qint16> shaped(const std::vector<qint16>& pcm, int rate, int tone,
                           const Register& reg = {});

} // namespace ToneShape
