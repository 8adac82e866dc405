// Memory of the player on a long file: opens a WAV (the one given, or 30
// minutes of 44.1 kHz 16-bit stereo written to a temporary folder, 317 MB),
// plays three seconds from the start and a range near the end, and prints the
// resident and peak resident memory of the process after each step, with the
// time Open took. Needs a running sound server.
//
//   bench_longplay [FILE.wav]

#include "ProcessFigures.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"

#include <cstdio>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryDir>

namespace {

void report(const char* step)
{
    const double rss = double(processStatusKb("VmRSS")) / 1024;
    const double hwm = double(processStatusKb("VmHWM")) / 1024;
    std::printf("%-34s resident %7.1f MB, peak %7.1f MB\n", step, rss, hwm);
    std::fflush(stdout);
}

void waitWhilePlaying(MediaPlayer& player, qint64 ms)
{
    QElapsedTimer timer;
    timer.start();
    while (player.Mode() == MediaPlayer::PlayerMode::Playing && timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "bench_longplay: no audio output device\n");
        return 1;
    }
    report("start");
    QTemporaryDir dir;
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = dir.filePath(QStringLiteral("long.wav"));
        if (!AudioFixtures::writeLongWav(path, 30 * 60)) {
            std::fprintf(stderr, "bench_longplay: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    std::printf("file: %s, %.1f MB\n", qPrintable(path), double(QFile(path).size()) / 1e6);
    report("before Open");

    MediaPlayer player;
    QElapsedTimer timer;
    timer.start();
    player.Open(path);
    std::printf("Open took %.1f ms; length %lld ms\n", double(timer.nsecsElapsed()) / 1e6,
                static_cast<long long>(player.Length()));
    report("after Open");

    player.Play();
    waitWhilePlaying(player, 3000);
    report("after 3 s of play");
    player.Stop();

    const qint64 end = player.Length() - 1000;
    player.setStartPos(end - 2000);
    player.setEndPos(end);
    player.Play();
    waitWhilePlaying(player, 5000);
    std::printf("range play stopped at %lld ms (asked %lld)\n",
                static_cast<long long>(player.Position()), static_cast<long long>(end));
    report("after a range near the end");
    player.Close();
    return 0;
}
