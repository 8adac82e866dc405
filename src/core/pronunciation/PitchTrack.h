#pragma once

#include <QtGlobal>
#include <utility>
#include <vector>

// The pitch of a voice over time (YIN): one frame every FrameSeconds, each
// looking at WindowSeconds of sound. The course builder judges and shapes its
// syllable sounds with it, the program the learner's recordings.
namespace PitchTrack {

constexpr double FrameSeconds = 0.010;
constexpr double WindowSeconds = 0.018;
constexpr double MinHz = 60;
constexpr double MaxHz = 500;

struct Track
{
    std::vector<double> hz;       // per frame, 0 where the frame is silent or not voiced
    std::vector<double> loudness; // per frame, the RMS of its window in sample units
};

// Frames of mono 16-bit sound at rate; none when the sound is shorter than
// one window and the longest period.
Track track(const std::vector<qint16>& pcm, int rate);

// The longest stretch of voiced frames [first, end), bridging gaps of up to
// three frames.
std::pair<std::size_t, std::size_t> voicedStretch(const std::vector<double>& hz);

// The middle of a frame in seconds from the start of the sound.
double frameTime(std::size_t frame);

} // namespace PitchTrack
