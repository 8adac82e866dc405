// Start-up as the learner sees it: from starting the program until its window
// is mapped and until the navigation is filled, against a bare Qt window
// started the same way in the same run. The program reports both moments
// when VELMORA_TRACE_STARTUP is set; this executable, called with --bare, is
// the bare window.
//
//   bench_startup PROGRAM [RUNS [PROGRAM ARGUMENTS...]]
//
// It also reports the program's resident memory once the navigation is
// filled.
// Uses the platform of the environment (xcb under Xvfb, or offscreen). Run by
// hand: a benchmark, not a test.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <QApplication>
#include <QFile>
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
QList<double> run(const QString& program, const QStringList& args, int moments,
                  double* residentMb = nullptr)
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
    if (residentMb) {
        QFile status(QStringLiteral("/proc/%1/status").arg(process.processId()));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    *residentMb = line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
            }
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
    const QStringList programArgs = QCoreApplication::arguments().mid(3);
    QList<double> bare;
    QList<double> mapped;
    QList<double> navigation;
    QList<double> resident;
    for (int i = 0; i < runs; ++i) {
        bare.append(run(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")}, 1)[0]);
        double mb = 0;
        const QList<double> v = run(program, programArgs, 2, &mb);
        mapped.append(v[0]);
        navigation.append(v[1]);
        resident.append(mb);
    }
    print("bare Qt window mapped", bare);
    print("Velmora window mapped", mapped);
    print("Velmora navigation filled", navigation);
    std::sort(resident.begin(), resident.end());
    std::printf("%-28s median %7.1f MB (%.1f..%.1f)\n", "Velmora resident, filled",
                resident[resident.size() / 2], resident.front(), resident.back());
    return 0;
}
