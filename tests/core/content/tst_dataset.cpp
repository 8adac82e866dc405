/*
 * Tests DataSet, the cursor that the program uses over a command's result or over a whole table.
 * It covers walking, jumps with moveTo, locate, table filters, deleting the current row, requery
 * and empty results. initTestCase writes one course of kWords generated words, and every test
 * reads those rows through the shared connection m_db. Tests that add MySentence rows rely on
 * cleanup, which empties that table after each test function. Tests named with a _data partner run
 * once for a command and once for a table through bothKinds.
 */
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FixtureCourse.h"

#include <algorithm>
#include <QTest>

// The data sets are big enough that every walk crosses many windows of rows;
// word n (1-based) is record n of the Words table and of Sql::allWords().
namespace {

// Large enough that the jump tests can cross the 64/65, 128/129, 192/193 and 256/257 boundaries
// and still reach record 300.
constexpr int kWords = 300;
constexpr int kNumberWord = 200;          // its English is "7.0"
constexpr int kTwinA = 150, kTwinB = 230; // same Chinese
// Every other word's Chinese is its own number, so this is the only Chinese value that occurs
// twice.
const QString kTwinChinese = QStringLiteral("双胞胎");

// Two syllables of the twenty, picked by n % 20 and n / 20 % 20, so every n below 400 gets its own
// spelling. For example, 37 gives syllables[17] + " " + syllables[1], which is "fàn nǐ". The tone
// marks give the case tests letters outside ASCII.
QString spellOf(int n)
{
    static const QStringList syllables = {
        QStringLiteral("ā"),   QStringLiteral("nǐ"),    QStringLiteral("hǎo"),
        QStringLiteral("xiè"), QStringLiteral("wǒ"),    QStringLiteral("hěn"),
        QStringLiteral("yí"),  QStringLiteral("zhōng"), QStringLiteral("guó"),
        QStringLiteral("rén"), QStringLiteral("xué"),   QStringLiteral("shēng"),
        QStringLiteral("lǎo"), QStringLiteral("shī"),   QStringLiteral("péng"),
        QStringLiteral("yǒu"), QStringLiteral("chī"),   QStringLiteral("fàn"),
        QStringLiteral("hē"),  QStringLiteral("chá")};
    return syllables[n % 20] + u' ' + syllables[n / 20 % 20];
}

QString chineseOf(int n)
{
    return (n == kTwinA || n == kTwinB) ? kTwinChinese : QString::number(n);
}

// Word n is built from chineseOf(n) and spellOf(n), and its English is "word n" except for
// kNumberWord. Even n get the comment "note" and odd n an empty one, so filtering on WComment
// leaves exactly 150 rows, all with even IDs.
QList<CourseWord> words()
{
    QList<CourseWord> out;
    for (int n = 1; n <= kWords; ++n) {
        out.append({chineseOf(n), spellOf(n),
                    n == kNumberWord ? QStringLiteral("7.0") : QStringLiteral("word %1").arg(n),
                    n % 2 ? QString() : QStringLiteral("note"), QString()});
    }
    return out;
}

// Both kinds are expected to yield the same rows in ID order, so record n is always word n.
void openWords(DataSet& set, Connection& db, bool table)
{
    if (table)
        set.openTable(db, Sql::wordsTable());
    else
        set.open(db, Sql::allWords());
}

// All the inserts share one transaction. Each row carries the number i as the value that
// sentenceNumbers reads back from LChinese.
void addSentences(Connection& db, const QString& category, int from, int to)
{
    inTransaction(db, [&] {
        for (int i = from; i <= to; ++i)
            db.exec(Sql::insertMySentence(category, QString(), QString::number(i), QString(),
                                          QString()));
    });
}

// Leaves the cursor at eof. A value that is not a number reads as 0 through toInt.
QList<int> sentenceNumbers(DataSet& set)
{
    QList<int> out;
    for (set.first(); !set.eof(); set.next())
        out.append(set.text(QStringLiteral("LChinese")).toInt());
    return out;
}

} // namespace

