// What comparing a recording costs and how well the verdicts agree with the
// course, measured on a built course:
//
//   bench_pronunciation [BIN] [--runs N] [--line SECONDS] [--confusion | --show]
//
// BIN is the program folder with its course (build/bin by default). Without
// a mode: the contour, alignment and verdicts of the course's lesson line
// nearest to 5 seconds (or --line SECONDS), decoding apart, against itself
// and against the same text in the other speaker's voice (the course's
// synthesiser standing in for a learner); then the compare view from the
// call that a Compare tool makes until the view is painted. --show opens the
// window and that view on the screen, for a look or a screenshot.
// --confusion: the verdict over every syllable file of Sound\ named with a
// tone digit 1 to 4, against the tone its name gives. Run by hand: a
// benchmark, not a test.
#include "ProcessFigures.h"
#include "app/CourseSession.h"
#include "app/Fonts.h"
#include "app/ZoMain.h"
#include "audio/SoundFile.h"
#include "CourseAudio.h"
#include "lessons/PinyinText.h"
#include "pronunciation/CompareView.h"
#include "pronunciation/Pronunciation.h"
#include "RecordingDialogs.h"
#include "Speech.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Processor time of the whole process (the comparison tracks the model on a
// second thread): on a shared machine, what the work costs apart from the
// waiting for a core.
double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Line
{
    QString file;
    QString chinese;
    QStringList syllables;
    QString speaker;
    double seconds = 0;
};

// The lines of the course's source, with the file each was recorded into.
QList<Line> courseLines(const QString& bin, const QString& source)
{
    QList<Line> lines;
    const QRegularExpression speakerLine(QStringLiteral("^([AB]):\\s"));
    for (const QString& name :
         QDir(source + QStringLiteral("/course/lessons")).entryList({QStringLiteral("*.txt")})) {
        QFile f(source + QStringLiteral("/course/lessons/") + name);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QStringList text = QString::fromUtf8(f.readAll()).split(u'\n');
        QString key;
        int order = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i].startsWith(QStringLiteral("Key:")))
                key = text[i].mid(4).trimmed();
            const auto m = speakerLine.match(text[i]);
            if (!m.hasMatch() || i + 1 >= text.size())
                continue;
            ++order;
            Line l;
            l.speaker = m.captured(1);
            l.chinese = PinyinText::plainChinese(text[i].mid(m.capturedLength()).trimmed());
            for (const QString& token : text[i + 1].split(u' ', Qt::SkipEmptyParts)) {
                if (std::any_of(token.begin(), token.end(), [](QChar c) { return c.isLetter(); }))
                    l.syllables.append(token);
            }
            l.file = QStringLiteral("%1/Lessons/Lesson%2/%3.mp3").arg(bin, key).arg(order);
            lines.append(l);
        }
    }
    return lines;
}

void untilPainted(QWidget& w)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    w.repaint();
}

