#pragma once

#include <memory>
#include <QByteArray>
#include <QString>

class QAudioSink;
class QIODevice;

namespace AudioFixtures {

enum class Kind { Mp3, Wav8, Wav16 };

// Writes a mono 440 Hz tone of the given length; false when it cannot.
bool writeTone(const QString& path, int ms, int sampleRate, Kind kind);

// Writes `seconds` of a 44.1 kHz 16-bit stereo WAV (two tones) block by
// block, so that the writer's memory stays small whatever the length.
bool writeLongWav(const QString& path, int seconds);

// Frames and sample rate of a sound file as the decoder sees it.
struct Shape
{
    qint64 frames = 0;
    int sampleRate = 0;
};
Shape shapeOf(const QString& path);

// The chunks of a RIFF WAV file that the recorder tests look at.
struct WavChunks
{
    bool valid = false;
    quint32 riffSize = 0;
    quint16 formatTag = 0;
    quint16 channels = 0;
    quint32 samplesPerSec = 0;
    quint32 bytesPerSec = 0;
    quint16 blockAlign = 0;
    quint16 bitsPerSample = 0;
    quint32 dataSize = 0;
    qint64 dataBytesInFile = 0; // what follows the data chunk's header
};
WavChunks readWav(const QString& path);

} // namespace AudioFixtures

// Keeps one silent stream playing on the default output for its lifetime.
// The test server's null sink, left idle, renders ahead in blocks of up to two
// seconds, and each new stream then waits that long for its first samples to
// be taken; a stream that never stops keeps the sink at the latency a real
// sound card has.
class KeepOutputAwake
{
public:
    KeepOutputAwake();
    ~KeepOutputAwake();

private:
    std::unique_ptr<QIODevice> m_silence;
    std::unique_ptr<QAudioSink> m_sink;
};
