/*
 * Tests the reader that turns a course folder (catalogs, lesson files, phrases, words and pages)
 * into a Course, and the alignment of Chinese text with its Pinyin tokens. Each source test builds
 * a Source, a temporary folder seeded with MinimalSource, then overwrites the one file it is about
 * before reading. A failed read throws a single AppError whose message lists every problem, one
 * per line, each starting with the file and, where known, the line; vocabulary gaps come back
 * through warnings() instead. The alignment tests call Alignment::align directly and check its
 * problem list and its tokens.
 */
#include "app/AppError.h"
#include "CourseSource.h"
#include "LineAlignment.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A small valid source; each test replaces the files it is about.
const QList<std::pair<QString, QByteArray>> MinimalSource = {
    {"catalogs.txt", "# catalogs\nOrder | Name | Comment\n1 | Basics | first steps\n"},
    {"lessons/lesson1.txt", "Key: 1\n"
                            "Catalog: basics\n"
                            "Title: Greetings\n"
                            "Background: Images/bg1.jpg\n"
                            "\n"
                            "[Lines]\n"
                            "A: 你好_！\n"
                            "   nǐ  hǎo ！\n"
                            "   Hello!\n"
                            "\n"
                            "B: 一点儿_。\n"
                            "   yī diǎnr2 。\n"
                            "   A little.\n"
                            "\n"
                            "[Point] Use of 你好\n"
                            "你好 is the everyday\n"
                            "greeting.\n"
                            "你好\n"
                            "你们好\n"
                            "\n"
                            "- 你好！ Hello!\n"},
    {"phrases.txt",
     "SNO | Chinese | Pinyin | English | Example | Example English\n"
     "12 | 马马虎虎 | mǎ mǎ hū hū | so-so | 我的中文马马虎虎。 | My Chinese is so-so.\n"
     " | 加油 | jiā yóu | come on | 加油！ | Come on!\n"},
    {"words.txt", "Chinese | Pinyin | English | Note | Sound\n"
                  "你好 | nǐ hǎo | hello | greeting | ni3hao3.mp3\n"
                  "一点儿 | yī diǎnr | a little\n"},
    {"pages.txt", "Section | Title | Page | Order\n"
                  "pinyin | Tones | Pages/tones.htm | 1\n"
                  "Culture | Festivals | https://www.velmora.example/culture | 2\n"},
    {"Pages/tones.htm", "<html></html>"},
};

// Holds a temporary course folder; QTemporaryDir removes it when the Source is destroyed, so every
// read must happen while the Source is alive.
class Source
{
public:
    // Seeds every MinimalSource file, so each test starts from a source that
    // readsEveryPartOfTheSource shows reads with no problems and no warnings.
    Source()
    {
        for (const auto& [name, text] : MinimalSource)
            write(name, text);
    }
    // Writing a path a second time replaces its text; QVERIFY returns only from this helper, so
    // the test is marked failed but the caller carries on.
    void write(const QString& relative, const QByteArray& text)
    {
        QVERIFY(writeTestFile(m_dir.filePath(relative), text));
    }
    QString folder() const { return m_dir.path(); }

