// Start-up as the learner sees it: from starting the program until its window
// is mapped and until the navigation is filled, against a bare Qt window
// started the same way in the same run. The program reports both moments
// when VELMORA_TRACE_STARTUP is set; this executable, called with --bare, is
// the bare window.
//
//   bench_startup PROGRAM [RUNS]
//
// Uses the platform of the environment (xcb under Xvfb, or offscreen). Run by
// hand: a benchmark, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <QWindow>

namespace {

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class MappedTrace final : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && window && window->isExposed()) {
            std::fprintf(stderr, "velmora-startup mapped %lld\n", static_cast<long long>(nowNs()));
            std::fflush(stderr);
            QCoreApplication::quit();
        }
        return false;
    }
};

int bareWindow(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(1014, 711);
    MappedTrace trace;
    window.winId();
    window.windowHandle()->installEventFilter(&trace);
    window.show();
    return QApplication::exec();
}

// Starts program and returns the milliseconds until each reported moment
// (-1 for one not reported within the time limit).
QList<double> run(const QString& program, const QStringList& args, int moments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VELMORA_TRACE_STARTUP"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    const qint64 start = nowNs();
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    QList<double> out(moments, -1);
    QByteArray seen;
    int found = 0;
    while (found < moments && process.waitForReadyRead(10000)) {
        seen += process.readAll();
        found = 0;
        for (const QByteArray& line : seen.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[0] == "velmora-startup" && found < moments)
                out[found++] = (parts[2].toLongLong() - start) / 1e6;
        }
    }
    process.kill();
    process.waitForFinished();
    return out;
}

void print(const char* name, QList<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-28s median %7.1f ms (%.1f..%.1f)\n", name, values[values.size() / 2],
                values.front(), values.back());
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return bareWindow(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_startup PROGRAM [RUNS]\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const QString program = QString::fromLocal8Bit(argv[1]);
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 11;
    QList<double> bare;
    QList<double> mapped;
    QList<double> navigation;
    for (int i = 0; i < runs; ++i) {
        bare.append(run(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")}, 1)[0]);
        const QList<double> v = run(program, {}, 2);
        mapped.append(v[0]);
        navigation.append(v[1]);
    }
    print("bare Qt window mapped", bare);
    print("Velmora window mapped", mapped);
    print("Velmora navigation filled", navigation);
    return 0;
}
