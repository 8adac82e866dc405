#include "audio/MediaPlayer.h"

#include "app/AppError.h"
#include "audio/PcmConverter.h"

#include <algorithm>
#include <QAudioDevice>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QTimer>
#include <utility>

namespace {

// Enough sound queued in the device to ride out a busy user-interface thread
// (the feed runs on it) without making Stop or Pause late: both act on the
// device at once, and positions do not depend on the queue.
constexpr qint64 OutputBufferUs = 250000;
constexpr int FeedIntervalMs = 20;
// Short capture fragments, so that stopping a recording loses little of its tail.
constexpr qint64 InputBufferUs = 50000;
// An input that was idle may hand a newly started stream what it gathered
// before the start. Early on, input beyond the time that has passed (plus a
// fragment or two) is such stale sound and is dropped from the front; later
// the check would only cut into sound of a device whose clock runs fast.
constexpr qint64 StaleInputWindowMs = 500;
constexpr qint64 InputSlackMs = 50;

QAudioFormat::SampleFormat captureFormat(int pcmBits)
{
    switch (pcmBits) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    default:
        return QAudioFormat::Int32;
    }
}

} // namespace

MediaPlayer::MediaPlayer(QObject* parent) : QObject(parent), m_feedTimer(new QTimer(this))
{
    m_feedTimer->setTimerType(Qt::PreciseTimer);
    m_feedTimer->setInterval(FeedIntervalMs);
    connect(m_feedTimer, &QTimer::timeout, this, &MediaPlayer::feed);
}

MediaPlayer::~MediaPlayer()
{
    Close();
}

void MediaPlayer::requireOpen() const
{
    if (m_mode == PlayerMode::NotOpen)
        throw AppError(QStringLiteral("No MCI device open"));
}

// Rounding up makes frameToMs(msToFrame(ms)) == ms, so a range play reports
// exactly the end position it was given.
qint64 MediaPlayer::msToFrame(qint64 ms) const
{
    const qint64 frame = (ms * m_sound.sampleRate() + 999) / 1000;
    return std::clamp<qint64>(frame, 0, m_sound.frames());
}

qint64 MediaPlayer::frameToMs(qint64 frame) const
{
    return m_sound.sampleRate() > 0 ? frame * 1000 / m_sound.sampleRate() : 0;
}

void MediaPlayer::Open(const QString& fileName)
{
    keepRecording();
    m_fileName = fileName;
    Open();
}

void MediaPlayer::Open()
{
    keepRecording();
    Close();
    SoundStream sound = SoundStream::open(m_fileName);
    if (QMediaDevices::defaultAudioOutput().isNull())
        throw AppError(QStringLiteral(
            "There is no audio device to play the file. Check that the sound system is running."));
    m_sound = std::move(sound);
    m_openName = m_fileName;
    m_positionFrame = 0;
    m_mode = PlayerMode::Stopped;
}

void MediaPlayer::keepRecording()
{
    if (m_mode != PlayerMode::Recording)
        return;
    // Another sound is asked for while the learner records: the take is
    // stopped and saved into its own file first, never dropped. When it
    // cannot be written the new sound does not start either.
    const QString take = m_openName;
    Stop();
    m_sound.writeWav(take);
    Close();
    emit recordingSaved(take);
}

void MediaPlayer::Close()
{
    switch (m_mode) {
    case PlayerMode::Playing:
    case PlayerMode::Paused:
        m_mode = PlayerMode::Stopped;
        stopOutput();
        break;
    case PlayerMode::Recording:
        // Cut off: what was captured is dropped, the file stays as it was.
        m_mode = PlayerMode::Stopped;
        m_source->stop();
        m_source->deleteLater();
        m_source = nullptr;
        m_sourceOutput = nullptr;
        m_converter.reset();
        m_recorded.clear();
        break;
    default:
        break;
    }
    m_sound = SoundStream();
    m_openName.clear();
    m_positionFrame = 0;
    m_mode = PlayerMode::NotOpen;
}

void MediaPlayer::Play()
{
    requireOpen();
    const std::optional<qint64> start = std::exchange(m_startPos, std::nullopt);
    const std::optional<qint64> end = std::exchange(m_endPos, std::nullopt);
    if (m_mode == PlayerMode::Recording)
        return;
    const qint64 length = Length();
    if ((start && (*start < 0 || *start > length)) || (end && (*end < 0 || *end > length)))
        return;
    const qint64 from = start ? msToFrame(*start) : currentFrame();
    const qint64 to = end ? msToFrame(*end) : m_sound.frames();
    if (from > to)
        return;

    if (m_mode == PlayerMode::Playing || m_mode == PlayerMode::Paused) {
        m_mode = PlayerMode::Stopped;
        stopOutput();
    }
    m_positionFrame = from;
    if (from < to)
        startOutput(from, to);
}

