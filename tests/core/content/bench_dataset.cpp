// Cost of the program's shared Words data sets on a large vocabulary: for
// Sql::allWords() and the Words table, the time and resident-memory growth of
// opening, counting, 1000 moves to random records, locating a late word and
// walking every record with first/next.
// Each figure is the median of several runs, each on a fresh connection, with
// the range beside it. Usage: bench_dataset [runs [page cache KiB]]; the second
// argument sets the connection's page cache instead of the engine's default.

#include "ProcessFigures.h"
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FixtureCourse.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Tone-marked syllables; a word's Pinyin spells its index in base 24, so every
// word has its own and a late one can be looked up.
const QStringList kSyllables = {u"nǐ"_s,    u"hǎo"_s, u"xiè"_s,   u"ma"_s,   u"wǒ"_s,  u"hěn"_s,
                                u"ā"_s,     u"yí"_s,  u"zhōng"_s, u"guó"_s,  u"rén"_s, u"xué"_s,
                                u"shēng"_s, u"lǎo"_s, u"shī"_s,   u"péng"_s, u"yǒu"_s, u"chī"_s,
                                u"fàn"_s,   u"hē"_s,  u"chá"_s,   u"shuǐ"_s, u"kàn"_s, u"shū"_s};

QString spellOf(int index)
{
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        parts.prepend(kSyllables[index % kSyllables.size()]);
        index /= int(kSyllables.size());
    }
    return parts.join(u' ');
}

QList<CourseWord> words(int count)
{
    QList<CourseWord> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QChar first(char16_t(0x4E00 + i % 20000));
        const QChar second(char16_t(0x4E00 + (i / 7) % 20000));
        out.append({QString(first) + second, spellOf(i),
                    u"meaning number %1 of a generated word"_s.arg(i),
                    i % 5 ? QString() : u"a short note"_s, u"word%1.mp3"_s.arg(i)});
    }
    return out;
}

struct Sample
{
    double ms = 0;
    long kib = 0;
};

struct Step
{
    const char* name;
    std::vector<Sample> samples;
};

// Runs fn and records its time and how much the resident set grew meanwhile.
template <typename Fn> void measure(Step& step, Fn&& fn)
{
    const qint64 before = processStatusKb("VmRSS");
    QElapsedTimer timer;
    timer.start();
    fn();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    step.samples.push_back({ms, processStatusKb("VmRSS") - before});
}

template <typename T> void printRange(std::vector<T> values, const char* unit, const char* format)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median =
        n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
    std::printf(format, median, double(values.front()), double(values.back()), unit);
}

void report(const char* dataSet, const std::vector<Step>& steps)
{
    for (const Step& step : steps) {
        std::vector<double> ms;
        std::vector<long> kib;
        for (const Sample& s : step.samples) {
            ms.push_back(s.ms);
            kib.push_back(s.kib);
        }
        std::printf("  %-10s %-15s", dataSet, step.name);
        printRange(ms, "ms", "%9.2f %s (%.2f - %.2f) ");
        printRange(kib, "KiB", "  RSS %+8.0f %s (%+.0f - %+.0f)\n");
    }
}

int bench(const QString& databasePath, int rows, int runs, int cacheKiB)
{
    const int late = rows - 10;
    // The way the word view looks a word up: its Pinyin as written, any case.
    const QString lateSpell = spellOf(late).toUpper();
    const std::function<void(DataSet&, Connection&)> openers[] = {
        [](DataSet& set, Connection& db) { set.open(db, Sql::allWords()); },
        [](DataSet& set, Connection& db) { set.openTable(db, Sql::wordsTable()); },
    };
    const char* names[] = {"allWords", "Words"};
    std::printf("%d Words rows, %d runs, page cache %s; median (min - max)\n", rows, runs,
                cacheKiB > 0 ? qPrintable(u"%1 KiB"_s.arg(cacheKiB)) : "default");
    for (int kind = 0; kind < 2; ++kind) {
        std::vector<Step> steps = {{"open", {}},
                                   {"recordCount", {}},
                                   {"moveTo x1000", {}},
                                   {"locate late", {}},
                                   {"walk all", {}}};
        for (int run = 0; run < runs; ++run) {
            Connection db;
            db.open(databasePath, ContentDatabase::password());
            if (cacheKiB > 0)
                db.execScript(u"PRAGMA cache_size = -%1"_s.arg(cacheKiB));
            malloc_trim(0);
            DataSet set;
            int count = 0;
            measure(steps[0], [&] { openers[kind](set, db); });
            measure(steps[1], [&] { count = set.recordCount(); });
            if (count != rows) {
                std::fprintf(stderr, "bench_dataset: %d records, expected %d\n", count, rows);
                return 1;
            }
            QRandomGenerator random(run + 1);
            qsizetype seen = 0;
            measure(steps[2], [&] {
                for (int i = 0; i < 1000; ++i) {
                    set.moveTo(int(random.bounded(count)) + 1);
                    seen += set.text(u"WSpell"_s).size();
                }
            });
            bool found = false;
            measure(steps[3],
                    [&] { found = set.locate(u"WSpell"_s, lateSpell, Qt::CaseInsensitive); });
            if (!found || set.recNo() != late + 1 || seen == 0) {
                std::fprintf(stderr, "bench_dataset: the late word is not where it belongs\n");
                return 1;
            }
            int walked = 0;
            measure(steps[4], [&] {
                for (set.first(); !set.eof(); set.next())
                    walked += set.text(u"WSpell"_s).isEmpty() ? 0 : 1;
            });
            if (walked != rows) {
                std::fprintf(stderr, "bench_dataset: walked %d records of %d\n", walked, rows);
                return 1;
            }
        }
        report(names[kind], steps);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;
    const int cacheKiB = argc > 2 ? QByteArray(argv[2]).toInt() : 0;
    for (const int rows : {124000, 1000}) {
        FixtureCourse fixture;
        fixture.course.words = words(rows);
        fixture.write();
        if (const int rc = bench(fixture.databasePath(), rows, runs, cacheKiB))
            return rc;
    }
    return 0;
}
