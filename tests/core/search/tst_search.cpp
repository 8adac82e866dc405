/*
 * Searches a small fixture course. The vocabulary below is written into a course database, the
 * search functions are registered on a connection, and each keyword is searched both by a full
 * scan and through the index, with the same Chinese words expected from both. Other slots check
 * that keywords shaped like SQL leave the Words table as it was, which page SearchResults opens
 * first, and that a failed run keeps the earlier rows of the sources it did not reach.
 * initTestCase must run first, because every slot relies on m_conn and on the index it checks for.
 */
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "FixtureCourse.h"
#include "search/SearchIndex.h"
#include "search/SearchQuery.h"
#include "search/SearchResults.h"

#include <QTest>

using Search::Mode;
using Search::Source;

// This lets Mode serve as a QTest column type in the _data slots.
Q_DECLARE_METATYPE(Search::Mode)

namespace {

// Vocabulary for the keyword rules: Chinese (the row's name in the cases),
// Pinyin and English.
const char16_t* const kWords[][3] = {
    {u"去", u"qù", u"go"},
    {u"回家", u"huí jiā", u"Go home."},
    {u"我想去", u"wǒ xiǎng qù", u"I want to go."},
    {u"我们去吧", u"wǒ men qù ba", u"Let us go"},
    {u"好", u"hǎo", u"good"},
    {u"以前", u"yǐ qián", u"ago"},
    {u"别担心", u"bié dān xīn", u"don't worry"},
    {u"西安", u"Xī ān", u"Xi'an"},
    {u"五折", u"wǔ zhé", u"50% off"},
    {u"下划线", u"xià huà xiàn", u"snake_case"},
    {u"蛇", u"shé", u"snakeXcase"},
    {u"反斜杠", u"fǎn xié gàng", u"back\\slash"},
    {u"好吗", u"hǎo ma", u"all right?"},
    {u"好的", u"hǎode", u"OK"},
    {u"绿茶", u"lǜ chá", u"green tea"},
    {u"女人", u"nǚ rén", u"woman"},
    {u"一点儿", u"yī diǎnr2", u"a little"},
    {u"引号", u"yǐn hào", u"say \"hi\""},
};

// Collects the WChinese column of every row and sorts it, so the scan and the indexed query
// compare whatever order they return rows in.
QStringList chineseOf(Connection& conn, const SqlQuery& query)
{
    DataSet rows;
    rows.open(conn, query);
    QStringList out;
    for (rows.first(); !rows.eof(); rows.next())
        out.append(rows.text(QStringLiteral("WChinese")));
    out.sort();
    return out;
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Each vocabulary row is appended as Chinese, Pinyin and English, with the last two fields
        // empty.
        for (const auto& w : kWords) {
            m_course.course.words.append({QString::fromUtf16(w[0]), QString::fromUtf16(w[1]),
                                          QString::fromUtf16(w[2]), QString(), QString()});
        }
        // The database file has to be written before it can be opened.
        m_course.write();
        m_conn.open(m_course.databasePath(), ContentDatabase::password());
        // The search functions are registered on this connection before any search runs on it. The
        // written database must already hold the index.
        Search::registerFunctions(m_conn);
        QVERIFY(SearchIndex::exists(m_conn));
    }