bool MediaPlayer::startOutput(qint64 fromFrame, qint64 toFrame)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(m_sound.sampleRate());
    format.setChannelCount(m_sound.channels());
    format.setSampleFormat(QAudioFormat::Int16);

    m_sink = new QAudioSink(device, format, this);
    m_sink->setBufferSize(format.bytesForDuration(OutputBufferUs));
    m_sinkInput = m_sink->start();
    if (!m_sinkInput || m_sink->error() != QAudio::NoError) {
        stopOutput();
        return false;
    }
    m_playFrom = fromFrame;
    m_playTo = toFrame;
    m_delivered = 0;
    m_padded = 0;
    m_mode = PlayerMode::Playing;
    // The first samples go out now rather than on the first tick.
    feed();
    if (m_mode == PlayerMode::Playing)
        m_feedTimer->start();
    return true;
}

// Hands the device what it has room for. After the last sound frame the
// device gets silence: a short sound would otherwise never fill the device's
// start threshold, and the end is recognised by the sound frames having been
// played, not by the device running dry.
void MediaPlayer::feed()
{
    if (m_mode != PlayerMode::Playing || !m_sink)
        return;
    const QAudio::Error error = m_sink->error();
    if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError) {
        m_positionFrame = currentFrame();
        m_mode = PlayerMode::Stopped;
        stopOutput();
        return;
    }

    const int frameBytes = m_sink->format().bytesPerFrame();
    qint64 room = m_sink->bytesFree() / frameBytes;
    const qint64 remaining = m_playTo - m_playFrom - m_delivered;
    if (room > 0 && remaining > 0) {
        // Decoded now, as much as the device takes: a frame the device
        // refuses is read again on the next tick.
        const qint64 n = std::min(room, remaining);
        m_block.resize(std::size_t(n * m_sound.channels()));
        const qint64 got = m_sound.read(m_playFrom + m_delivered, m_block.data(), n);
        const qint64 written =
            m_sinkInput->write(reinterpret_cast<const char*>(m_block.data()), got * frameBytes);
        const qint64 frames = std::max<qint64>(written, 0) / frameBytes;
        m_delivered += frames;
        room -= frames;
    }
    if (room > 0 && m_delivered == m_playTo - m_playFrom) {
        const QByteArray silence(room * frameBytes, '\0');
        m_padded += std::max<qint64>(m_sinkInput->write(silence), 0) / frameBytes;
    }
    if (playedFrames() >= m_playTo - m_playFrom)
        finishPlaying();
}

qint64 MediaPlayer::playedFrames() const
{
    if (!m_sink)
        return 0;
    const int frameBytes = m_sink->format().bytesPerFrame();
    const qint64 queued =
        std::max<qint64>(m_sink->bufferSize() - m_sink->bytesFree(), 0) / frameBytes;
    return std::max<qint64>(m_delivered + m_padded - queued, 0);
}

qint64 MediaPlayer::currentFrame() const
{
    switch (m_mode) {
    case PlayerMode::Playing:
        return m_playFrom + std::min(playedFrames(), m_playTo - m_playFrom);
    case PlayerMode::Paused:
        return m_pausedFrame;
    case PlayerMode::Recording:
        return m_recordAt + qint64(m_recorded.size()) / m_sound.channels();
    default:
        return m_positionFrame;
    }
}

void MediaPlayer::finishPlaying()
{
    m_positionFrame = m_playTo;
    m_mode = PlayerMode::Stopped;
    stopOutput();
}

