/*
 * Tests the encrypted course database through Connection, DataSet, Statement and the Sql statement
 * builders. initTestCase writes the fixture course once and opens m_db on it. Most tests share
 * that connection and file, so rows one test inserts are seen by later tests unless it deletes
 * them. Further tests cover open failures, statement cleanup, encryption on disk and concurrent
 * writes from a second connection and from child processes. main runs as either the test suite or
 * a child writer, depending on an environment variable.
 */
#include "content/ContentDatabase.h"
#include "content/DataSet.h"
#include "content/Statement.h"
#include "content/Statements.h"
#include "FixtureCourse.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <sqlite3.h>

namespace {

// Opens q and collects one field's text from every record, first to eof; a query with no rows
// gives an empty list.
QStringList column(Connection& db, const SqlQuery& q, const QString& name)
{
    DataSet set;
    set.open(db, q);
    QStringList out;
    for (set.first(); !set.eof(); set.next())
        out.append(set.text(name));
    return out;
}

} // namespace

class TestDatabase : public QObject
{
    Q_OBJECT

private:
    FixtureCourse m_course;
    // Declared after m_course, so it is destroyed first and the connection closes before the
    // fixture goes.
    Connection m_db;

private slots:
    void initTestCase()
    {
        m_course.write();
        m_db.open(m_course.databasePath(), ContentDatabase::password());
    }

    void schemaHasEveryTableAndView()
    {
        const QStringList expected = {
            QStringLiteral("LessonCatalog"), QStringLiteral("LessonDef"),
            QStringLiteral("Contents"),      QStringLiteral("LessonKnowledge"),
            QStringLiteral("Knowledge"),     QStringLiteral("Slang"),
            QStringLiteral("Words"),         QStringLiteral("MySentence"),
            QStringLiteral("View_Lesson"),   QStringLiteral("View_LessonContents")};
        const QHash<QString, QStringList> columns = {
            {QStringLiteral("View_Lesson"), {"ID", "LCatalog", "Lesson", "LessonID"}},
            {QStringLiteral("View_LessonContents"),
             {"LSpell", "LChinese", "LChinese1", "LEnglish", "LStartChinese", "LEndChinese",
              "LessonFileNameC"}},
            {QStringLiteral("LessonDef"), {"ID", "LessonID", "LessonFileNameC", "LessonBG"}},
            {QStringLiteral("Contents"),
             {"LessonID", "LCOrder", "LChinese", "LSpell", "LEnglish", "LStartChinese",
              "LEndChinese"}},
            {QStringLiteral("LessonKnowledge"), {"LessonID", "LKTitle", "LKComment"}},
            {QStringLiteral("Knowledge"),
             {"ID", "KCatalog", "KTitle", "KURL", "KComment", "KOrder"}},
            {QStringLiteral("Slang"),
             {"ID", "SNO", "SChinese", "SSpell", "SEnglish", "SExampleC1", "SExampleE1"}},
            {QStringLiteral("Words"), {"WChinese", "WSpell", "WEnglish", "WComment", "WSound"}},
            {QStringLiteral("MySentence"),
             {"LCatalog", "LSpell", "LChinese", "LEnglish", "LAudioFile"}},
        };
        for (const QString& name : expected) {
            DataSet set;
            // Opened with no parameters. Field names are checked lower-cased, so field lookup must
            // ignore case.
            set.open(m_db, {QStringLiteral("Select * from ") + name, {}});
            for (const QString& c : columns.value(name))
                QVERIFY2(set.hasField(c.toLower()), qPrintable(name + u'.' + c));
        }
    }

