// A benchmark, not a test: bench_splash COURSE_FOLDER [SECONDS] [RUNS]
// Shows the splash window of the course and measures, while the strip moves,
// the processor time the program spends (per cent of one core, from
// /proc/self/stat) and the frames drawn per second. Run it on a real display
// (or Xvfb); the offscreen platform draws nothing to a screen.
#include "app/AppPath.h"
#include "app/FlashForm.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

double cpuSeconds()
{
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // Fields after the command's closing parenthesis; utime and stime are 14 and 15.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    const double ticks = fields.value(11).toDouble() + fields.value(12).toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_splash COURSE_FOLDER [SECONDS] [RUNS]\n");
        return 2;
    }
    setAppPath(QString::fromLocal8Bit(argv[1]) + u'/');
    const int seconds = argc > 2 ? std::atoi(argv[2]) : 5;
    const int runs = argc > 3 ? std::atoi(argv[3]) : 5;
    QList<double> cpu;
    QList<double> fps;
    for (int run = 0; run < runs; ++run) {
        TfrmFlashForm splash;
        splash.show();
        if (!QTest::qWaitForWindowExposed(&splash))
            return 1;
        QTest::qWait(500);
        const double cpu0 = cpuSeconds();
        const int frames0 = splash.frames();
        QElapsedTimer clock;
        clock.start();
        QTest::qWait(seconds * 1000);
        const double wall = double(clock.elapsed()) / 1000.0;
        cpu.append(100.0 * (cpuSeconds() - cpu0) / wall);
        fps.append(double(splash.frames() - frames0) / wall);
        std::printf("run %d: cpu %.1f %% of one core, %.1f frames/s, interval %d ms\n", run + 1,
                    cpu.back(), fps.back(), splash.Timer1->interval());
        splash.Image1Click();
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(fps.begin(), fps.end());
    std::printf("cpu median %.1f %% (%.1f..%.1f), fps median %.1f (%.1f..%.1f)\n",
                cpu[cpu.size() / 2], cpu.front(), cpu.back(), fps[fps.size() / 2], fps.front(),
                fps.back());
    return 0;
}
