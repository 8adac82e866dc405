// Time from PlaySpell to the first samples handed to the audio device, over
// 50 calls on a syllable MP3; prints the median. Needs a running sound server.

#include "app/AppPath.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "AudioFixtures.h"

#include <algorithm>
#include <cstdio>
#include <QAudioDevice>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QTemporaryDir>
#include <vector>

using namespace Qt::StringLiterals;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (QMediaDevices::defaultAudioOutput().isNull()) {
        std::fprintf(stderr, "bench_playspell: no audio output device\n");
        return 1;
    }
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(u"Sound"_s));
    // A spoken syllable's file: about half a second, 44.1 kHz.
    if (!AudioFixtures::writeTone(dir.filePath(u"Sound/hao3.mp3"_s), 500, 44100,
                                  AudioFixtures::Kind::Mp3)) {
        std::fprintf(stderr, "bench_playspell: cannot write the syllable file\n");
        return 1;
    }
    setAppPath(dir.path());

    constexpr int Calls = 50;
    MediaPlayer player;
    std::vector<double> ms;
    for (int i = 0; i < Calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        PlaySpell(player, u"hǎo"_s);
        while (player.framesDelivered() == 0 && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        ms.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (player.framesDelivered() == 0) {
            std::fprintf(stderr, "bench_playspell: call %d handed no samples\n", i + 1);
            return 1;
        }
        // Let released streams go before the next call, as between clicks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    player.Close();

    std::sort(ms.begin(), ms.end());
    const double median = (ms[Calls / 2 - 1] + ms[Calls / 2]) / 2;
    std::printf("PlaySpell to first samples, median of %d: %.2f ms (min %.2f, max %.2f)\n", Calls,
                median, ms.front(), ms.back());
    return 0;
}