    // The problems read() reports, or an empty string when it succeeds.
    QString problems(CourseSource& source)
    {
        // The Course that read() returns is dropped; only the message matters, and several
        // problems come in one message separated by newlines.
        try {
            source.read();
        } catch (const AppError& e) {
            return e.message();
        }
        return {};
    }
    // Builds a fresh reader with no token check, for tests that need neither warnings nor the
    // hook.
    QString problems()
    {
        CourseSource source(folder());
        return problems(source);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestCourseSource : public QObject
{
    Q_OBJECT

private slots:
    void readsEveryPartOfTheSource()
    {
        // The folder holds only MinimalSource, so every value below traces back to that text.
        Source s;
        CourseSource source(s.folder());
        const Course c = source.read();
        QVERIFY(source.warnings().isEmpty());

        QCOMPARE(c.catalogs.size(), 1);
        QCOMPARE(c.catalogs[0].name, "Basics");
        QCOMPARE(c.catalogs[0].comment, "first steps");

        QCOMPARE(c.lessons.size(), 1);
        const CourseLesson& l = c.lessons[0];
        // No Folder field is given, so the folder falls back to the key, 1.
        QCOMPARE(l.key, 1);
        QCOMPARE(l.folder, 1);
        QCOMPARE(l.catalog, "basics");
        // The audio path is built from the folder number with backslash separators: folder 1 gives
        // Lessons\Lesson1\Lesson1.mp3.
        QCOMPARE(l.audioFile, "Lessons\\Lesson1\\Lesson1.mp3");
        // Forward slashes in the Background field are turned into backslashes.
        QCOMPARE(l.background, "Images\\bg1.jpg");
        QCOMPARE(l.lines.size(), 2);
        QCOMPARE(l.lines[0].speaker, "A");
        // The underscores that split words stay in the stored Chinese.
        QCOMPARE(l.lines[0].chinese, "你好_！");
        // The leading indentation and the double blank of the Pinyin row "   nǐ  hǎo ！" are
        // reduced to single blanks.
        QCOMPARE(l.lines[0].spell, "nǐ hǎo ！");
        QCOMPARE(l.lines[0].english, "Hello!");
        QCOMPARE(l.lines[1].speaker, "B");
        // The erhua count digit stays in the stored Pinyin.
        QCOMPARE(l.lines[1].spell, "yī diǎnr2 。");
        QCOMPARE(l.points.size(), 1);
        QCOMPARE(l.points[0].title, "Use of 你好");
        // Rows of a paragraph join, without a blank between two characters;
        // a blank row or a list item starts a new line.
        QCOMPARE(l.points[0].comment, "你好 is the everyday greeting. 你好你们好\n- 你好！ Hello!");

        QCOMPARE(c.phrases.size(), 2);
        // Phrase ids count from 1 in file order, independent of the SNO column; a blank SNO stays
        // an empty string.
        QCOMPARE(c.phrases[0].id, 1);
        QCOMPARE(c.phrases[0].sno, "12");
        QCOMPARE(c.phrases[1].id, 2);
        QCOMPARE(c.phrases[1].sno, "");
        QCOMPARE(c.phrases[1].exampleEnglish, "Come on!");

        QCOMPARE(c.words.size(), 2);
        QCOMPARE(c.words[0].sound, "ni3hao3.mp3");
        // The second word row stops after English, so the missing Note becomes an empty comment
        // rather than a problem.
        QCOMPARE(c.words[1].comment, "");

        QCOMPARE(c.pages.size(), 2);
        // The section "pinyin" is matched without regard to case and stored in its canonical
        // spelling.
        QCOMPARE(c.pages[0].section, "PinYin");
        // A page inside the folder gets backslashes, while a web address is kept as written.
        QCOMPARE(c.pages[0].url, "Pages\\tones.htm");
        QCOMPARE(c.pages[1].url, "https://www.velmora.example/culture");
    }

    void lessonHeaderDefaults()
    {
        Source s;
        // Header field names are matched without regard to case, there is no blank row before
        // [Lines], and the Pinyin and English rows need no indentation.
        s.write("lessons/lesson1.txt", "key: 4\ncatalog: Basics\ntitle: T\nfolder: 9\n"
                                       "[Lines]\nA: 你好\nnǐ hǎo\nHello\n");
        s.write("lessons/lesson10.txt", "Key: 3\nCatalog: Basics\nTitle: U\n"
                                        "Audio: Media/u.mp3\n[Lines]\nB: 你好\nnǐ hǎo\nHi\n");
        const Course c = CourseSource(s.folder()).read();
        QCOMPARE(c.lessons.size(), 2);
        // lesson1 before lesson10, whatever the keys
        QCOMPARE(c.lessons[0].key, 4);
        // An explicit Folder overrides the key, so the audio path follows folder 9, not key 4.
        QCOMPARE(c.lessons[0].folder, 9);
        QCOMPARE(c.lessons[0].audioFile, "Lessons\\Lesson9\\Lesson9.mp3");
        QCOMPARE(c.lessons[0].background, "");
        // This lesson has no Folder field, so the folder is its key, 3, and its Audio field is
        // used as given, with slashes turned around.
        QCOMPARE(c.lessons[1].folder, 3);
        QCOMPARE(c.lessons[1].audioFile, "Media\\u.mp3");
    }

    void alignment_data()
    {
        // Each row feeds alignment(); vocabulary true selects Erhua::MayBeBare, false selects
        // Erhua::Joined.
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("spell");
        QTest::addColumn<bool>("vocabulary");
        QTest::addColumn<QString>("problem"); // empty: the text fits

        // Underscores separate words, and a mark such as ？ is a word of its own whose token is the
        // mark itself.
        QTest::newRow("words and marks") << "你好_吗_？"
                                         << "nǐ hǎo ma ？" << false << "";
        QTest::newRow("capital letters") << "王明"
                                         << "Wáng Míng" << false << "";
        // The trailing 2 on diǎnr2 is a count: the token covers the two characters 点儿.
        QTest::newRow("erhua joined") << "一点儿_吧"
                                      << "yī diǎnr2 ba" << false << "";
        QTest::newRow("erhua on its own")
            << "一点儿"
            << "yī diǎn r" << false
            << "word \"一点儿\": the final 儿 has a token of its own (token 3 \"r\"); join it to "
               "the token before, as diǎnr2";
        // With MayBeBare a bare diǎnr also covers 点儿; with Joined (next row) it covers only 点 and
        // leaves 儿 uncovered.
        QTest::newRow("vocabulary erhua without digit") << "一点儿"
                                                        << "yī diǎnr" << true << "";
        QTest::newRow("lesson erhua without digit")
            << "一点儿"
            << "yī diǎnr" << false << "the characters \"儿\" have no Pinyin token";
        // A count cannot reach across an underscore: nǎr2 asks for two characters while the word 哪
        // has one.
        QTest::newRow("count digit across words")
            << "哪_儿"
            << "nǎr2" << false
            << "token 1 \"nǎr2\" covers 2 characters but word \"哪\" has only 1 left";
        QTest::newRow("too few tokens")
            << "你好_吗"
            << "nǐ hǎo" << false << "the characters \"吗\" have no Pinyin token";
        QTest::newRow("mark without token")
            << "你好_。"
            << "nǐ hǎo" << false << "the characters \"。\" have no Pinyin token";
        QTest::newRow("one token too many")
            << "你好"
            << "nǐ hǎo ma" << false << "token 3 \"ma\" has no character left to cover";
        QTest::newRow("tokens too many")
            << "你好"
            << "nǐ hǎo ma ？" << false
            << "tokens 3 to 4 (\"ma ？\") have no character left to cover";
        QTest::newRow("other mark")
            << "你好_！"
            << "nǐ hǎo ." << false
            << "token 3 \".\" stands over the mark \"！\": a mark's token is the mark itself";
        QTest::newRow("syllable over mark")
            << "你好_，"
            << "nǐ hǎo dòu" << false << "token 3 \"dòu\" stands over the mark \"，\"";
        QTest::newRow("mark over character")
            << "你好_吗"
            << "nǐ hǎo ？" << false << "token 3 \"？\" is a mark but stands over \"吗\"";
        // Tone digits are not read as tones: 1 leaves the token rejected as Pinyin, while 3 in the
        // next row is taken as a count of three characters.
        QTest::newRow("tone number 1") << "你"
                                       << "ni1" << false << "token 1 \"ni1\" is not Pinyin";
        QTest::newRow("tone number 3 reads as a count")
            << "好"
            << "hao3" << false
            << "token 1 \"hao3\" covers 3 characters but word \"好\" has only 1 left";
        QTest::newRow("mark inside a word")
            << "你好！"
            << "nǐ hǎo ！" << false
            << "word \"你好！\" mixes characters and marks; give the mark a word of its own";
        // The double underscore makes an empty second word; messages number words and tokens from
        // 1.
        QTest::newRow("empty word") << "你__好"
                                    << "nǐ hǎo" << false << "word 2 is empty";
        // A mark outside the listed hidden set, such as 《, must be Pinyin itself and so is
        // rejected.
        QTest::newRow("mark whose Pinyin the program shows")
            << "爸爸_《_妈妈"
            << "bà ba 《 mā ma" << false
            << "token 3 \"《\" is not Pinyin, and not one of the marks whose Pinyin the program "
               "hides: . ? ; : , ' \" ! ` 。 ； ‘ ？ ， · ～ ！ “ ： ’ 、";
        QTest::newRow("a digit alone is a count")
            << "你好"
            << "2" << false << "token 1 \"2\" is not Pinyin: letters";
        // 𠮷 takes two UTF-16 code units in a QString, yet it counts as one character covered by
        // one token.
        QTest::newRow("character beyond 16 bits") << "𠮷_好"
                                                  << "jí hǎo" << false << "";
    }

    void alignment()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, spell);
        QFETCH(bool, vocabulary);
        QFETCH(QString, problem);
        const LineAlignment a = Alignment::align(
            chinese, spell, vocabulary ? Alignment::Erhua::MayBeBare : Alignment::Erhua::Joined);
        if (problem.isEmpty()) {
            QVERIFY2(a.problems.isEmpty(), qPrintable(a.problems.join(u'\n')));
        } else {
            // A failing row must give exactly one problem; startsWith lets the message run on past
            // the expected text.
            QCOMPARE(a.problems.size(), 1);
            QVERIFY2(a.problems[0].startsWith(problem), qPrintable(a.problems[0]));
        }
    }

