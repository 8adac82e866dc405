// What the learner waits for when changing the letter of the vocabulary:
// from the click on a tab until the list is painted, for the largest letter
// of a 124,000-word vocabulary, against a plain SELECT of the same rows read
// to their end in the same run; and the program's resident memory.
//
//   bench_wisdomtab [RUNS]
//
// Run by hand: a benchmark, not a test.
#include "ProcessFigures.h"
#include "app/CourseSession.h"
#include "app/Fonts.h"
#include "app/ListGrid.h"
#include "app/ZoMain.h"
#include "content/Statement.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "phrasebook/LetterTabs.h"
#include "phrasebook/Phrasebook.h"
#include "phrasebook/WisdomPanel.h"
#include "RecordingDialogs.h"

#include <algorithm>
#include <cstdio>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

namespace {

constexpr int kWords = 124000;

// Synthetic vocabulary with the skew of a real one: initials drawn by weight
// (z and zh together the largest letter), tone marks on the first vowel, two
// or three syllables and as many characters.
QList<CourseWord> vocabulary()
{
    struct Initial
    {
        const char* text;
        int weight;
    };
    static const Initial initials[] = {
        {"b", 5},  {"p", 3}, {"m", 4}, {"f", 3}, {"d", 6}, {"t", 4}, {"n", 2},  {"l", 5},
        {"g", 4},  {"k", 3}, {"h", 6}, {"j", 7}, {"q", 4}, {"x", 6}, {"zh", 8}, {"ch", 5},
        {"sh", 7}, {"r", 2}, {"z", 4}, {"c", 2}, {"s", 3}, {"y", 6}, {"w", 4},  {"", 3}};
    static const QStringList finals = {
        QStringLiteral("āng"), QStringLiteral("ǎo"), QStringLiteral("èn"), QStringLiteral("ōng"),
        QStringLiteral("ī"),   QStringLiteral("ú"),  QStringLiteral("ài"), QStringLiteral("éi"),
        QStringLiteral("ǒu"),  QStringLiteral("an")};
    int total = 0;
    for (const Initial& i : initials)
        total += i.weight;
    QRandomGenerator random(2026);
    QList<CourseWord> words;
    words.reserve(kWords);
    for (int n = 0; n < kWords; ++n) {
        QStringList syllables;
        QString chinese;
        const int count = 2 + int(random.bounded(2));
        for (int s = 0; s < count; ++s) {
            int pick = int(random.bounded(total));
            const Initial* initial = initials;
            while (pick >= initial->weight)
                pick -= (initial++)->weight;
            syllables << QString::fromLatin1(initial->text) +
                             finals[qsizetype(random.bounded(int(finals.size())))];
            chinese += QChar(char16_t(0x4E00 + random.bounded(0x5000)));
        }
        words.append({chinese, syllables.join(u' '), QStringLiteral("word number %1").arg(n),
                      QString(), QString()});
    }
    return words;
}

// After a click the program returns to its event loop, which lays out and
// paints what changed; done when the grid's viewport has been painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void untilPainted(PaintWatch& watch)
{
    QElapsedTimer guard;
    guard.start();
    while (!watch.painted && guard.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    RecordingDialogs dialogs;
    const int runs = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 21;

    FixtureCourse course;
    course.course.words = vocabulary();
    QElapsedTimer writing;
    writing.start();
    course.write();
    std::printf("vocabulary of %d words written in %.1f s\n", kWords, writing.elapsed() / 1000.0);

    const double before = residentMb();
    TfrmZoMain main(course.folder());
    main.resize(1014, 711);
    main.show();
    if (!QTest::qWaitForWindowExposed(&main))
        return 1;
    WisdomPanel* panel = main.wisdomPanel();
    panel->rgWordsItems0Click();
    QCoreApplication::processEvents();

    // The largest letter, counted by the program's own statement.
    CourseSession& session = main.session();
    QString largest;
    int largestRows = 0;
    for (const QString& letter : Phrasebook::letters()) {
        DataSet rows;
        rows.open(session.Conn(), Sql::wordsOfLetter(letter));
        if (rows.recordCount() > largestRows) {
            largestRows = rows.recordCount();
            largest = letter;
        }
    }
    const QString other = QStringLiteral("f");
    LetterTabs* tabs = panel->tabs();
    const int largestTab = int(Phrasebook::letters().indexOf(largest));
    const int otherTab = int(Phrasebook::letters().indexOf(other));
    ListGrid* grid = panel->wordGrid();
    PaintWatch watch;
    grid->viewport()->installEventFilter(&watch);

    QList<double> clicks;
    QList<double> selects;
    for (int r = 0; r < runs; ++r) {
        // Away first, unmeasured, so that every measured click changes the list.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(otherTab).center());
        watch.painted = false;
        untilPainted(watch);

        watch.painted = false;
        QElapsedTimer t;
        t.start();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(largestTab).center());
        untilPainted(watch);
        clicks.append(t.nsecsElapsed() / 1e6);
        if (grid->dataModel()->rowCount() != largestRows)
            std::printf("unexpected: the grid shows %d rows\n", grid->dataModel()->rowCount());

        t.restart();
        Statement plain(session.Conn(), Sql::wordsOfLetter(largest));
        int rows = 0;
        while (plain.step()) {
            for (int c = 0; c < plain.columnCount(); ++c)
                plain.value(c);
            ++rows;
        }
        selects.append(t.nsecsElapsed() / 1e6);
        if (rows != largestRows)
            std::printf("unexpected: the select read %d rows\n", rows);
    }
    const Figures c = figures(clicks);
    const Figures s = figures(selects);
    std::printf("largest letter \"%s\": %d of %d words; %d runs\n", qPrintable(largest),
                largestRows, kWords, runs);
    std::printf("tab click to grid painted: median %.1f ms (%.1f..%.1f)\n", c.median, c.min, c.max);
    std::printf("plain SELECT of the same rows: median %.1f ms (%.1f..%.1f)\n", s.median, s.min,
                s.max);
    std::printf("resident: before the window %.1f MB, after the runs %.1f MB\n", before,
                residentMb());
    return 0;
}
