#pragma once

#include <QAudioFormat>
#include <QByteArrayView>
#include <vector>

// Turns the samples an input device delivers into 16-bit samples of a
// recording's own rate and channel count. Capture devices may refuse the
// recording format and offer their own; converting here keeps the saved file
// in the format its header fixed. Channels are averaged or repeated, the rate
// is changed by linear interpolation, which is enough for speech.
class PcmConverter
{
public:
    PcmConverter(const QAudioFormat& from, int toRate, int toChannels);

    // Appends the converted frames of a chunk of input; a frame split across
    // chunks is completed by the next call.
    void convert(QByteArrayView input, std::vector<qint16>& output);

private:
    float sample(const char* frame, int channel) const;
    void emitFrame(const std::vector<float>& frame, std::vector<qint16>& output) const;

    QAudioFormat m_from;
    int m_toRate = 0;
    int m_toChannels = 0;
    double m_step = 1.0;  // input frames per output frame
    double m_phase = 0.0; // next output position after m_previous, in input frames
    bool m_havePrevious = false;
    std::vector<float> m_previous; // last input frame, already in output channels
    std::vector<float> m_current;
    QByteArray m_partial; // bytes of an incomplete input frame
};