    void tokensCoverTheirCharacters()
    {
        // No Erhua mode is passed here, so this relies on the default that align declares.
        const LineAlignment a = Alignment::align("一_点儿_，_好", "yī diǎnr2 ， Hǎo");
        QVERIFY(a.problems.isEmpty());
        QStringList covered;
        QList<int> words;
        for (const LineToken& t : a.tokens) {
            covered.append(t.characters);
            words.append(t.word);
        }
        QCOMPARE(covered, QStringList({"一", "点儿", "，", "好"}));
        // Token word indices count from 0, while problem messages count words from 1.
        QCOMPARE(words, QList<int>({0, 1, 2, 3}));
        QVERIFY(a.tokens[2].mark);
        // wordSpell drops the count digit (diǎnr2 becomes diǎnr) and keeps capitals as written.
        QCOMPARE(Alignment::wordSpell(a, 1), "diǎnr");
        QCOMPARE(Alignment::wordSpell(a, 3), "Hǎo");
    }

    void problemsNameFileAndLine_data()
    {
        // Each row overwrites one file of MinimalSource; the expected text is looked for with
        // contains, since other problems may share the message.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("expected");

        // The head takes four rows, so a lesson line written after it begins on row 5.
        const QByteArray head = "Key: 1\nCatalog: Basics\nTitle: T\n[Lines]\n";
        // The problem is reported on the Pinyin row, row 6, not on the speaker row.
        QTest::newRow("line tokens")
            << "lessons/lesson1.txt" << head + "A: 你好_吗\n  nǐ hǎo\n  Hi\n"
            << "lessons/lesson1.txt:6: lesson 1, line 1: the characters \"吗\" have no Pinyin "
               "token";
        // The second lesson line starts on row 9 after a blank row, so its Pinyin row is row 10.
        QTest::newRow("second line")
            << "lessons/lesson1.txt"
            << head + "A: 你好\n nǐ hǎo\n Hi\n\nB: 一点儿\n yī diǎn ér\n A bit\n"
            << "lessons/lesson1.txt:10: lesson 1, line 2: word \"一点儿\": the final 儿 has a "
               "token of its own (token 3 \"ér\")";
        QTest::newRow("unknown catalog")
            << "lessons/lesson1.txt"
            << QByteArray("Key: 1\nCatalog: Nope\nTitle: T\n[Lines]\nA: 你\nnǐ\nyou\n")
            << "lessons/lesson1.txt:2: catalog \"Nope\" is not in catalogs.txt";
        // The [Point] heading on row 8 ends the line that began on row 5 before it had an English
        // row.
        QTest::newRow("line without English")
            << "lessons/lesson1.txt" << head + "A: 你好\n  nǐ hǎo\n\n[Point] P\ntext\n"
            << "lessons/lesson1.txt:8: the lesson line begun on line 5 has no English row";
        QTest::newRow("third speaker")
            << "lessons/lesson1.txt" << head + "C: 你好\n  nǐ hǎo\n  Hi\n"
            << "lessons/lesson1.txt:5: expected a lesson line: \"A:\" or \"B:\"";
        QTest::newRow("blank in Chinese")
            << "lessons/lesson1.txt" << head + "A: 你 好\n  nǐ hǎo\n  Hi\n"
            << "lessons/lesson1.txt:5: the Chinese text has a blank";
        // A missing key has no line of its own, so it is reported on row 1.
        QTest::newRow("no key") << "lessons/lesson1.txt"
                                << QByteArray(
                                       "Catalog: Basics\nTitle: T\n[Lines]\nA: 你\nnǐ\nyou\n")
                                << "lessons/lesson1.txt:1: the lesson has no key";
        QTest::newRow("key not a number")
            << "lessons/lesson1.txt"
            << QByteArray("Title: T\nKey: one\nCatalog: Basics\n[Lines]\nA: 你\nnǐ\nyou\n")
            << "lessons/lesson1.txt:2: key is not a positive whole number";
        // Without a [Lines] section the file ends in the header, where Colour on row 4 is not one
        // of the accepted field names.
        QTest::newRow("unknown field")
            << "lessons/lesson1.txt"
            << QByteArray("Key: 1\nCatalog: Basics\nTitle: T\nColour: red\n")
            << "lessons/lesson1.txt:4: expected one of Key, Catalog, Title";
        QTest::newRow("unknown section")
            << "lessons/lesson1.txt" << head + "A: 你\nnǐ\nyou\n[Notes]\n"
            << "lessons/lesson1.txt:8: unknown section [Notes]";
        // MinimalSource's lesson1 already has key 1; the clash is reported on row 1 of the later
        // file.
        QTest::newRow("duplicate key")
            << "lessons/lesson2.txt"
            << QByteArray("Key: 1\nFolder: 2\nCatalog: Basics\nTitle: T\n[Lines]\nA: 你\nnǐ\nyou\n")
            << "lessons/lesson2.txt:1: lesson key 1 is also the key of lessons/lesson1.txt";
        // lesson1 has no Folder field, so it takes folder 1 from its key and still clashes with an
        // explicit Folder: 1.
        QTest::newRow("duplicate folder")
            << "lessons/lesson2.txt"
            << QByteArray("Key: 2\nFolder: 1\nCatalog: Basics\nTitle: T\n[Lines]\nA: 你\nnǐ\nyou\n")
            << "lessons/lesson2.txt:1: lesson folder 1 is also the folder of lessons/lesson1.txt";
        // An encoding problem names the file but no line.
        QTest::newRow("not UTF-8")
            << "lessons/lesson1.txt" << QByteArray("Key: 1\nTitle: \xc4\xe3\xba\xc3\xff\n")
            << "lessons/lesson1.txt: the file is not UTF-8 text";
        QTest::newRow("too many fields")
            << "words.txt" << QByteArray("Chinese | Pinyin | English\n你 | nǐ | you | x\n")
            << "words.txt:2: 4 fields, the heading names 3";
        // The "#" row is a comment, so the heading is row 2.
        QTest::newRow("missing column")
            << "words.txt" << QByteArray("# vocabulary\nChinese | English\n")
            << "words.txt:2: the heading has no column \"Pinyin\"";
        // Short rows are accepted, as words[1] showed, unless a required field like English ends
        // up empty.
        QTest::newRow("empty required field")
            << "words.txt" << QByteArray("Chinese | Pinyin | English\n你 | nǐ\n")
            << "words.txt:2: no English";
        // Blanks split word Pinyin into tokens, so nǐhǎo is one token that covers only 你.
        QTest::newRow("word Pinyin")
            << "words.txt" << QByteArray("Chinese | Pinyin | English\n你好 | nǐhǎo | hi\n")
            << "words.txt:2: word 你好: the characters \"好\" have no Pinyin token";
        QTest::newRow("example without the phrase")
            << "phrases.txt"
            << QByteArray("SNO|Chinese|Pinyin|English|Example|Example English\n1|加油|jiā "
                          "yóu|go|好！|Good!\n")
            << "phrases.txt:2: phrase 加油: the example does not contain the phrase";
        QTest::newRow("sound number used twice")
            << "phrases.txt"
            << QByteArray("SNO|Chinese|Pinyin|English|Example|Example English\n"
                          "2|加油|jiā yóu|go|加油！|Go!\n|加油|jiā yóu|go|加油！|Go!\n")
            << "phrases.txt:3: phrase 加油: sound number 2 is also used by the phrase on line 2";
        // "7 " passes once its blank is trimmed, so only x7 on row 3 is reported.
        QTest::newRow("SNO not a number")
            << "phrases.txt"
            << QByteArray(
                   "SNO|Chinese|Pinyin|English|Example|Example English\n"
                   "7 |加油|jiā yóu|go|加油！|Go!\nx7|慢慢来|màn màn lái|slowly|慢慢来。|Slowly.\n")
            << "phrases.txt:3: phrase 慢慢来: the SNO is not a whole number";
        QTest::newRow("missing page")
            << "pages.txt"
            << QByteArray("Section|Title|Page|Order\nGrammar|Order|Pages\\missing.htm|1\n")
            << "pages.txt:2: page Pages\\missing.htm is not in the course folder";
        QTest::newRow("unknown section name")
            << "pages.txt"
            << QByteArray("Section|Title|Page|Order\nHistory|Old|Pages/tones.htm|1\n")
            << "pages.txt:2: section \"History\" is not one of PinYin, Writing, Grammar, Culture";
        // Catalog names are compared without regard to case, so basics repeats Basics.
        QTest::newRow("catalog twice")
            << "catalogs.txt" << QByteArray("Order|Name\n1|Basics\n2|basics\n")
            << "catalogs.txt:3: catalog \"basics\" is named twice (first on line 2)";
    }