    void everyStatementRuns()
    {
        // The catalog given as "basics" matches Basics, so catalog matching ignores case. The
        // Empty catalog exists but has no lessons.
        QCOMPARE(column(m_db, Sql::lessonCatalogs(), QStringLiteral("LCatalog")),
                 QStringList({"Basics", "Empty"}));
        QCOMPARE(
            column(m_db, Sql::lessonsOfCatalog(QStringLiteral("basics")), QStringLiteral("Lesson")),
            QStringList({"Greetings", "Numbers"}));
        QVERIFY(
            column(m_db, Sql::lessonsOfCatalog(QStringLiteral("Empty")), QStringLiteral("Lesson"))
                .isEmpty());
        QCOMPARE(column(m_db, Sql::linesOfLesson(1), QStringLiteral("LCOrder")),
                 QStringList({"1", "2", "3"}));
        QCOMPARE(column(m_db, Sql::languagePoints(1), QStringLiteral("LKTitle")),
                 QStringList({"Use of NI HAO"}));
        QCOMPARE(
            column(m_db, Sql::knowledgeSection(QStringLiteral("pinyin")), QStringLiteral("KURL")),
            QStringList({"Pages\\tones.htm"}));
        // These counts come from the fixture course's contents.
        QCOMPARE(column(m_db, Sql::allPhrases(), QStringLiteral("SNO")).size(), 2);
        QCOMPARE(column(m_db, Sql::phrasesOfLength(4), QStringLiteral("SChinese")).size(), 2);
        QCOMPARE(column(m_db, Sql::allWords(), QStringLiteral("WChinese")).size(), 3);
        // A free statement with a like parameter reaches a view column through the same column
        // helper.
        QCOMPARE(column(m_db,
                        {QStringLiteral("Select * from View_LessonContents where LChinese1 like ?"),
                         {QStringLiteral("%谢谢%")}},
                        QStringLiteral("LessonFileNameC")),
                 QStringList({"Lessons\\Lesson1\\Lesson1.mp3"}));

        DataSet lessonDef;
        lessonDef.openTable(m_db, Sql::lessonDefTable());
        // locate on a table returns false when no record has the value, here ID 99.
        QVERIFY(lessonDef.locate(QStringLiteral("ID"), 2));
        QCOMPARE(lessonDef.integer(QStringLiteral("LessonID")), 2);
        QVERIFY(!lessonDef.locate(QStringLiteral("ID"), 99));
    }

    void mySentenceStatementsWithQuotesAndPercent()
    {
        // A quote and a percent sign in stored values must be taken literally by every statement
        // below.
        const QString cat = QStringLiteral("Mike's 100% list");
        const QString chinese = QStringLiteral("我'很好");
        m_db.exec(Sql::insertMySentence(cat, QStringLiteral("wǒ hěn hǎo"), chinese,
                                        QStringLiteral("I'm fine"),
                                        QStringLiteral("Lessons\\Lesson1\\3.mp3")));
        m_db.exec(Sql::insertMySentence(QStringLiteral("Other"), QString(), QStringLiteral("x"),
                                        QString(), QString()));
        DataSet dup;
        dup.open(m_db, Sql::mySentenceDuplicate(cat, chinese));
        QCOMPARE(dup.recordCount(), 1);
        QCOMPARE(dup.text(QStringLiteral("LEnglish")), QStringLiteral("I'm fine"));
        // Changing 100% to 1% finds nothing: the percent in the category is not a wildcard here.
        dup.open(m_db, Sql::mySentenceDuplicate(QStringLiteral("Mike's 1% list"), chinese));
        QCOMPARE(dup.recordCount(), 0);

        QCOMPARE(column(m_db, Sql::mySentenceCategories(), QStringLiteral("LCatalog")).size(), 2);
        // The new name comes first and the old name second.
        m_db.exec(Sql::renameMySentenceCategory(QStringLiteral("O'Brien"), cat));
        QVERIFY(column(m_db, Sql::mySentenceCategories(), QStringLiteral("LCatalog"))
                    .contains("O'Brien"));
        // Deleting by category ignores case: o'brien removes O'Brien.
        m_db.exec(Sql::deleteMySentenceCategory(QStringLiteral("o'brien")));
        QCOMPARE(column(m_db, Sql::mySentenceCategories(), QStringLiteral("LCatalog")),
                 QStringList({"Other"}));

        DataSet table;
        table.openTable(m_db, Sql::mySentenceTable());
        // The filter matches Other ignoring case. deleteCurrent removes the row from the database,
        // not just from the set, so the category list becomes empty.
        table.setFilter(QStringLiteral("LCatalog"), QStringLiteral("OTHER"));
        QCOMPARE(table.recordCount(), 1);
        table.deleteCurrent();
        QCOMPARE(table.recordCount(), 0);
        QVERIFY(column(m_db, Sql::mySentenceCategories(), QStringLiteral("LCatalog")).isEmpty());
    }

