// bench_search <folder holding China.bin> [RUNS]
//
// Times a search as the panel runs it (three statements, then what the lists
// ask first: the count and the first row of each) for 20 keywords of each
// mode, through the search index and by scanning the tables, and gives the
// share of the file the index takes. Each keyword's time is the median of
// RUNS runs (5 by default) through the index and of one scan; a mode's figures are the median and
// range of its keywords' times.

#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

#include <algorithm>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using namespace Qt::StringLiterals;
using Search::Mode;
using Search::Source;

namespace {

// One mode's batch of keywords. anyTone goes into each Search::Request along with the mode and
// keyword, and name heads the mode's printed line.
struct Group
{
    const char* name;
    Mode mode;
    bool anyTone;
    QStringList keywords;
};

// Takes the list by value so that sorting leaves the caller's list alone. An even count averages
// the middle pair, so {3, 1, 2, 4} sorts to 1 2 3 4 and gives 2.5.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Milliseconds for the three statements and what the lists read first.
double searchOnce(Connection& conn, const Search::Request& request, bool indexed, int& rows)
{
    // The timer spans opening every source's statement, counting its rows and reading its first
    // value, so the figure covers what the lists ask for first.
    QElapsedTimer timer;
    timer.start();
    // rows is an out parameter summed over all sources, which lets main compare the index's count
    // with the scan's.
    rows = 0;
    for (Source source : Search::kSources) {
        DataSet set;
        set.open(conn, indexed ? Search::indexedQuery(conn, source, request)
                               : Search::scanQuery(source, request));
        rows += set.recordCount();
        // Reading the first row makes each statement fetch a row. The value itself is thrown away.
        set.valueAt(1, 0);
    }
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    // Without a folder the tool prints its usage and exits with 2, apart from the 1 used for
    // database errors.
    if (argc < 2) {
        out << "usage: bench_search <folder holding China.bin> [RUNS]\n";
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]) + u'/' + ContentDatabase::fileName();
    // A RUNS that is zero, negative or not a number (atoi gives 0) becomes 1.
    const int runs = argc > 2 ? qMax(1, atoi(argv[2])) : 5;

    const QList<Group> groups = {
        {"English",
         Mode::English,
         false,
         {u"go"_s,       u"hello"_s, u"water"_s, u"to eat"_s, u"beautiful"_s,
          u"computer"_s, u"don't"_s, u"tea"_s,   u"book"_s,   u"run"_s,
          u"China"_s,    u"money"_s, u"happy"_s, u"to be"_s,  u"family"_s,
          u"red"_s,      u"time"_s,  u"work"_s,  u"school"_s, u"friend"_s}},
        {"Pinyin", Mode::Pinyin, false, {u"hǎo"_s,      u"ni3 hao3"_s,  u"shì"_s, u"xué sheng"_s,
                                         u"lv4"_s,      u"zhōng guó"_s, u"mǎ"_s,  u"chī"_s,
                                         u"péng you"_s, u"shui3"_s,     u"dà"_s,  u"rén"_s,
                                         u"qù"_s,       u"kàn"_s,       u"lái"_s, u"xiè xie"_s,
                                         u"tiān"_s,     u"jiā"_s,       u"ài"_s,  u"shū"_s}},
        {"Pinyin, any tone",
         Mode::Pinyin,
         true,
         {u"nihao"_s, u"hao"_s,     u"shi"_s,  u"xuesheng"_s, u"lv"_s,  u"zhongguo"_s, u"ma"_s,
          u"chi"_s,   u"pengyou"_s, u"shui"_s, u"da"_s,       u"ren"_s, u"qu"_s,       u"kan"_s,
          u"lai"_s,   u"xiexie"_s,  u"tian"_s, u"jia"_s,      u"ai"_s,  u"shu"_s}},
        {"Chinese", Mode::Chinese, false, {u"好"_s, u"你好"_s, u"中国"_s, u"学"_s, u"水"_s,
                                           u"人"_s, u"大学"_s, u"电脑"_s, u"吃"_s, u"朋友"_s,
                                           u"的"_s, u"一"_s,   u"爱"_s,   u"家"_s, u"书"_s,
                                           u"天"_s, u"茶"_s,   u"马"_s,   u"红"_s, u"钱"_s}},
    };