    void problemsNameFileAndLine()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, text);
        QFETCH(QString, expected);
        Source s;
        s.write(file, text);
        // contains rather than equality, since the rest of MinimalSource may add other lines to
        // the message.
        const QString problems = s.problems();
        QVERIFY2(problems.contains(expected), qPrintable(problems));
    }

    void oneRunListsEveryProblem()
    {
        Source s;
        s.write("catalogs.txt", "Order | Name\nfirst | Basics\n");
        s.write("words.txt", "Chinese | Pinyin | English\n你 | ni3 | you\n");
        // Problems from different files are collected in one read and joined by newlines,
        // catalogs.txt before words.txt here.
        const QStringList problems = s.problems().split(u'\n');
        // The exact comparison also shows that Basics is still registered despite its bad order,
        // since the lessons raise nothing about their catalog.
        QCOMPARE(problems, QStringList({"catalogs.txt:2: the order is not a number",
                                        "words.txt:2: word 你: token 1 \"ni3\" covers 3 characters "
                                        "but word \"你\" has only 1 left"}));
    }

    void vocabularyGapsAreWarnings()
    {
        Source s;
        // Replacing words.txt leaves 你好 under a different reading and 一点儿 absent, yet read() still
        // succeeds.
        s.write("words.txt", "Chinese | Pinyin | English\n你好 | ní hǎo | hello\n");
        CourseSource source(s.folder());
        source.read();
        // Each warning names the lesson's Pinyin row (rows 8 and 12 of lesson1) and shows the
        // word's Pinyin without its count digit.
        QCOMPARE(
            source.warnings(),
            QStringList({"lessons/lesson1.txt:8: lesson 1, line 1: word \"你好\" (nǐ hǎo) is "
                         "in the vocabulary only as ní hǎo",
                         "lessons/lesson1.txt:12: lesson 1, line 2: word \"一点儿\" (yī diǎnr) "
                         "is not in the vocabulary"}));
    }

    void tokenCheckSeesEverySyllable()
    {
        Source s;
        CourseSource source(s.folder());
        QStringList seen;
        // The hook receives each non-mark token; an empty string accepts it, and any other text
        // becomes a problem on that token.
        source.setTokenCheck([&](const LineToken& t) {
            seen.append(t.characters + u'=' + t.syllable);
            return t.syllable == u"diǎnr" ? QStringLiteral("no such reading") : QString();
        });
        const QString problems = s.problems(source);
        // The hook sees the syllable diǎnr, but the message quotes the token as written, diǎnr2.
        QVERIFY(problems.contains(
            "lessons/lesson1.txt:12: lesson 1, line 2: token 2 \"diǎnr2\": no such reading"));
        // Lesson lines, phrases and words; marks are not handed over.
        QVERIFY(seen.contains("你=nǐ"));
        // 虎=hū comes from the phrases file, showing that phrase Pinyin also passes through the
        // hook.
        QVERIFY(seen.contains("虎=hū"));
        QVERIFY(seen.contains("点儿=diǎnr"));
        QVERIFY(!seen.contains("！=！"));
    }
};

// The reader and alignment need no GUI, so the test runs with a core application only.
QTEST_GUILESS_MAIN(TestCourseSource)
#include "tst_coursesource.moc"
