/*
 * Tests the phrasebook rules: the set of index letters, which words and phrases a letter lists,
 * that those lookups use an index, the phrase number taken from an sno, the path of a slang
 * recording, the blanked example sentence and the column widths. listed builds a course holding
 * only the given words, opens a CourseSession and runs Sql::wordsOfLetter on it. The other checks
 * call Phrasebook functions directly, most of them data-driven with QFETCH rows.
 */
#include "app/AppError.h"
#include "app/CourseSession.h"
#include "content/DataSet.h"
#include "content/Statement.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "phrasebook/Phrasebook.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>

// The rules of the phrase and vocabulary lists: which rows a letter lists,
// the phrase's number and recording, the blanked example, the column widths.
class TestPhrasebook : public QObject
{
    Q_OBJECT

private:
    // The Chinese of the words a letter lists, in a course holding these words.
    static QStringList listed(const QString& letter, const QStringList& spells)
    {
        FixtureCourse course;
        // The fixture's own words are cleared, so the letter query sees only the spells given.
        course.course.words.clear();
        for (const QString& spell : spells)
            course.course.words.append({spell, spell, QString(), QString(), QString()});
        course.write();
        CourseSession session;
        session.open();
        DataSet words;
        words.open(session.Conn(), Sql::wordsOfLetter(letter));
        QStringList out;
        for (words.first(); !words.eof(); words.next())
            out << words.text(QStringLiteral("WChinese"));
        // The output is sorted, and so is expected, so the comparison does not depend on the order
        // the query returns rows in.
        out.sort();
        return out;
    }

private slots:
    void letters()
    {
        const QStringList& l = Phrasebook::letters();
        // 23 letters: the 26 of the alphabet less i, u and v, which the loop below checks are
        // absent.
        QCOMPARE(l.size(), 23);
        QCOMPARE(l.front(), QStringLiteral("a"));
        QCOMPARE(l.back(), QStringLiteral("z"));
        for (const char* missing : {"i", "u", "v"})
            QVERIFY(!l.contains(QString::fromLatin1(missing)));
    }

