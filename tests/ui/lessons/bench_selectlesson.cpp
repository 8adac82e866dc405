// Times opening a lesson (the number label's click until the page is laid
// out) for lessons of 20, 200 and 1000 lines, and, as the floor, creating the
// same labels with no layout logic. Run by hand: a benchmark, not a test.
#include "app/Fonts.h"
#include "app/ZoMain.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "RecordingDialogs.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>

namespace {

const QString kChinese = QStringLiteral("我们_今天_下午_去_北京_看_朋友_。");
const QString kSpell = QStringLiteral("wǒ men jīn tiān xià wǔ qù běi jīng kàn péng you 。");
const QString kEnglish = QStringLiteral("This afternoon we are going to Beijing to see friends.");

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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

// The labels a lesson of that many lines shows, created and sized, no layout.
double floorMs(int lines, QWidget* parent)
{
    const QFont font = pointFont(QStringLiteral("SimSun"), 12);
    const QStringList spell = kSpell.split(u' ');
    QElapsedTimer t;
    t.start();
    QList<QLabel*> made;
    for (int i = 0; i < lines; ++i) {
        for (const QString& s : spell) {
            for (const QString& text : {s, QStringLiteral("字")}) {
                auto* label = new QLabel(text, parent);
                label->setFont(font);
                label->resize(QFontMetrics(font).horizontalAdvance(text),
                              QFontMetrics(font).height());
                label->show();
                made.append(label);
            }
        }
        auto* english = new QLabel(kEnglish, parent);
        english->setFont(font);
        english->show();
        made.append(english);
    }
    const double ms = t.nsecsElapsed() / 1e6;
    qDeleteAll(made);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    RecordingDialogs dialogs;

    FixtureCourse course;
    course.course = Course();
    const QList<int> sizes = {20, 200, 1000};
    int key = 0;
    for (int n : sizes) {
        course.course.catalogs.append({QStringLiteral("Size %1").arg(n), QString(), key});
        course.course.lessons.append(lessonOf(++key, n));
    }
    course.write();
    TfrmZoMain main(course.folder());
    main.show();

    std::printf("%-8s %14s %14s\n", "lines", "open (ms)", "floor (ms)");
    for (int n : sizes) {
        main.ShowCatalog(QStringLiteral("Size %1").arg(n));
        LessonNumberLabel* label = main.lessonPanel()->numberLabels().front();
        const int runs = n >= 1000 ? 5 : 15;
        QList<double> open;
        QList<double> floor;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            label->click();
            open.append(t.nsecsElapsed() / 1e6);
            QCoreApplication::processEvents();
            floor.append(floorMs(n, main.lessonPanel()->pnlLessons));
        }
        std::printf("%-8d %14.1f %14.1f\n", n, median(open), median(floor));
    }
    return 0;
}
