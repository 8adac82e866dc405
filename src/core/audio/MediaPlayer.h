#pragma once

#include "audio/SoundStream.h"

#include <memory>
#include <optional>
#include <QElapsedTimer>
#include <QObject>
#include <QString>

class PcmConverter;
class QAudioSink;
class QAudioSource;
class QIODevice;
class QTimer;

// The program's one player. It holds one file at a time, decoded block by
// block as it plays (SoundStream), so memory does not grow with the file's
// length; it plays all of it or a millisecond range through the default
// output, and records from the default input into an open WAV file. Nothing waits:
// Play and StartRecording return at once and callers poll Position and Length.
//
// Positions and lengths are milliseconds of the file, derived from its frames,
// so a whole play ends with Position() == Length() and a range play leaves
// Position() on its end, whatever the device's buffering.
//
// Failures: Open throws AppError with a device-style text. Play,
// StartRecording, Stop, Pause, Save and Length throw AppError("No MCI device
// open") when nothing is open; errors of the device itself (a range past the
// end, a command the mode does not allow) leave the player as it was.
class MediaPlayer : public QObject
{
    Q_OBJECT

public:
    enum class PlayerMode { NotOpen, Stopped, Playing, Paused, Recording };

    explicit MediaPlayer(QObject* parent = nullptr);
    ~MediaPlayer() override;

    QString FileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    // Closes what is open, then opens FileName(); MP3 or WAV, told by content.
    // A recording in progress is saved into its file first (recordingSaved).
    void Open();
    void Open(const QString& fileName);
    // Releases the file; a recording not yet saved is lost.
    void Close();

    // A range for the next Play only.
    void setStartPos(qint64 ms) { m_startPos = ms; }
    void setEndPos(qint64 ms) { m_endPos = ms; }

    // From the start position (or where the player stands) to the end
    // position (or the end of the file); stops there by itself.
    void Play();
    // Records into the open WAV file in that file's format, inserting at the
    // current position. Throws when there is no input device at all.
    void StartRecording();
    // Stops playing or recording; the position stays where it is.
    void Stop();
    // Pauses when playing, resumes when paused, nothing otherwise.
    void Pause();
    // Writes the open file's sound, recordings included, to FileName();
    // throws AppError with the file and the reason when it cannot.
    void Save();

    qint64 Position() const;
    qint64 Length() const;
    PlayerMode Mode() const { return m_mode; }
    bool isOpen() const { return m_mode != PlayerMode::NotOpen; }

    // Frames handed to the output device since the last Play (silence padding
    // excluded); lets a caller see when sound has reached the device.
    qint64 framesDelivered() const { return m_delivered; }

signals:
    // A recording was stopped and saved because another sound was opened.
    void recordingSaved(const QString& fileName);

private:
    void keepRecording();
    void requireOpen() const;
    qint64 msToFrame(qint64 ms) const;
    qint64 frameToMs(qint64 frame) const;
    qint64 currentFrame() const;
    qint64 playedFrames() const;
    bool startOutput(qint64 fromFrame, qint64 toFrame);
    void feed();
    void finishPlaying();
    void stopOutput();
    void collectRecording();
    void stopRecording();

    QString m_fileName;
    QString m_openName;
    PlayerMode m_mode = PlayerMode::NotOpen;
    SoundStream m_sound;
    std::optional<qint64> m_startPos;
    std::optional<qint64> m_endPos;

    qint64 m_positionFrame = 0; // where the player stands when not playing or recording

    // Playing: frames [m_playFrom, m_playTo) are handed out in order.
    QAudioSink* m_sink = nullptr; // owned; released with deleteLater
    QIODevice* m_sinkInput = nullptr;
    QTimer* m_feedTimer = nullptr;
    qint64 m_playFrom = 0;
    qint64 m_playTo = 0;
    qint64 m_delivered = 0; // sound frames written to the sink
    qint64 m_padded = 0;    // silence frames written after the sound
    qint64 m_pausedFrame = 0;
    std::vector<qint16> m_block; // the frames of one hand-over to the sink

    // Recording: captured frames, converted to the file's format, go in at m_recordAt.
    QAudioSource* m_source = nullptr; // owned; released with deleteLater
    QIODevice* m_sourceOutput = nullptr;
    std::unique_ptr<PcmConverter> m_converter;
    std::vector<qint16> m_recorded;
    qint64 m_recordAt = 0;
    QElapsedTimer m_recordClock;
    qint64 m_capturedFrames = 0; // input frames kept
};