    void caseInsensitiveTextAndLen_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("rows");
        // Both = and like must ignore case, including tone-marked capitals and not just ASCII.
        QTest::newRow("= folds tone-marked capitals")
            << "Select * from Words where WSpell = ?" << QVariant(QStringLiteral("āyí")) << 1;
        QTest::newRow("= folds ASCII")
            << "Select * from Words where WSpell = ?" << QVariant(QStringLiteral("NǏ HǍO")) << 1;
        QTest::newRow("like with tone-marked capital")
            << "Select * from Words where WSpell like ?" << QVariant(QStringLiteral("ā%")) << 1;
        QTest::newRow("like ASCII case")
            << "Select * from Words where WSpell like ?" << QVariant(QStringLiteral("N%")) << 1;
        QTest::newRow("like underscore") << "Select * from Words where WSpell like ?"
                                         << QVariant(QStringLiteral("xi_ xie")) << 1;
        // like matches the whole value: ā without a wildcard finds nothing.
        QTest::newRow("like is whole-value")
            << "Select * from Words where WSpell like ?" << QVariant(QStringLiteral("ā")) << 0;
        QTest::newRow("percent in value is a wildcard only in like")
            << "Select * from Words where WSpell = ?" << QVariant(QStringLiteral("%")) << 0;
        // Len counts characters, not UTF-8 bytes: four Chinese characters give 4.
        QTest::newRow("Len counts characters")
            << "Select * from Slang where Len(SChinese) = ?" << QVariant(4) << 2;
        QTest::newRow("Len of pinyin")
            << "Select * from Words where Len(WSpell) = ?" << QVariant(3) << 1;
    }

    void caseInsensitiveTextAndLen()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        QFETCH(int, rows);
        DataSet set;
        set.open(m_db, {sql, {value}});
        QCOMPARE(set.recordCount(), rows);
    }

    void cursorMoves()
    {
        DataSet set;
        set.open(m_db, Sql::allWords());
        QCOMPARE(set.recordCount(), 3);
        // Record numbers run from 1 to recordCount; moving to 0 or past the end fails.
        QVERIFY(set.moveTo(3));
        QCOMPARE(set.recNo(), 3);
        QCOMPARE(set.text(QStringLiteral("wchinese")), QStringLiteral("谢谢"));
        QVERIFY(!set.moveTo(4));
        QVERIFY(!set.moveTo(0));
        // locate is case-sensitive by default, so the same upper-case value fails without the
        // flag.
        QVERIFY(
            set.locate(QStringLiteral("WSpell"), QStringLiteral("NǏ HǍO"), Qt::CaseInsensitive));
        QCOMPARE(set.recNo(), 1);
        QVERIFY(!set.locate(QStringLiteral("WSpell"), QStringLiteral("NǏ HǍO")));
        // From record 1, three next() calls step past the last of three records to eof, where
        // reading a field throws DbError.
        set.next();
        set.next();
        set.next();
        QVERIFY(set.eof());
        QVERIFY_THROWS_EXCEPTION(DbError, set.value(QStringLiteral("WSpell")));
    }

    void openFailures_data()
    {
        // The value "copy" stands for a copy of the real database, opened with the wrong key.
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<QString>("key");
        QTest::newRow("missing file") << QByteArray() << ContentDatabase::password();
        QTest::newRow("wrong password")
            << QByteArray("copy") << QStringLiteral("WRONGPASSWORD0000000");
        QTest::newRow("damaged file") << QByteArray(8192, 'x') << ContentDatabase::password();
    }

    void openFailures()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        const QString path = m_course.folder() + QStringLiteral("probe.bin");
        // Clears a probe file left by the previous row.
        QFile::remove(path);
        if (content == "copy")
            QVERIFY(QFile::copy(m_course.databasePath(), path));
        else if (!content.isEmpty()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        Connection db;
        try {
            db.open(path, key);
            QFAIL("open succeeded");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        QVERIFY(!db.isOpen());
        // In the missing-file row, the file must still not exist after the failed open.
        QCOMPARE(QFile::exists(path), !content.isEmpty()); // a failed open creates nothing
    }

    void statementThatFailsToStartIsFinalised_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("value");
        const QString byWord = QStringLiteral("Select * from Words where WChinese = ?");
        // Longer than the length limit the test sets: the engine refuses to bind it.
        QTest::newRow("text too long to bind") << byWord << QVariant(QString(200, u'x'));
        QTest::newRow("blob too long to bind") << byWord << QVariant(QByteArray(200, 'x'));
        QTest::newRow("too few values")
            << "Select * from Words where WChinese = ? and WSpell = ?" << QVariant(1);
        QTest::newRow("unknown table") << "Select * from NoSuchTable where ID = ?" << QVariant(1);
    }

    void statementThatFailsToStartIsFinalised()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, value);
        Connection db;
        db.open(m_course.databasePath(), ContentDatabase::password());
        // A 100-byte length limit makes the 200-character rows fail when the values are bound.
        sqlite3_limit(db.handle(), SQLITE_LIMIT_LENGTH, 100);
        try {
            Statement statement(db, {sql, {value}});
            QFAIL("the statement started");
        } catch (const DbError& e) {
            QVERIFY(!e.message().isEmpty());
        }
        // A statement left prepared would keep the file open after close().
        QCOMPARE(sqlite3_next_stmt(db.handle(), nullptr), nullptr);
    }

    void encryptedOnDisk()
    {
        QFile f(m_course.databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // Neither the engine's plain header nor a known text may appear in the file's bytes.
        QVERIFY(!bytes.startsWith("SQLite format 3"));
        QVERIFY(!bytes.contains(QStringLiteral("Greetings").toUtf8()));
    }

    void twoConnectionsKeepEveryWrite()
    {
        Connection other;
        other.open(m_course.databasePath(), ContentDatabase::password());
        for (int i = 0; i < 20; ++i) {
            // Alternates between the two connections, ten inserts each.
            Connection& db = (i % 2) ? other : m_db;
            db.exec(Sql::insertMySentence(QStringLiteral("Shared"), QString(), QString::number(i),
                                          QString(), QString()));
        }
        DataSet set;
        // The duplicate check through the other connection sees m_db's rows, and matches the
        // category ignoring case.
        set.open(other, Sql::mySentenceDuplicate(QStringLiteral("shared"), QStringLiteral("7")));
        QCOMPARE(set.recordCount(), 1);
        set.open(m_db, {QStringLiteral("Select * from MySentence where LCatalog = ?"),
                        {QStringLiteral("Shared")}});
        QCOMPARE(set.recordCount(), 20);
        // Removes the 20 rows so later tests do not see them.
        m_db.exec(Sql::deleteMySentenceCategory(QStringLiteral("Shared")));
    }

    // A file replaced under an open connection cannot take writes; the
    // message says what to do.
    void aReplacedFileSaysToRestart()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("China.bin"));
        QVERIFY(QFile::copy(m_course.databasePath(), path));
        Connection db;
        db.open(path, ContentDatabase::password());
        db.exec(Sql::insertMySentence(QStringLiteral("Before"), QString(), QStringLiteral("1"),
                                      QString(), QString()));
        QVERIFY(QFile::copy(m_course.databasePath(), path + QStringLiteral(".new")));
        // rename replaces the directory entry, so the open connection still holds the old file.
        QVERIFY(std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(),
                            QFile::encodeName(path).constData()) == 0);
        QString message;
        try {
            db.exec(Sql::insertMySentence(QStringLiteral("After"), QString(), QStringLiteral("2"),
                                          QString(), QString()));
        } catch (const DbError& e) {
            message = e.message();
        }
        // If no exception was thrown, message stays empty and the check fails too.
        QVERIFY2(message.contains(QStringLiteral("restart Velmora")), qPrintable(message));
    }

    void twoProcessesKeepEveryWrite()
    {
        // A second program writing at the same time: each process inserts its
        // rows while the other holds the file open.
        const QString helper = QCoreApplication::applicationFilePath();
        QList<QProcess*> procs;
        for (int p = 0; p < 2; ++p) {
            auto* proc = new QProcess(this);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // Setting this variable makes main run writerMain instead of the tests.
            env.insert(QStringLiteral("VELMORA_DB_WRITER"), m_course.databasePath());
            env.insert(QStringLiteral("VELMORA_DB_WRITER_TAG"), QString::number(p));
            proc->setProcessEnvironment(env);
            proc->start(helper, {});
            procs.append(proc);
        }
        for (QProcess* proc : procs) {
            // Waits up to 60 seconds for each child, then requires exit code 0.
            QVERIFY(proc->waitForFinished(60000));
            QCOMPARE(proc->exitCode(), 0);
        }
        DataSet set;
        set.open(m_db, {QStringLiteral("Select * from MySentence where LCatalog like ?"),
                        {QStringLiteral("writer%")}});
        // Two writers at 50 rows each give 100, matched through the writer0 and writer1
        // categories.
        QCOMPARE(set.recordCount(), 100);
    }
};

// Run as a child process by twoProcessesKeepEveryWrite.
static int writerMain(const QString& path, const QString& tag)
{
    // Opens its own connection while the other process and the parent also hold the file.
    Connection db;
    db.open(path, ContentDatabase::password());
    for (int i = 0; i < 50; ++i)
        db.exec(Sql::insertMySentence(QStringLiteral("writer") + tag, QString(), QString::number(i),
                                      QString(), QString()));
    return 0;
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Checked before any test runs, so a child process only writes.
    const QString writer = qEnvironmentVariable("VELMORA_DB_WRITER");
    if (!writer.isEmpty())
        return writerMain(writer, qEnvironmentVariable("VELMORA_DB_WRITER_TAG"));
    TestDatabase test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_database.moc"