    try {
        Connection conn;
        conn.open(path, ContentDatabase::password());
        // Functions are registered on the connection before any statement below is opened.
        Search::registerFunctions(conn);
        // Without the index there is nothing to set against the scan, so the tool stops.
        if (!SearchIndex::exists(conn)) {
            out << "the database has no search index\n";
            return 1;
        }
        DataSet words;
        words.open(conn, {u"Select count(*) from Words"_s, {}});
        out << "vocabulary: " << words.valueAt(1, 0).toLongLong() << " words; " << runs
            << " runs per keyword\n";

        for (const Group& g : groups) {
            QList<double> indexedTimes, scanTimes;
            qint64 rowsFound = 0;
            QString slowest;
            double slowestTime = -1;
            for (const QString& k : g.keywords) {
                const Search::Request request{g.mode, k, g.anyTone};
                QList<double> a, b;
                int rowsA = 0, rowsB = 0;
                // Indexed searches repeat runs times and their median is kept, which damps single
                // outliers.
                for (int r = 0; r < runs; ++r)
                    a.append(searchOnce(conn, request, true, rowsA));
                // A scan takes long enough on a full dictionary for one run.
                b.append(searchOnce(conn, request, false, rowsB));
                // Both paths must find the same number of rows. A difference is printed, but the
                // run goes on.
                if (rowsA != rowsB) {
                    out << "MISMATCH " << g.name << " \"" << k << "\": " << rowsA << " vs " << rowsB
                        << '\n';
                }
                rowsFound += rowsA;
                // The slowest keyword is judged by its indexed median only, not by its scan time.
                if (median(a) > slowestTime) {
                    slowestTime = median(a);
                    slowest = QStringLiteral("\"%1\", %2 rows").arg(k).arg(rowsA);
                }
                indexedTimes.append(median(a));
                scanTimes.append(median(b));
            }
            // Each group lists 20 keywords, so both time lists are nonempty here.
            const auto [iMin, iMax] = std::minmax_element(indexedTimes.begin(), indexedTimes.end());
            const auto [sMin, sMax] = std::minmax_element(scanTimes.begin(), scanTimes.end());
            // Index times print with two decimals and scan times with one.
            out << QStringLiteral("%1: index median %2 ms (%3-%4), scan median %5 ms (%6-%7), "
                                  "%8 rows found in all; slowest %9\n")
                       .arg(QString::fromLatin1(g.name))
                       .arg(median(indexedTimes), 0, 'f', 2)
                       .arg(*iMin, 0, 'f', 2)
                       .arg(*iMax, 0, 'f', 2)
                       .arg(median(scanTimes), 0, 'f', 1)
                       .arg(*sMin, 0, 'f', 1)
                       .arg(*sMax, 0, 'f', 1)
                       .arg(rowsFound)
                       .arg(slowest);
            // Flushing after each mode shows its line before the next group's searches start.
            out.flush();
        }
    } catch (const AppError& e) {
        out << "error: " << e.message() << '\n';
        return 1;
    }

    // The index's share of the file: a copy without it, compacted.
    QTemporaryDir dir;
    // The size comparison works on a copy, so the original file keeps its index.
    const QString copy = dir.filePath(u"China.bin"_s);
    QFile::copy(path, copy);
    try {
        Connection conn;
        conn.open(copy, ContentDatabase::password());
        // Dropping the SearchTerms table and vacuuming shrinks the copy, so the size difference
        // between the two files is the index's share.
        conn.execScript(u"Drop table SearchTerms; Vacuum;"_s);
    } catch (const AppError& e) {
        out << "error: " << e.message() << '\n';
        return 1;
    }
    const qint64 with = QFileInfo(path).size(), without = QFileInfo(copy).size();
    // MB here means 10^6 bytes, not 2^20.
    out << QStringLiteral("China.bin: %1 MB, %2 MB of it the search index (%3 MB without)\n")
               .arg(with / 1e6, 0, 'f', 1)
               .arg((with - without) / 1e6, 0, 'f', 1)
               .arg(without / 1e6, 0, 'f', 1);
    return 0;
}
