/*
 * Wraps sequences of player calls so that a failing step ends in a fixed "Error" message box
 * rather than escaping to the caller. guarded runs a step lambda and catches the exception; the
 * play, record and stop helpers are built on it, while the header writer, the media file player
 * and the end test let their exceptions through.
 */
#include "audio/Recorder.h"

#include "app/AppError.h"
#include "app/DialogService.h"
#include "audio/MediaPlayer.h"
#include "audio/SyllableSound.h"
#include "content/CoursePaths.h"

#include <algorithm>
#include <exception>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

void showFixedError(const QString& text)
{
    dialogs().message(QStringLiteral("Error"), text, DialogService::Icon::Error);
}

// Runs the steps; any failure, ours or a library's, ends in the fixed message.
template <typename Steps> void guarded(const QString& message, Steps steps)
{
    try {
        steps();
    } catch (const std::exception&) {
        // Only exceptions derived from std::exception are caught; any other kind still propagates.
        showFixedError(message);
    }
}

void putLe32(char* at, quint32 value)
{
    qToLittleEndian(value, at);
}

void putLe16(char* at, quint16 value)
{
    qToLittleEndian(value, at);
}

} // namespace

void PlayFile(MediaPlayer& player, const QString& FileName)
{
    guarded(QStringLiteral("Media device initializa failed!"), [&] {
        player.Open(FileName);
        player.Play();
    });
}

void RecordToFile(MediaPlayer& player, const QString& FileName)
{
    guarded(QStringLiteral("Media device initializa failed!"), [&] {
        // Closing first drops a recording in progress; otherwise Open would save that take,
        // possibly into the file being rewritten here.
        player.Close();
        WriteWaveHeader(1, 8, 11025, FileName);
        player.Open(FileName);
        player.StartRecording();
    });
}

void StopPlaying(MediaPlayer& player)
{
    guarded(QStringLiteral("Error while stop player!"), [&] {
        player.Stop();
        player.Close();
    });
}

void StopRecording(MediaPlayer& player)
{
    guarded(QStringLiteral("Error while save file!"), [&] {
        player.Stop();
        player.Save();
        player.Close();
    });
}

bool IsPlayEnd(MediaPlayer& player)
{
    // A whole play that has finished leaves the position on the last frame, so both sides convert
    // the same frame count; a range play that stops earlier keeps this false.
    return player.Length() == player.Position();
}

void WriteWaveHeader(int Channels, int BitsPerSample, int SamplesPerSec, const QString& FileName)
{
    // For the recording header, mono, 8 bits at 11025 Hz give 1 byte per sample, a byte rate of
    // 11025 and a block alignment of 1.
    const int bytesPerSample = BitsPerSample / 8;
    char header[44] = {};
    std::copy_n("RIFF", 4, header);
    // 36 is the 44-byte header less the 8 bytes of the RIFF tag and this size field, with no data
    // yet.
    putLe32(header + 4, 36);
    std::copy_n("WAVE", 4, header + 8);
    std::copy_n("fmt ", 4, header + 12);
    putLe32(header + 16, 16);
    putLe16(header + 20, 1);
    putLe16(header + 22, quint16(Channels));
    putLe32(header + 24, quint32(SamplesPerSec));
    putLe32(header + 28, quint32(Channels * SamplesPerSec * bytesPerSample));
    putLe16(header + 32, quint16(Channels * bytesPerSample));
    putLe16(header + 34, quint16(BitsPerSample));
    std::copy_n("data", 4, header + 36);
    putLe32(header + 40, 0);

    QFile file(FileName);
    // Truncating keeps an earlier, longer file from leaving its old samples after the new header.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(header, sizeof header) != qint64(sizeof header) || !file.flush())
        throw AppError(QStringLiteral("Cannot write ") + FileName);
}

void PlayMediaFile(MediaPlayer& player, const QString& path)
{
    if (!QFileInfo(path).isFile())
        return;
    player.Open(path);
    player.Play();
}

void PlaySpell(MediaPlayer& player, const QString& Syllable)
{
    const QString path = CoursePaths::join(CoursePaths::syllableSound(syllableSoundName(Syllable)));
    // Checking first keeps a missing sound silent, while PlayFile still reports a file that fails
    // to open.
    if (QFileInfo(path).isFile())
        PlayFile(player, path);
}