void MediaPlayer::stopOutput()
{
    m_feedTimer->stop();
    if (m_sink) {
        m_sink->stop();
        // The sink's destructor runs the event loop; never inside a caller's call.
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    m_sinkInput = nullptr;
}

void MediaPlayer::StartRecording()
{
    requireOpen();
    if (m_mode == PlayerMode::Recording || m_sound.pcmBits() == 0)
        return;
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw AppError(QStringLiteral("There is no audio input device to record from."));

    if (m_mode == PlayerMode::Playing || m_mode == PlayerMode::Paused) {
        m_positionFrame = currentFrame();
        m_mode = PlayerMode::Stopped;
        stopOutput();
    }

    QAudioFormat wanted;
    wanted.setSampleRate(m_sound.sampleRate());
    wanted.setChannelCount(m_sound.channels());
    wanted.setSampleFormat(captureFormat(m_sound.pcmBits()));
    const QAudioFormat format =
        device.isFormatSupported(wanted) ? wanted : device.preferredFormat();

    m_source = new QAudioSource(device, format, this);
    m_source->setBufferSize(format.bytesForDuration(InputBufferUs));
    m_sourceOutput = m_source->start();
    if (!m_sourceOutput || m_source->error() != QAudio::NoError) {
        m_source->stop();
        m_source->deleteLater();
        m_source = nullptr;
        m_sourceOutput = nullptr;
        return;
    }
    m_converter = std::make_unique<PcmConverter>(m_source->format(), m_sound.sampleRate(),
                                                 m_sound.channels());
    m_recorded.clear();
    m_recordAt = m_positionFrame;
    m_capturedFrames = 0;
    m_recordClock.start();
    m_mode = PlayerMode::Recording;
    connect(m_sourceOutput, &QIODevice::readyRead, this, &MediaPlayer::collectRecording);
}

void MediaPlayer::collectRecording()
{
    if (m_mode != PlayerMode::Recording || !m_sourceOutput)
        return;
    const QByteArray chunk = m_sourceOutput->readAll();
    const QAudioFormat format = m_source->format();
    const int frameBytes = format.bytesPerFrame();
    if (chunk.isEmpty() || frameBytes <= 0)
        return;
    QByteArrayView kept(chunk);
    const qint64 elapsed = m_recordClock.elapsed();
    if (elapsed < StaleInputWindowMs) {
        const qint64 allowed = (elapsed + InputSlackMs) * format.sampleRate() / 1000;
        const qint64 excess = m_capturedFrames + kept.size() / frameBytes - allowed;
        if (excess > 0)
            kept = kept.sliced(std::min(excess * frameBytes, kept.size()));
    }
    m_capturedFrames += kept.size() / frameBytes;
    m_converter->convert(kept, m_recorded);
}

void MediaPlayer::stopRecording()
{
    collectRecording();
    m_source->stop();
    m_source->deleteLater();
    m_source = nullptr;
    m_sourceOutput = nullptr;
    m_converter.reset();

    const qint64 frames = qint64(m_recorded.size()) / m_sound.channels();
    const qint64 at = std::min(m_recordAt, m_sound.frames());
    m_sound.insert(at, std::exchange(m_recorded, {}));
    m_positionFrame = at + frames;
    m_mode = PlayerMode::Stopped;
}

void MediaPlayer::Stop()
{
    requireOpen();
    switch (m_mode) {
    case PlayerMode::Playing:
    case PlayerMode::Paused:
        m_positionFrame = currentFrame();
        m_mode = PlayerMode::Stopped;
        stopOutput();
        break;
    case PlayerMode::Recording:
        stopRecording();
        break;
    default:
        break;
    }
}

void MediaPlayer::Pause()
{
    requireOpen();
    if (m_mode == PlayerMode::Playing) {
        m_pausedFrame = currentFrame();
        m_feedTimer->stop();
        m_sink->suspend();
        m_mode = PlayerMode::Paused;
    } else if (m_mode == PlayerMode::Paused) {
        m_sink->resume();
        const QAudio::State state = m_sink->state();
        if (state == QAudio::ActiveState || state == QAudio::IdleState) {
            m_mode = PlayerMode::Playing;
            feed();
            if (m_mode == PlayerMode::Playing)
                m_feedTimer->start();
        } else {
            // The device would not resume: play the rest afresh.
            const qint64 to = m_playTo;
            m_positionFrame = m_pausedFrame;
            m_mode = PlayerMode::Stopped;
            stopOutput();
            if (m_positionFrame < to)
                startOutput(m_positionFrame, to);
        }
    }
}

void MediaPlayer::Save()
{
    requireOpen();
    if (m_mode == PlayerMode::Recording || m_sound.pcmBits() == 0)
        return;
    // A recording that cannot be written is the learner's work lost: that is
    // reported, unlike the device's refusals of a command.
    m_sound.writeWav(m_fileName);
}

qint64 MediaPlayer::Position() const
{
    return frameToMs(currentFrame());
}

qint64 MediaPlayer::Length() const
{
    requireOpen();
    qint64 frames = m_sound.frames();
    if (m_mode == PlayerMode::Recording)
        frames += qint64(m_recorded.size()) / m_sound.channels();
    return frameToMs(frames);
}
