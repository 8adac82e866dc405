/*
 * Tests MySentenceCategories against a fixture course's database. init saves five sentences whose
 * category names include apostrophes and a piece of SQL. rows() reads every MySentence row back as
 * category and Chinese, so each test can compare the whole table after calling rename, remove,
 * names or sentenceCount. The row count of Contents shows that the SQL-like names were never run
 * as statements. cleanup closes m_db before the course is reset, and each test reopens it through
 * init.
 */
#include "app/AppError.h"
#include "content/Connection.h"
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "mysentences/MySentenceCategories.h"

#include <QTest>

// Renaming, merging and deleting categories: every name a bound value, so
// only the rows of the named category change, whatever the name holds.
class TestMySentenceCategories : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    // m_db is opened in init and closed in cleanup, so it is always closed before the fixture
    // course goes away.
    Connection m_db;

    void save(const QString& category, const QString& chinese)
    {
        // Only the category and the Chinese vary; the pinyin is "x", the English is "e" and the
        // sound is empty.
        m_db.exec(Sql::insertMySentence(category, QStringLiteral("x"), chinese, QStringLiteral("e"),
                                        QString()));
    }

    // Every row as "category|chinese", in saved order: what must not change.
    QStringList rows()
    {
        QStringList out;
        DataSet set;
        set.open(m_db, {QStringLiteral("Select * from MySentence order by ID"), {}});
        for (set.first(); !set.eof(); set.next())
            out.append(set.text(QStringLiteral("LCatalog")) + u'|' +
                       set.text(QStringLiteral("LChinese")));
        return out;
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->write();
        m_db.open(m_course->databasePath(), ContentDatabase::password());
        save(QStringLiteral("Travel"), QStringLiteral("一"));
        save(QStringLiteral("Teacher's list"), QStringLiteral("二"));
        // If this name were spliced into statement text, it would drop Contents; the rename test
        // counts the Contents rows afterwards.
        save(QStringLiteral("x'); drop table Contents;--"), QStringLiteral("三"));
        save(QStringLiteral("Travel"), QStringLiteral("四"));
        save(QStringLiteral("Food"), QStringLiteral("五"));
    }

    void cleanup()
    {
        m_db.close();
        m_course.reset();
    }

    void renameChangesOnlyTheNamedRows_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("after");
        // names holds the distinct categories, sorted, that MySentenceCategories::names is
        // expected to return; names that start with blanks or quotes come first, and lowercase "x"
        // comes last.
        QTest::addColumn<QStringList>("names");
        QTest::newRow("to an apostrophe")
            << "Travel"
            << "Mike's trip"
            << QStringList{"Mike's trip|一", "Teacher's list|二", "x'); drop table Contents;--|三",
                           "Mike's trip|四", "Food|五"}
            << QStringList{"Food", "Mike's trip", "Teacher's list", "x'); drop table Contents;--"};
        QTest::newRow("from an apostrophe")
            << "Teacher's list"
            << "Class"
            << QStringList{"Travel|一", "Class|二", "x'); drop table Contents;--|三", "Travel|四",
                           "Food|五"}
            << QStringList{"Class", "Food", "Travel", "x'); drop table Contents;--"};
        QTest::newRow("from an SQL fragment to one")
            << "x'); drop table Contents;--"
            << "' or '1'='1"
            << QStringList{"Travel|一", "Teacher's list|二", "' or '1'='1|三", "Travel|四",
                           "Food|五"}
            << QStringList{"' or '1'='1", "Food", "Teacher's list", "Travel"};
        QTest::newRow("leading and trailing blanks are kept")
            << "Food"
            << "  Food "
            << QStringList{"Travel|一", "Teacher's list|二", "x'); drop table Contents;--|三",
                           "Travel|四", "  Food |五"}
            << QStringList{"  Food ", "Teacher's list", "Travel", "x'); drop table Contents;--"};
        // Renaming onto a name already in use merges the two categories, so names drops from four
        // to three.
        QTest::newRow("an existing name merges")
            << "Food"
            << "Travel"
            << QStringList{"Travel|一", "Teacher's list|二", "x'); drop table Contents;--|三",
                           "Travel|四", "Travel|五"}
            << QStringList{"Teacher's list", "Travel", "x'); drop table Contents;--"};
        // "Trave" is only a prefix of "Travel", and nothing changes, so the match is on the whole
        // name.
        QTest::newRow("a name no row carries changes nothing")
            << "Trave"
            << "Elsewhere"
            << QStringList{"Travel|一", "Teacher's list|二", "x'); drop table Contents;--|三",
                           "Travel|四", "Food|五"}
            << QStringList{"Food", "Teacher's list", "Travel", "x'); drop table Contents;--"};
    }

    void renameChangesOnlyTheNamedRows()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, after);
        QFETCH(QStringList, names);
        MySentenceCategories::rename(m_db, from, to);
        QCOMPARE(rows(), after);
        QCOMPARE(MySentenceCategories::names(m_db), names);
        // The statement text was never touched: the lesson lines are all there.
        DataSet lines;
        lines.open(m_db, {QStringLiteral("Select * from Contents"), {}});
        // The fixture's Contents table holds four lesson lines, which the test expects to still be
        // there.
        QCOMPARE(lines.recordCount(), 4);
    }

    void aBlankNameIsRefused()
    {
        const QStringList before = rows();
        // Both a null string and an all-blank one must raise this exact message, and neither may
        // change a row.
        for (const QString& blank : {QString(), QStringLiteral("   ")}) {
            try {
                MySentenceCategories::rename(m_db, QStringLiteral("Travel"), blank);
                QFAIL("a blank name was accepted");
            } catch (const AppError& e) {
                QCOMPARE(e.message(), QStringLiteral("Please input category name!"));
            }
        }
        QCOMPARE(rows(), before);
    }

    void removeDeletesExactlyOneCategory()
    {
        QCOMPARE(MySentenceCategories::remove(m_db, QStringLiteral("x'); drop table Contents;--")),
                 1);
        QCOMPARE(MySentenceCategories::remove(m_db, QStringLiteral("Teacher's list")), 1);
        // "Trav%" removes nothing, so % is taken as a literal character, not a LIKE wildcard.
        QCOMPARE(MySentenceCategories::remove(m_db, QStringLiteral("Trav%")), 0);
        QCOMPARE(rows(), QStringList({"Travel|一", "Travel|四", "Food|五"}));
        // remove returns the number of rows it deleted: both Travel sentences, so 2.
        QCOMPARE(MySentenceCategories::remove(m_db, QStringLiteral("Travel")), 2);
        QCOMPARE(MySentenceCategories::sentenceCount(m_db, QStringLiteral("Food")), 1);
    }

    void aFailedRenameLeavesEveryRow()
    {
        // A writer that cannot write (the file read-only underneath it) changes nothing.
        const QStringList before = rows();
        m_db.execScript(QStringLiteral("PRAGMA query_only = 1"));
        QVERIFY_THROWS_EXCEPTION(
            AppError,
            MySentenceCategories::rename(m_db, QStringLiteral("Travel"), QStringLiteral("T")));
        m_db.execScript(QStringLiteral("PRAGMA query_only = 0"));
        QCOMPARE(rows(), before);
    }

    void sentenceColumnsShareTheGrid()
    {
        // For a width of 800, the Chinese column is 40% of it, 320, and the English column is 420.
        QCOMPARE(MySentenceCategories::sentenceColumns(800).chinese, 320);
        QCOMPARE(MySentenceCategories::sentenceColumns(800).english, 420);
        // The Chinese width is 40% of the grid rounded to the nearest integer: 803 gives 321.2, so
        // 321, and 804 gives 321.6, so 322.
        QCOMPARE(MySentenceCategories::sentenceColumns(803).chinese, 321); // 321.2
        QCOMPARE(MySentenceCategories::sentenceColumns(804).chinese, 322); // 321.6
    }
};

QTEST_GUILESS_MAIN(TestMySentenceCategories)
#include "tst_mysentencecategories.moc"