    void aLetterListsItsPinyin_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QStringList>("expected");
        // Every course below holds the same words; each letter lists its own.
        QTest::newRow("a: plain, capital and every tone mark, then more text")
            << QStringLiteral("a")
            << QStringList{QStringLiteral("A yí"), QStringLiteral("Ài"),  QStringLiteral("ài"),
                           QStringLiteral("ān"),   QStringLiteral("Āyí"), QStringLiteral("áo"),
                           QStringLiteral("ǎo")};
        QTest::newRow("e: tone marks too") << QStringLiteral("e")
                                           << QStringList{QStringLiteral("è"), QStringLiteral("Ěr"),
                                                          QStringLiteral("ē"), QStringLiteral("é")};
        QTest::newRow("o: tone marks too")
            << QStringLiteral("o") << QStringList{QStringLiteral("ó"), QStringLiteral("Ǒu")};
        // "_b" is not listed, so _ is not taken as a single-character wildcard; "xiè" starts no
        // listed letter's row, and z lists nothing.
        QTest::newRow("b: its letter in either case, no wildcard taken for it")
            << QStringLiteral("b")
            << QStringList{QStringLiteral("bā"), QStringLiteral("Bù"), QStringLiteral("ba'a")};
        QTest::newRow("z: none") << QStringLiteral("z") << QStringList{};
    }
    void aLetterListsItsPinyin()
    {
        QFETCH(QString, letter);
        QFETCH(QStringList, expected);
        expected.sort();
        const QStringList spells{
            QStringLiteral("A yí"), QStringLiteral("Āyí"), QStringLiteral("ān"),
            QStringLiteral("áo"),   QStringLiteral("ǎo"),  QStringLiteral("ài"),
            QStringLiteral("Ài"),   QStringLiteral("ē"),   QStringLiteral("é"),
            QStringLiteral("Ěr"),   QStringLiteral("è"),   QStringLiteral("ó"),
            QStringLiteral("Ǒu"),   QStringLiteral("bā"),  QStringLiteral("Bù"),
            QStringLiteral("ba'a"), QStringLiteral("xiè"), QStringLiteral("%a"),
            QStringLiteral("_b")};
        QCOMPARE(listed(letter, spells), expected);
    }

    // The letter's rows are found through the Pinyin index, not by reading
    // every row: the vocabulary is large.
    void aLetterIsLookedUpThroughTheIndex()
    {
        FixtureCourse course;
        course.write();
        CourseSession session;
        session.open();
        for (const SqlQuery& q :
             {Sql::wordsOfLetter(QStringLiteral("a")), Sql::phrasesOfLetter(QStringLiteral("b"))}) {
            // For EXPLAIN QUERY PLAN, column 3 holds the detail text; both the word and the phrase
            // queries must use an index and never scan.
            Statement plan(session.Conn(),
                           {QStringLiteral("explain query plan ") + q.text, q.params});
            QString details;
            while (plan.step())
                details += plan.value(3).toString() + u'\n';
            QVERIFY2(details.contains(QStringLiteral("USING INDEX")), qPrintable(details));
            QVERIFY2(!details.contains(QStringLiteral("SCAN")), qPrintable(details));
        }
    }

    void phraseNumber_data()
    {
        QTest::addColumn<QString>("sno");
        QTest::addColumn<QString>("number");
        QTest::newRow("a number") << QStringLiteral("12") << QStringLiteral("12");
        // A blank, empty or non-digit sno falls back to the ID passed in, 7; digits are kept as
        // written, leading zeros included.
        QTest::newRow("blank: the ID") << QStringLiteral("   ") << QStringLiteral("7");
        QTest::newRow("empty: the ID") << QString() << QStringLiteral("7");
        QTest::newRow("zero-padded as written") << QStringLiteral("007") << QStringLiteral("007");
        // " 12 " is trimmed to "12", while "-3" and "..\..\x" fall back to the ID because they are
        // not plain digits.
        QTest::newRow("surrounding blanks go") << QStringLiteral(" 12 ") << QStringLiteral("12");
        QTest::newRow("not a number: the ID") << QStringLiteral("12a") << QStringLiteral("7");
        QTest::newRow("a path: the ID") << QStringLiteral("..\\..\\x") << QStringLiteral("7");
        QTest::newRow("a sign: the ID") << QStringLiteral("-3") << QStringLiteral("7");
    }
    void phraseNumber()
    {
        QFETCH(QString, sno);
        QFETCH(QString, number);
        QCOMPARE(Phrasebook::phraseNumber(sno, 7), number);
    }

    void recordingPathMakesItsFolders()
    {
        FixtureCourse course;
        course.write();
        // The path is the course folder, then UserData/Slang/US, then the number and .wav; the
        // folders are made as a side effect.
        const QString path = Phrasebook::SlangRecordingPath(QStringLiteral("7"));
        QCOMPARE(path, course.folder() + QStringLiteral("UserData/Slang/US7.wav"));
        QVERIFY(QFileInfo(course.folder() + QStringLiteral("UserData/Slang")).isDir());
        // An existing folder in another case is the same folder.
        QCOMPARE(Phrasebook::SlangRecordingPath(QStringLiteral("8")),
                 course.folder() + QStringLiteral("UserData/Slang/US8.wav"));
    }

    void recordingPathThatCannotBeMadeSaysWhich()
    {
        FixtureCourse course;
        course.write();
        // Making UserData a file blocks the folder from being created, and the message must name
        // that path with native separators.
        course.addFile(QStringLiteral("UserData"), "a file, not a folder");
        try {
            Phrasebook::SlangRecordingPath(QStringLiteral("7"));
            QFAIL("no error");
        } catch (const AppError& e) {
            QVERIFY2(e.message().startsWith(QStringLiteral("Cannot create ")),
                     qPrintable(e.message()));
            QVERIFY(e.message().endsWith(QDir::toNativeSeparators(QStringLiteral("/UserData"))));
        }
    }

    void blankedSentence_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("blanked");
        // Each occurrence of the phrase, in any letter case, becomes "(    )"; an empty phrase, or
        // one not found, leaves the sentence unchanged.
        QTest::newRow("not in it: whole")
            << QStringLiteral("我很好。") << QStringLiteral("加油") << QStringLiteral("我很好。");
        QTest::newRow("once") << QStringLiteral("明天考试，加油！") << QStringLiteral("加油")
                              << QStringLiteral("明天考试，(    )！");
        QTest::newRow("twice") << QStringLiteral("加油，加油！") << QStringLiteral("加油")
                               << QStringLiteral("(    )，(    )！");
        QTest::newRow("another case") << QStringLiteral("Ok? OK, ok.") << QStringLiteral("ok")
                                      << QStringLiteral("(    )? (    ), (    ).");
        QTest::newRow("no phrase")
            << QStringLiteral("加油！") << QString() << QStringLiteral("加油！");
    }
    void blankedSentence()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, phrase);
        QFETCH(QString, blanked);
        QCOMPARE(Phrasebook::blankedSentence(sentence, phrase), blanked);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("second");
        // In every row the second width is the grid less the first width less 60: 830 − 240 − 60 =
        // 530, and 45 − 4 − 60 = −19.
        QTest::newRow("whole") << 830 << 240 << 530;
        // A grid of 45 makes the first width an exact half, 4.5, which rounds to the even 4; a
        // grid of 35 gives 2.5, which rounds to 2.
        QTest::newRow("a half rounds to even, down") << 45 << 4 << -19;
        QTest::newRow("a half rounds to even, up") << 35 << 2 << -27;
        QTest::newRow("nearest") << 831 << 240 << 531;
    }
    void columnWidths()
    {
        QFETCH(int, grid);
        QFETCH(int, first);
        QFETCH(int, second);
        const Phrasebook::ColumnWidths w = Phrasebook::columnWidths(grid);
        QCOMPARE(w.first, first);
        QCOMPARE(w.second, second);
    }
};

QTEST_GUILESS_MAIN(TestPhrasebook)
#include "tst_phrasebook.moc"