int confusion(const QString& bin)
{
    using Pronunciation::Shape;
    int table[5][6] = {};
    QStringList misheard[5];
    const QDir sound(bin + QStringLiteral("/Sound"));
    for (const QString& file :
         sound.entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name)) {
        const QString name = file.chopped(4);
        const int tone = name.isEmpty() ? 0 : name.back().digitValue();
        if (tone < 1 || tone > 4)
            continue;
        int rate = 0;
        const std::vector<qint16> pcm = Pronunciation::readTake({sound.filePath(file)}, rate);
        // The file as the learner's take, against itself as the model.
        const Pronunciation::Comparison c = Pronunciation::compare(pcm, rate, pcm, rate, {name});
        const Shape heard = c.hasVerdict() ? c.syllables.front().heard : Shape::None;
        ++table[tone][int(heard)];
        if (int(heard) != tone)
            misheard[tone].append(QStringLiteral("%1 (%2)").arg(
                name, heard == Shape::None ? QStringLiteral("none") : shapeName(heard)));
    }
    std::printf("written \\ heard   none  level rising dipping falling neutral   agree\n");
    static const char* const names[] = {"", "1 level", "2 rising", "3 dipping", "4 falling"};
    bool reached = true;
    for (int t = 1; t <= 4; ++t) {
        int total = 0;
        for (int h = 0; h < 6; ++h)
            total += table[t][h];
        const double share = total > 0 ? 100.0 * table[t][t] / total : 0;
        reached = reached && share >= (t == 3 ? 85 : 95);
        std::printf("tone %-11s %6d %6d %6d %7d %7d %7d  %5.1f %%\n", names[t], table[t][0],
                    table[t][1], table[t][2], table[t][3], table[t][4], table[t][5], share);
    }
    for (int t = 1; t <= 4; ++t) {
        if (!misheard[t].isEmpty())
            std::printf("tone %d misheard: %s\n", t,
                        qPrintable(misheard[t].join(QStringLiteral(", "))));
    }
    std::printf("goal (95 %% of tones 1, 2, 4; 85 %% of tone 3): %s\n",
                reached ? "reached" : "missed");
    return reached ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));
    const bool show = args.removeAll(QStringLiteral("--show")) > 0;
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    RecordingDialogs dialogs;
    const bool wantConfusion = args.removeAll(QStringLiteral("--confusion")) > 0;
    const auto option = [&args](const QString& name, double fallback) {
        const qsizetype i = args.indexOf(name);
        if (i < 0 || i + 1 >= args.size())
            return fallback;
        const double v = args[i + 1].toDouble();
        args.remove(i, 2);
        return v;
    };
    const int runs = std::max(1, int(option(QStringLiteral("--runs"), 21)));
    const double lineSeconds = option(QStringLiteral("--line"), 5);
    const QString bin =
        QDir(args.isEmpty() ? QStringLiteral(VELMORA_BIN_DIR) : args.front()).absolutePath();
    if (wantConfusion)
        return confusion(bin);

    QList<Line> lines = courseLines(bin, QStringLiteral(VELMORA_SOURCE_DIR));
    for (Line& l : lines) {
        try {
            const SoundData d = SoundFile::read(l.file);
            l.seconds = double(d.frames()) / d.sampleRate;
        } catch (const AppError&) {
            l.seconds = 0;
        }
    }
    const Line* model = nullptr;
    for (const Line& l : lines) {
        if (l.seconds > 0 &&
            (!model || std::abs(l.seconds - lineSeconds) < std::abs(model->seconds - lineSeconds)))
            model = &l;
    }
    if (!model) {
        std::printf("no lesson line files in %s\n", qPrintable(bin));
        return 1;
    }
    std::printf("model: %s, %.2f s, %lld syllables: %s\n", qPrintable(model->file), model->seconds,
                qint64(model->syllables.size()), qPrintable(model->syllables.join(u' ')));

    // The learner: the same text in the other speaker's voice, with the
    // pauses a learner leaves around a take.
    QTemporaryDir dir;
    const QString learnerFile = dir.filePath(QStringLiteral("learner.wav"));
    {
        SoundData d;
        d.sampleRate = Speech::sampleRate();
        d.channels = 1;
        const Voice voice =
            model->speaker == u"A" ? CourseAudio::speakerB() : CourseAudio::speakerA();
        d.samples.assign(std::size_t(d.sampleRate / 2), 0);
        const std::vector<qint16> speech = Speech::speak(model->chinese, voice);
        d.samples.insert(d.samples.end(), speech.begin(), speech.end());
        d.samples.insert(d.samples.end(), std::size_t(d.sampleRate / 2), 0);
        SoundFile::writeWav(learnerFile, d);
        std::printf("learner: the same text in the other voice, %.2f s\n",
                    double(d.samples.size()) / d.sampleRate);
    }

    if (show) {
        TfrmZoMain main(bin);
        main.resize(1014, 711);
        main.show();
        dialogs.answerDialog = [](QObject& dialog) {
            return static_cast<QDialog&>(dialog).exec();
        };
        QTimer::singleShot(500, &main, [&] {
            CompareView::showFor(main.session(), main, {model->file}, {learnerFile},
                                 model->syllables, &main);
            QCoreApplication::quit();
        });
        return QApplication::exec();
    }

    int modelRate = 0;
    QElapsedTimer decodeClock;
    decodeClock.start();
    const std::vector<qint16> m = Pronunciation::readTake({model->file}, modelRate);
    std::printf("decoding the model's MP3: %.1f ms\n", double(decodeClock.nsecsElapsed()) / 1e6);
    const auto measure = [&](const QString& file, const char* what) {
        int rate = 0;
        const std::vector<qint16> l = Pronunciation::readTake({file}, rate);
        QList<double> wall;
        QList<double> cpu;
        Pronunciation::Comparison c;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            const double c0 = cpuMs();
            t.start();
            c = Pronunciation::compare(m, modelRate, l, rate, model->syllables);
            wall.append(double(t.nsecsElapsed()) / 1e6);
            cpu.append(cpuMs() - c0);
        }
        const Figures w = figures(wall);
        const Figures p = figures(cpu);
        std::printf("%-26s wall median %6.1f ms (%5.1f..%6.1f), cpu median %6.1f ms "
                    "(%5.1f..%6.1f); score %d\n",
                    what, w.median, w.min, w.max, p.median, p.min, p.max, c.overallScore());
        QStringList verdicts;
        for (const Pronunciation::Syllable& s : c.syllables)
            verdicts.append(
                QStringLiteral("%1 %2 %3").arg(s.pinyin, shapeName(s.heard)).arg(s.score));
        std::printf("  %s\n", qPrintable(verdicts.join(QStringLiteral(", "))));
    };
    measure(model->file, "the line against itself:");
    measure(learnerFile, "against the other voice:");

    // The view: from the Compare tool's call until the view is painted.
    TfrmZoMain main(bin);
    main.resize(1014, 711);
    main.show();
    untilPainted(main);
    QList<double> open;
    QList<double> openCpu;
    QElapsedTimer t;
    double c0 = 0;
    dialogs.answerDialog = [&](QObject& dialog) {
        auto& view = static_cast<QWidget&>(dialog);
        view.show();
        untilPainted(view);
        open.append(double(t.nsecsElapsed()) / 1e6);
        openCpu.append(cpuMs() - c0);
        view.hide();
        return 0;
    };
    for (int r = 0; r < runs; ++r) {
        c0 = cpuMs();
        t.start();
        CompareView::showFor(main.session(), main, {model->file}, {learnerFile}, model->syllables,
                             &main);
    }
    if (open.isEmpty()) {
        std::printf("the compare view did not open: %s\n",
                    qPrintable(dialogs.texts().join(QStringLiteral(" | "))));
        return 1;
    }
    const Figures v = figures(open);
    const Figures vc = figures(openCpu);
    std::printf("compare view, call to painted (both files decoded each time): wall median "
                "%.1f ms (%.1f..%.1f), cpu median %.1f ms (%.1f..%.1f)\n",
                v.median, v.min, v.max, vc.median, vc.min, vc.max);
    return 0;
}