    // The vocabulary a keyword finds, by scanning and through the index alike.
    void vocabulary_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("anyTone");
        QTest::addColumn<QString>("found"); // Chinese of the rows, sorted, joined by blanks
        const auto row = [](const char* name, Mode mode, const char16_t* keyword, bool anyTone,
                            const char16_t* found) {
            QTest::newRow(name) << mode << QString::fromUtf16(keyword) << anyTone
                                << QString::fromUtf16(found);
        };
        const Mode en = Mode::English, py = Mode::Pinyin, zh = Mode::Chinese;
        // Whole English words: at the start, between blanks, at the end, before . , ? ; !
        row("go", en, u"go", false, u"去 回家 我们去吧 我想去");
        row("GO", en, u"GO", false, u"去 回家 我们去吧 我想去");
        row("two words", en, u"go home", false, u"回家");
        row("with its full stop", en, u"Go home.", false, u"回家");
        // Blanks and tabs around the keyword are dropped, so "  us\t" finds "Let us go".
        row("blanks around", en, u"  us\t", false, u"我们去吧");
        // A "?" ends a word, so "right" is found in "all right?".
        row("before ?", en, u"right", false, u"好吗");
        // "oo" occurs only inside "good", so it finds nothing.
        row("not inside a word", en, u"oo", false, u"");
        // What the learner types is searched for as typed.
        row("apostrophe", en, u"don't", false, u"别担心");
        row("Xi'an", en, u"Xi'an", false, u"西安");
        row("quotes", en, u"\"hi\"", false, u"引号");
        row("backslash", en, u"back\\slash", false, u"反斜杠");
        row("percent", en, u"50%", false, u"五折");
        // The % is matched literally, and "50% off" holds no whole word "5%".
        row("percent is no wildcard", en, u"5%", false, u"");
        row("underscore is no wildcard", en, u"snake_case", false, u"下划线");
        row("sql fragment", en, u"' or '1'='1", false, u"");
        row("sql statement", en, u"go'; drop table Words; --", false, u"");
        // Pinyin: whole tokens, tones as written, tone numbers turned into marks.
        row("hǎo", py, u"hǎo", false, u"你好 好 好吗");
        // A Pinyin keyword with neither marks nor numbers matches only text written the same way,
        // and none is.
        row("no tones no match", py, u"hao", false, u"");
        row("tone number", py, u"hao3", false, u"你好 好 好吗");
        row("tone numbers", py, u"ni3 hao3", false, u"你好");
        row("lv4", py, u"lv4 cha2", false, u"绿茶");
        row("nü3", py, u"nü3", false, u"女人");
        row("capital", py, u"xī ĀN", false, u"西安");
        // Any tone: syllables spelt together or apart, tones ignored.
        row("any tone nihao", py, u"nihao", true, u"你好");
        // Any tone also finds "hào" in 引号, but not "hǎode", which is a single token.
        row("any tone hao", py, u"hao", true, u"你好 好 好吗 引号");
        row("any tone lv", py, u"lvcha", true, u"绿茶");
        // "xian" matches "Xī ān" read as xi + an, and "xiàn" in 下划线.
        row("any tone xian", py, u"xian", true, u"下划线 西安");
        row("any tone Xi'an", py, u"Xi'an", true, u"下划线 西安");
        row("any tone erhua", py, u"yi dianr", true, u"一点儿");
        row("any tone not a syllable", py, u"ao", true, u"");
        // Chinese: anywhere in the text.
        row("好 anywhere", zh, u"好", true, u"你好 好 好吗 好的");
        row("two characters", zh, u"你好", false, u"你好");
        row("apostrophe in Chinese", zh, u"'", false, u"");
    }
    void vocabulary()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, keyword);
        QFETCH(bool, anyTone);
        QFETCH(QString, found);
        const Search::Request request{mode, keyword, anyTone};
        // SkipEmptyParts turns an empty expectation into an empty list, for the rows that find
        // nothing.
        const QStringList expected = found.split(u' ', Qt::SkipEmptyParts);
        // The scan and the indexed query must return the same sorted list.
        QCOMPARE(chineseOf(m_conn, Search::scanQuery(Source::Vocabulary, request)), expected);
        QCOMPARE(chineseOf(m_conn, Search::indexedQuery(m_conn, Source::Vocabulary, request)),
                 expected);
    }

    void keywordsNeverChangeTheDatabase()
    {
        SearchResults results;
        // Both keywords are shaped as SQL that would change the table if it were executed.
        results.run(m_conn, {Mode::English, QStringLiteral("x'); delete from Words; --"), false});
        results.run(m_conn, {Mode::Chinese, QStringLiteral("%' or 1=1 --"), false});
        DataSet words;
        words.open(m_conn, {QStringLiteral("Select * from Words"), {}});
        // The Words table must still hold every kWords row plus the fixture's three others.
        QCOMPARE(words.recordCount(), int(std::size(kWords)) + 3);
    }

    void firstPageIsTheFirstSourceWithRows_data()
    {
        QTest::addColumn<Mode>("mode");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<int>("page");
        // The page is the index of the first source that has rows. When nothing is found at all,
        // it is 0.
        QTest::newRow("lines first") << Mode::Pinyin << QStringLiteral("nǐ") << 0;
        QTest::newRow("phrases") << Mode::English << QStringLiteral("so-so") << 1;
        QTest::newRow("only vocabulary") << Mode::English << QStringLiteral("woman") << 2;
        QTest::newRow("nothing") << Mode::English << QStringLiteral("zebra") << 0;
    }
    void firstPageIsTheFirstSourceWithRows()
    {
        QFETCH(Mode, mode);
        QFETCH(QString, keyword);
        QFETCH(int, page);
        SearchResults results;
        results.run(m_conn, {mode, keyword, false});
        // The run has to go through the index and not through a scan.
        QVERIFY(results.usedIndex());
        QCOMPARE(int(results.firstPage()), page);
    }

    void failedSearchKeepsTheSourcesNotSearched()
    {
        // A connection of its own, so that dropping Slang leaves m_conn untouched for the other
        // slots.
        Connection conn;
        conn.open(m_course.databasePath(), ContentDatabase::password());
        SearchResults results;
        results.run(conn, {Mode::English, QStringLiteral("hello"), false});
        QCOMPARE(results.rows(Source::Vocabulary).recordCount(), 1);
        // Without the phrases the second statement fails: the lines show the
        // new search, the vocabulary still the old one.
        conn.execScript(QStringLiteral("Drop table Slang"));
        QVERIFY_THROWS_EXCEPTION(
            DbError, results.run(conn, {Mode::English, QStringLiteral("thanks"), false}));
        // The lessons were searched before the failing statement, so they already hold the new
        // result.
        QCOMPARE(results.rows(Source::Lessons).recordCount(), 1); // "I'm fine, thanks."
        // The vocabulary was never reached, so it still holds the row that "hello" found.
        QCOMPARE(results.rows(Source::Vocabulary).text(QStringLiteral("WEnglish")),
                 QStringLiteral("hello"));
    }

private:
    // The course files written in initTestCase; m_conn opens its database.
    FixtureCourse m_course;
    Connection m_conn;
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
