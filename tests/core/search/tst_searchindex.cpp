/*
 * Checks that the indexed search finds exactly the rows a full scan finds, on the sample course
 * built from the source folder and on a generated vocabulary. compareOn registers the search
 * functions and draws keywords from the searched texts with a seeded generator. It runs each
 * request against every source both ways, compares the sorted ids and fails on the first mismatch.
 * It also requires that some row be found overall. The fixed seeds give the same keywords on each
 * run, so a failure repeats.
 */
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "CourseDatabase.h"
#include "CourseSource.h"
#include "FixtureCourse.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"

#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Search::Mode;
using Search::Source;

namespace {

// Sorted IDs, so the two queries compare whatever order they return rows in.
QList<qint64> idsOf(Connection& conn, const SqlQuery& query)
{
    DataSet rows;
    rows.open(conn, query);
    QList<qint64> ids;
    for (rows.first(); !rows.eof(); rows.next())
        ids.append(rows.integer(QStringLiteral("ID")));
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Keywords drawn from the texts themselves: words, pairs of words, a word with
// the character after it, pieces of words, other letter case, and pieces of
// Chinese; plus some that no rule likes.
QList<Search::Request> keywordsOf(Connection& conn, int perMode)
{
    // With the fixed seed the same keywords come up on every run, so a failing keyword can be
    // reproduced.
    QRandomGenerator random(13);
    QList<Search::Request> requests;
    // For each mode, the texts are the searched column of every source table for that mode.
    for (Mode mode : {Mode::Pinyin, Mode::Chinese, Mode::English}) {
        QStringList texts;
        for (Source source : Search::kSources) {
            DataSet rows;
            rows.open(conn,
                      {QStringLiteral("Select %1 from %2")
                           .arg(Search::searchedColumn(source, mode), Search::sourceTable(source)),
                       {}});
            for (rows.first(); !rows.eof(); rows.next())
                texts.append(rows.valueAt(rows.recNo(), 0).toString());
        }
        QSet<QString> picked;
        // Draws until perMode distinct keywords are picked; a repeated keyword leaves the set as
        // it was.
        while (picked.size() < perMode) {
            const QString text = texts[random.bounded(int(texts.size()))];
            const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
            // A text that is empty or made only of blanks yields no words, so another text is
            // drawn.
            if (words.isEmpty())
                continue;
            const int at = random.bounded(int(words.size()));
            QString keyword;
            // The six kinds are: a word, two words, 1 to 4 characters from anywhere, a word less
            // its last character, a word in capitals, and three words. mid past the end gives
            // fewer words.
            switch (random.bounded(6)) {
            case 0:
                keyword = words[at];
                break;
            case 1:
                keyword = words.mid(at, 2).join(u' ');
                break;
            case 2:
                // This piece can cross blanks: for "nǐ hǎo", a start of 2 and a length of 3 give "
                // hǎ". mid stops at the end of the text.
                keyword = text.mid(random.bounded(int(text.size())), 1 + random.bounded(4));
                break;
            case 3:
                // qMax keeps at least one character: "a" stays "a", and "hǎo" becomes "hǎ".
                keyword = words[at].left(qMax(1, int(words[at].size()) - 1));
                break;
            case 4:
                keyword = words[at].toUpper();
                break;
            default:
                keyword = words.mid(at, 3).join(u' ');
                break;
            }
            picked.insert(keyword);
        }
        for (const QString& k : picked) {
            requests.append({mode, k, false});
            // Pinyin keywords are searched a second time with any tone.
            if (mode == Mode::Pinyin)
                requests.append({mode, k, true});
        }
        // Wildcards, a quote, a backslash, blanks and punctuation, tried in every mode.
        for (const char* odd : {"%", "_", "'", "a b", "\\", " . ", "?"})
            requests.append({mode, QString::fromLatin1(odd), false});
    }
    return requests;
}

void compareOn(Connection& conn, int perMode)
{
    Search::registerFunctions(conn);
    QVERIFY(SearchIndex::exists(conn));
    const QList<Search::Request> requests = keywordsOf(conn, perMode);
    int found = 0;
    for (const Search::Request& r : requests) {
        for (Source source : Search::kSources) {
            const QList<qint64> scanned = idsOf(conn, Search::scanQuery(source, r));
            const QList<qint64> indexed = idsOf(conn, Search::indexedQuery(conn, source, r));
            // The message names the mode number, any tone, the keyword, the table and both counts.
            if (scanned != indexed) {
                QFAIL(qPrintable(QStringLiteral("mode %1, %2\"%3\" in %4: %5 rows scanned, %6 "
                                                "through the index")
                                     .arg(int(r.mode))
                                     .arg(r.anyTone ? QStringLiteral("any tone ") : QString())
                                     .arg(r.keyword, Search::sourceTable(source))
                                     .arg(scanned.size())
                                     .arg(indexed.size())));
            }
            // The scanned count equals the indexed one here, since they matched.
            found += int(scanned.size());
        }
    }
    QVERIFY(found > 0); // the keywords do find rows
}

} // namespace

class TestSearchIndex : public QObject
{
    Q_OBJECT

private slots:
    void sampleCourse()
    {
        QTemporaryDir dir;
        // The sample course is read from the course folder under VELMORA_SOURCE_DIR.
        const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR") + u"/course"_s;
        const QString path = dir.filePath(ContentDatabase::fileName());
        // The course database is built into the temporary folder and removed with it.
        CourseDatabase::write(CourseSource(source).read(), path);
        Connection conn;
        conn.open(path, ContentDatabase::password());
        compareOn(conn, 100);
    }

