// What the learner waits for when opening a lesson: from the click on its
// number until the window is painted, for lessons of 20, 200 and 1000 lines,
// against the floor of the same run (painting the window once more with
// nothing changed); and the program's resident memory at start-up, with the
// 1000-line lesson open and after a short lesson again.
//
//   bench_selectlesson [--words N] [--write DIR]
//
// --words N gives the course a vocabulary of N words (the shared data sets
// are opened over it); --write DIR only writes that course (China.bin) into
// DIR, for the start-up benchmark. Run by hand: a benchmark, not a test.
#include "ProcessFigures.h"
#include "app/Fonts.h"
#include "app/ZoMain.h"
#include "CourseDatabase.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "RecordingDialogs.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

namespace {

const QString kChinese = QStringLiteral("我们_今天_下午_去_北京_看_朋友_。");
const QString kSpell = QStringLiteral("wǒ men jīn tiān xià wǔ qù běi jīng kàn péng you 。");
const QString kEnglish = QStringLiteral("This afternoon we are going to Beijing to see friends.");

CourseLesson lessonOf(int key, int lines)
{
    CourseLesson l;
    l.key = key;
    l.folder = key;
    l.catalog = QStringLiteral("Size %1").arg(lines);
    l.title = QStringLiteral("%1 lines").arg(lines);
    for (int i = 0; i < lines; ++i)
        l.lines.append({QStringLiteral("A"), kChinese, kSpell, kEnglish, i * 1000, i * 1000 + 900});
    return l;
}

// Synthetic vocabulary: distinct two-syllable words.
QList<CourseWord> vocabulary(int count)
{
    static const QStringList syllables = kSpell.split(u' ').mid(0, 12);
    static const QString characters = QStringLiteral("我们今天下午去北京看朋友");
    QList<CourseWord> words;
    words.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int a = i % 12;
        const int b = (i / 12) % 12;
        words.append({QString(characters[a]) + characters[b] + QString::number(i),
                      syllables[a] + u' ' + syllables[b], QStringLiteral("word %1").arg(i),
                      QString(), QString()});
    }
    return words;
}

// Returns to an event loop, as the program does after a click: what the
// click left (deferred deletes, layout, update requests) is processed; then
// paints the window as the screen would show it.
void untilPainted(QWidget& window)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
    window.repaint();
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    RecordingDialogs dialogs;
    int words = 0;
    const QStringList args = QCoreApplication::arguments();
    if (const qsizetype i = args.indexOf(QStringLiteral("--words")); i > 0 && i + 1 < args.size())
        words = args[i + 1].toInt();

    FixtureCourse course;
    course.course = Course();
    const QList<int> sizes = {20, 200, 1000};
    int key = 0;
    for (int n : sizes) {
        course.course.catalogs.append({QStringLiteral("Size %1").arg(n), QString(), key});
        course.course.lessons.append(lessonOf(++key, n));
    }
    course.course.words = vocabulary(words);
    if (const qsizetype i = args.indexOf(QStringLiteral("--write")); i > 0 && i + 1 < args.size()) {
        CourseDatabase::write(course.course, args[i + 1] + QStringLiteral("/China.bin"));
        return 0;
    }
    course.write();

    const double before = residentMb();
    TfrmZoMain main(course.folder());
    main.resize(1014, 711);
    main.show();
    untilPainted(main);
    const double startup = residentMb();

    main.ShowCatalog(QStringLiteral("Size 20"));
    untilPainted(main);
    const double firstShort = residentMb();
    std::printf("vocabulary %d words; resident before the window %.1f MB, with it %.1f MB, "
                "with a first 20-line lesson %.1f MB\n",
                words, before, startup, firstShort);
    std::printf("%-6s %26s %26s\n", "lines", "click to painted (ms)", "floor: repaint (ms)");
    for (int n : sizes) {
        main.ShowCatalog(QStringLiteral("Size %1").arg(n));
        untilPainted(main);
        LessonNumberLabel* label = main.lessonPanel()->numberLabels().front();
        const int runs = n >= 1000 ? 7 : 21;
        QList<double> open;
        QList<double> floor;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            label->click();
            untilPainted(main);
            open.append(t.nsecsElapsed() / 1e6);
            t.restart();
            main.repaint();
            floor.append(t.nsecsElapsed() / 1e6);
        }
        const Figures o = figures(open);
        const Figures f = figures(floor);
        std::printf("%-6d %8.1f (%6.1f..%6.1f) %8.1f (%6.1f..%6.1f)\n", n, o.median, o.min, o.max,
                    f.median, f.min, f.max);
    }
    const double withLong = residentMb();
    main.ShowCatalog(QStringLiteral("Size 20"));
    main.lessonPanel()->numberLabels().front()->click();
    untilPainted(main);
    std::printf("resident: start-up %.1f MB, 1000-line lesson open %.1f MB, "
                "short lesson after it %.1f MB\n",
                startup, withLong, residentMb());
    return 0;
}