class TestDataSet : public QObject
{
    Q_OBJECT

private:
    // Written once in initTestCase. The tests only read the Words table, so the words stay the
    // same throughout.
    FixtureCourse m_course;
    Connection m_db;

    // Data sets of a command and of a whole table.
    static void bothKinds()
    {
        QTest::addColumn<bool>("table");
        QTest::newRow("query") << false;
        QTest::newRow("table") << true;
    }

private slots:
    void initTestCase()
    {
        // The words must be set before write(), and the database can only be opened once write()
        // has created its file.
        m_course.course.words = words();
        m_course.write();
        m_db.open(m_course.databasePath(), ContentDatabase::password());
    }

    // The sentence tests count rows and expect MySentence to start empty, so whatever a test
    // inserted is removed before the next one runs.
    void cleanup() { m_db.exec({QStringLiteral("Delete from MySentence"), {}}); }

    void walksEveryRecordInOrder_data() { bothKinds(); }

    void walksEveryRecordInOrder()
    {
        QFETCH(bool, table);
        DataSet set;
        openWords(set, m_db, table);
        int n = 0;
        for (set.first(); !set.eof(); set.next()) {
            ++n;
            // recNo is 1-based and rises by one with each next().
            QCOMPARE(set.recNo(), n);
            QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(n));
        }
        QCOMPARE(n, kWords);
        QCOMPARE(set.recordCount(), kWords);
        // A next() past the end keeps the set at eof. Reading a field there throws DbError instead
        // of returning a stale row.
        set.next();
        QVERIFY(set.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, set.text(QStringLiteral("WSpell")));
    }

    void movesBackAndForthAcrossWindows_data() { bothKinds(); }

    void movesBackAndForthAcrossWindows()
    {
        QFETCH(bool, table);
        DataSet set;
        openWords(set, m_db, table);
        // Jumps between the two ends, then steps across each boundary pair in both directions,
        // e.g. 64, 65, 63 and 128, 129, 127.
        const QList<int> path = {kWords, 1,   64,  65,  63,  128, 129, 127,    kWords - 1,
                                 2,      255, 256, 257, 192, 193, 191, kWords, 1};
        for (int n : path) {
            QVERIFY2(set.moveTo(n), qPrintable(QString::number(n)));
            QCOMPARE(set.recNo(), n);
            QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(n));
            // ID equals the record number because the words were written in order.
            QCOMPARE(set.integer(QStringLiteral("ID")), n);
        }
        set.moveTo(100);
        // A failed jump in either direction returns false and leaves the cursor on record 100, so
        // the following next() continues to 101.
        QVERIFY(!set.moveTo(kWords + 1));
        QVERIFY(!set.moveTo(0));
        QCOMPARE(set.recNo(), 100);
        QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(100));
        set.next();
        QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(101));
    }

    void locate_data()
    {
        QTest::addColumn<bool>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("anyCase");
        // Each row runs for both kinds; the loop below prefixes the row names so they stay unique.
        QTest::addColumn<int>("recNo"); // 0: not found
        // Word 297 is "fàn péng", near the end, so a search from record 1 has to cross most of the
        // rows.
        const QString late = spellOf(kWords - 3);
        for (const bool table : {false, true}) {
            const char* kind = table ? "table: " : "query: ";
            const auto row = [&](const char* name) -> QTestData& {
                return QTest::newRow((QByteArray(kind) + name).constData()) << table;
            };
            row("late word") << "WSpell" << QVariant(late) << false << kWords - 3;
            // toUpper turns it into "FÀN PÉNG". An any-case search must fold these capital tone
            // marks as well as ASCII letters.
            row("capital tone marks, any case")
                << "WSpell" << QVariant(late.toUpper()) << true << kWords - 3;
            row("capital tone marks, exact case")
                << "WSpell" << QVariant(late.toUpper()) << false << 0;
            row("first of two equal values")
                << "WChinese" << QVariant(kTwinChinese) << false << kTwinA;
            // The integer 7 equals the stored text "7.0" as a number. The text "7" in the next row
            // does not equal it as text.
            row("number against text") << "WEnglish" << QVariant(7) << false << kNumberWord;
            row("text of a number") << "WEnglish" << QVariant(QStringLiteral("7")) << false << 0;
            // The text "250" and the double 271.0 each match an integer ID.
            row("text against integer") << "ID" << QVariant(QStringLiteral("250")) << false << 250;
            row("number against integer") << "ID" << QVariant(271.0) << false << 271;
            // "fàn" is only the first syllable, and locate does not match on prefixes, even
            // ignoring case.
            row("whole value only") << "WSpell" << QVariant(late.left(3)) << true << 0;
            row("no such value") << "WChinese" << QVariant(QStringLiteral("无")) << true << 0;
        }
    }

    void locate()
    {
        QFETCH(bool, table);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(bool, anyCase);
        QFETCH(int, recNo);
        const Qt::CaseSensitivity cs = anyCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // From a fresh cursor, and from one that has been far from the answer:
        // the search begins at record 1 either way.
        for (const int start : {1, kWords - 1}) {
            DataSet set;
            openWords(set, m_db, table);
            if (start != 1)
                QVERIFY(set.moveTo(start));
            QCOMPARE(set.locate(column, value, cs), recNo != 0);
            // A failed search leaves the cursor where it was, so for start 299 next() lands on
            // 300.
            const int expected = recNo != 0 ? recNo : start;
            QCOMPARE(set.recNo(), expected);
            QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(expected));
            set.next();
            QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(expected + 1));
        }
    }

    void locateUnknownFieldThrows()
    {
        DataSet set;
        set.open(m_db, Sql::allWords());
        // An unknown column throws rather than reporting "not found".
        QVERIFY_THROWS_EXCEPTION(DbError, set.locate(QStringLiteral("Nope"), 1));
    }

    void tiedOrderIsOneOrder()
    {
        // Half the words share each comment: the engine orders the ties, and
        // every window, count and search must see that one order.
        DataSet set;
        // This command gives no order to the 150 rows that share each comment.
        set.open(m_db, {QStringLiteral("Select * from Words order by WComment"), {}});
        QList<qint64> ids;
        for (set.first(); !set.eof(); set.next())
            ids.append(set.integer(QStringLiteral("ID")));
        QCOMPARE(ids.size(), kWords);
        QList<qint64> sorted = ids;
        std::sort(sorted.begin(), sorted.end());
        // Sorting and checking for neighbours that are equal proves the walk saw each of the 300
        // IDs once.
        QVERIFY(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end());
        for (int n : {kWords, 1, 65, 64, 200, 129}) {
            QVERIFY(set.moveTo(n));
            // ids holds the walk's order, so jumps across the boundaries must land on the same
            // rows the walk did.
            QCOMPARE(set.integer(QStringLiteral("ID")), ids[n - 1]);
        }
        for (int n : {3, 70, 190, kWords}) {
            // locate must report the record number in that same order.
            QVERIFY(set.locate(QStringLiteral("ID"), ids[n - 1]));
            QCOMPARE(set.recNo(), n);
        }
    }

    void filteredTable()
    {
        DataSet set;
        set.openTable(m_db, Sql::wordsTable());
        // The database's comparison: the column ignores case.
        set.setFilter(QStringLiteral("WComment"), QStringLiteral("NOTE"));
        // Only the even IDs are left, so filtered record k has ID 2k: 150 gives 300, 33 gives 66
        // and 32 gives 64.
        QCOMPARE(set.recordCount(), kWords / 2);
        QVERIFY(set.moveTo(kWords / 2));
        QCOMPARE(set.integer(QStringLiteral("ID")), kWords);
        QVERIFY(set.moveTo(33));
        QCOMPARE(set.integer(QStringLiteral("ID")), 66);
        QVERIFY(set.moveTo(32));
        QCOMPARE(set.integer(QStringLiteral("ID")), 64);
        QVERIFY(!set.moveTo(kWords / 2 + 1));
        // Word 250 is even, so it is filtered record 125. Word 251 is odd and filtered out, and
        // the failed search leaves the cursor on 125.
        QVERIFY(set.locate(QStringLiteral("WSpell"), spellOf(250)));
        QCOMPARE(set.recNo(), 125);
        QVERIFY(!set.locate(QStringLiteral("WSpell"), spellOf(251)));
        QCOMPARE(set.recNo(), 125);

        set.setFilter(QStringLiteral("WComment"), QStringLiteral("none"));
        QVERIFY(set.isEmpty());
        // An empty column name clears the filter, and all 300 rows come back.
        set.setFilter(QString(), {});
        QCOMPARE(set.recordCount(), kWords);
        QVERIFY(set.moveTo(251));
        QCOMPARE(set.text(QStringLiteral("WSpell")), spellOf(251));
    }

    void deleteCurrent_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("at");
        // With the row deleted, the cursor stays on the same number, now held by the next row.
        // After deleting the last row it moves to the new last, and after deleting the only row it
        // shows 0 at eof.
        QTest::addColumn<int>("recNoAfter");
        QTest::newRow("first") << 150 << 1 << 1;
        QTest::newRow("last of a window") << 150 << 64 << 64;
        QTest::newRow("first of a window") << 150 << 65 << 65;
        QTest::newRow("middle") << 150 << 100 << 100;
        QTest::newRow("last") << 150 << 150 << 149;
        QTest::newRow("last, at a window's end") << 128 << 128 << 127;
        QTest::newRow("only") << 1 << 1 << 0;
    }

    void deleteCurrent()
    {
        QFETCH(int, count);
        QFETCH(int, at);
        QFETCH(int, recNoAfter);
        // Three rows of another category come first, so the "mine" rows do not start at ID 1 and
        // the filter must hide the others.
        addSentences(m_db, QStringLiteral("keep"), 1, 3);
        addSentences(m_db, QStringLiteral("mine"), 1, count);
        DataSet set;
        set.openTable(m_db, Sql::mySentenceTable());
        set.setFilter(QStringLiteral("LCatalog"), QStringLiteral("mine"));
        // Visit the far end first so the windows around both ends are held.
        QVERIFY(set.moveTo(count));
        QVERIFY(set.moveTo(at));
        set.deleteCurrent();

        // The numbers expected to remain, e.g. for count 150 and at 64: 1..63 followed by 65..150.
        QList<int> left;
        for (int i = 1; i <= count; ++i) {
            if (i != at)
                left.append(i);
        }
        QCOMPARE(set.recordCount(), count - 1);
        QCOMPARE(set.recNo(), recNoAfter);
        if (recNoAfter == 0) {
            QVERIFY(set.eof());
        } else {
            // The neighbour that took the deleted row's place, or the new last.
            QCOMPARE(set.text(QStringLiteral("LChinese")).toInt(), left[recNoAfter - 1]);
        }
        QCOMPARE(sentenceNumbers(set), left);
        // Positions outside 1..count-1 are skipped; with count 1 every one of them is.
        for (int n : {count - 1, 1, 64, 65, 128}) {
            if (n >= 1 && n <= count - 1) {
                QVERIFY(set.moveTo(n));
                QCOMPARE(set.text(QStringLiteral("LChinese")).toInt(), left[n - 1]);
            }
        }
        // A new set reads the database itself, showing that the row is gone from storage and not
        // only from the cursor.
        DataSet fresh;
        fresh.open(m_db, {QStringLiteral("Select * from MySentence where LCatalog = ? order by ID"),
                          {QStringLiteral("mine")}});
        QCOMPARE(sentenceNumbers(fresh), left);
        fresh.open(m_db, {QStringLiteral("Select * from MySentence where LCatalog = ?"),
                          {QStringLiteral("keep")}});
        // Only the one "mine" row was deleted; the three "keep" rows are untouched.
        QCOMPARE(fresh.recordCount(), 3);
    }

    void deleteFromTheEndWalksBack()
    {
        addSentences(m_db, QStringLiteral("mine"), 1, 70);
        DataSet set;
        set.openTable(m_db, Sql::mySentenceTable());
        QVERIFY(set.moveTo(70));
        // Each deletion removes the last row, so the cursor moves back one every time, from 70
        // down through the 64/65 boundary to 0.
        for (int n = 70; n >= 1; --n) {
            QCOMPARE(set.text(QStringLiteral("LChinese")).toInt(), n);
            set.deleteCurrent();
            QCOMPARE(set.recNo(), n - 1);
        }
        QVERIFY(set.isEmpty());
        QVERIFY(set.eof());
        // Deleting with no current row throws.
        QVERIFY_THROWS_EXCEPTION(DbError, set.deleteCurrent());
    }

    void requerySeesAnotherConnection_data() { bothKinds(); }

    void requerySeesAnotherConnection()
    {
        QFETCH(bool, table);
        addSentences(m_db, QStringLiteral("mine"), 1, 100);
        DataSet set;
        if (table)
            set.openTable(m_db, Sql::mySentenceTable());
        else
            set.open(m_db, {QStringLiteral("Select * from MySentence"), {}});
        QCOMPARE(set.recordCount(), 100);
        QVERIFY(set.moveTo(100)); // holds the short last window
        QVERIFY(set.locate(QStringLiteral("LChinese"), QStringLiteral("99")));

        Connection other;
        other.open(m_course.databasePath(), ContentDatabase::password());
        // The second connection adds 80 rows that m_db's set has not seen.
        addSentences(other, QStringLiteral("theirs"), 101, 180);
        // requery drops the held rows and the position (record 99 from the locate), then returns
        // to record 1 with the new count.
        set.requery();
        QCOMPARE(set.recordCount(), 180);
        QCOMPARE(set.recNo(), 1);
        QCOMPARE(sentenceNumbers(set).size(), 180);
        QVERIFY(set.moveTo(100));
        QCOMPARE(set.text(QStringLiteral("LChinese")), QStringLiteral("100"));
        QVERIFY(set.moveTo(180));
        QCOMPARE(set.text(QStringLiteral("LChinese")), QStringLiteral("180"));
        QVERIFY(set.locate(QStringLiteral("LChinese"), QStringLiteral("150")));
        QCOMPARE(set.recNo(), 150);

        // Removing the first 100 rows leaves "101" as record 1 after requery, and 80 as the last
        // valid position.
        other.exec(Sql::deleteMySentenceCategory(QStringLiteral("mine")));
        set.requery();
        QCOMPARE(set.recordCount(), 80);
        QCOMPARE(set.text(QStringLiteral("LChinese")), QStringLiteral("101"));
        QVERIFY(!set.moveTo(81));
    }

    void emptyResult_data() { bothKinds(); }

    void emptyResult()
    {
        QFETCH(bool, table);
        DataSet set;
        if (table) {
            set.openTable(m_db, Sql::wordsTable());
            set.setFilter(QStringLiteral("WSpell"), QStringLiteral("none"));
        } else {
            set.open(m_db, {QStringLiteral("Select * from Words where WSpell = ?"),
                            {QStringLiteral("none")}});
        }
        QCOMPARE(set.recordCount(), 0);
        QVERIFY(set.isEmpty());
        // An empty result still knows its columns, and the field name is matched in any case.
        QVERIFY(set.hasField(QStringLiteral("wspell")));
        set.first();
        QVERIFY(set.eof());
        // recNo is 0 whenever there is no current row.
        QCOMPARE(set.recNo(), 0);
        set.next();
        QVERIFY(set.eof());
        QVERIFY(!set.moveTo(1));
        QVERIFY(!set.locate(QStringLiteral("WSpell"), QStringLiteral("none")));
        // Every read or delete with no current row throws DbError.
        QVERIFY_THROWS_EXCEPTION(DbError, set.value(QStringLiteral("WSpell")));
        if (table)
            QVERIFY_THROWS_EXCEPTION(DbError, set.deleteCurrent());
    }

    // A set opened on a command rejects filtering and deleting. The failed calls leave its 300
    // rows in place.
    void onlyTablesFilterAndDelete()
    {
        DataSet set;
        set.open(m_db, Sql::allWords());
        QVERIFY_THROWS_EXCEPTION(DbError,
                                 set.setFilter(QStringLiteral("WSpell"), QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, set.deleteCurrent());
        QCOMPARE(set.recordCount(), kWords);
    }
};

QTEST_GUILESS_MAIN(TestDataSet)

#include "tst_dataset.moc"