    // Words made of a few syllables and English words, punctuation and letter
    // case mixed in, so that keywords meet every kind of border.
    void generatedVocabulary()
    {
        // The "，", the token "hǎode" and "diǎnr2" with its count digit are mixed among the plain
        // syllables.
        const QStringList syllables = {u"nǐ"_s,     u"hǎo"_s, u"hào"_s,   u"ma"_s,  u"lǜ"_s,
                                       u"nǚ"_s,     u"Xī"_s,  u"ān"_s,    u"shì"_s, u"shí"_s,
                                       u"diǎnr2"_s, u"，"_s,  u"hǎode"_s, u"a"_s};
        const QStringList english = {u"go"_s,   u"Go"_s,    u"good"_s, u"ago"_s, u"to"_s,
                                     u"be"_s,   u"don't"_s, u"50%"_s,  u"a_b"_s, u"it's"_s,
                                     u"x\\y"_s, u"up"_s,    u"Up."_s,  u"no"_s,  u"well,"_s};
        const QString marks = QStringLiteral(" .,?;!");
        const QString hanzi = QStringLiteral("好你是不了人的吗一大");
        QRandomGenerator random(7);
        FixtureCourse fixture;
        // Builds 1500 rows, each of 1 to 4 syllables with as many characters and English words.
        // One English word in four gets a mark from marks, and that mark may be a blank.
        for (int i = 0; i < 1500; ++i) {
            QStringList spell, words;
            QString chinese;
            const int n = 1 + random.bounded(4);
            for (int k = 0; k < n; ++k) {
                spell.append(syllables[random.bounded(int(syllables.size()))]);
                chinese += hanzi[random.bounded(int(hanzi.size()))];
                QString w = english[random.bounded(int(english.size()))];
                if (random.bounded(4) == 0)
                    w += marks[random.bounded(int(marks.size()))];
                words.append(w);
            }
            fixture.course.words.append({chinese, spell.join(u' '), words.join(u' '), {}, {}});
        }
        // The fixture has to be written before its database can be opened.
        fixture.write();
        Connection conn;
        conn.open(fixture.databasePath(), ContentDatabase::password());
        compareOn(conn, 80);
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "tst_searchindex.moc"
