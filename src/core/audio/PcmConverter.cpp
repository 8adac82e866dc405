/*
 * Converts raw capture bytes in a device's format into 16-bit samples at the recording's rate and
 * channel count. convert buffers bytes until whole frames exist, decodes each sample with
 * sample(), maps the channels, then resamples by linear interpolation between the previous and the
 * current input frame, carrying a fractional phase from one call to the next. emitFrame clamps and
 * rounds the results. Because the phase, previous frame and partial bytes persist, one converter
 * must serve one continuous stream.
 */
#include "audio/PcmConverter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PcmConverter::PcmConverter(const QAudioFormat& from, int toRate, int toChannels)
    : m_from(from), m_toRate(toRate), m_toChannels(toChannels)
{
    // With either rate unknown the step stays 1.0 and frames pass through unresampled. For 48000
    // Hz input and an 11025 Hz recording the step is about 4.354 input frames per output frame.
    if (from.sampleRate() > 0 && toRate > 0)
        m_step = double(from.sampleRate()) / toRate;
    m_previous.assign(std::size_t(std::max(toChannels, 0)), 0.0f);
    m_current = m_previous;
}

float PcmConverter::sample(const char* frame, int channel) const
{
    const char* p = frame + channel * m_from.bytesPerSample();
    switch (m_from.sampleFormat()) {
    case QAudioFormat::UInt8:
        // Unsigned 8-bit samples are centred on 128: byte 0 gives -1.0 and byte 255 about 0.992.
        return (float(static_cast<unsigned char>(*p)) - 128.0f) / 128.0f;
    case QAudioFormat::Int16: {
        qint16 v;
        std::memcpy(&v, p, sizeof v);
        return float(v) / 32768.0f;
    }
    case QAudioFormat::Int32: {
        qint32 v;
        std::memcpy(&v, p, sizeof v);
        return float(double(v) / 2147483648.0);
    }
    case QAudioFormat::Float: {
        float v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
    default:
        return 0.0f;
    }
}

void PcmConverter::emitFrame(const std::vector<float>& frame, std::vector<qint16>& output) const
{
    for (float v : frame)
        output.push_back(qint16(std::lround(std::clamp(v * 32768.0f, -32768.0f, 32767.0f))));
}

void PcmConverter::convert(QByteArrayView input, std::vector<qint16>& output)
{
    const int frameBytes = m_from.bytesPerFrame();
    const int fromChannels = m_from.channelCount();
    if (frameBytes <= 0 || fromChannels <= 0 || m_toChannels <= 0 || m_toRate <= 0)
        return;

    m_partial.append(input.data(), input.size());
    const qsizetype whole = m_partial.size() / frameBytes;
    std::vector<float> mixed(m_current.size());
    for (qsizetype i = 0; i < whole; ++i) {
        const char* frame = m_partial.constData() + i * frameBytes;
        if (m_toChannels == 1 && fromChannels > 1) {
            float sum = 0.0f;
            for (int c = 0; c < fromChannels; ++c)
                sum += sample(frame, c);
            m_current[0] = sum / float(fromChannels);
        } else {
            for (int c = 0; c < m_toChannels; ++c)
                m_current[std::size_t(c)] = sample(frame, c % fromChannels);
        }

        if (m_step == 1.0) {
            emitFrame(m_current, output);
            continue;
        }
        // The first input frame is emitted unchanged and the phase is set one step past it.
        if (!m_havePrevious) {
            m_previous = m_current;
            m_havePrevious = true;
            emitFrame(m_previous, output);
            m_phase = m_step;
            continue;
        }
        // Output frames that fall between the previous input frame and this one.
        while (m_phase < 1.0) {
            for (std::size_t c = 0; c < mixed.size(); ++c)
                mixed[c] = m_previous[c] + float(m_phase) * (m_current[c] - m_previous[c]);
            emitFrame(mixed, output);
            m_phase += m_step;
        }
        m_phase -= 1.0;
        m_previous = m_current;
    }
    // Bytes of a trailing incomplete frame stay for the next call.
    m_partial.remove(0, whole * frameBytes);
}
