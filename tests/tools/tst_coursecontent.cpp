/*
 * Reads the sample course once in initTestCase with CourseSource, checking each token against the
 * readings dictionary, and keeps the course and any warnings for later slots. Data-driven slots
 * pass single syllables to SyllableCheck::parse and Chinese/spelling pairs through
 * Alignment::align to the dictionary's check. A row passes when the message is empty for good
 * input, or contains the expected fragment otherwise. The remaining slots hold the sample course
 * to the sizes that the lists and exercises need, and check that every link of its help and
 * reference pages leads to a file or to a syllable with a sound.
 */
#include "app/AppError.h"
#include "TestFiles.h"
#include "CourseSource.h"
#include "LineAlignment.h"
#include "Readings.h"
#include "SyllableCheck.h"
#include "Syllables.h"
#include "audio/SyllableSound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// The Pinyin checks of the course builder, and the sample course of the
// source tree held to them and to what the program's lists and exercises
// need from a course.
class TestCourseContent : public QObject
{
    Q_OBJECT

private:
    // The sample course as read in initTestCase; the lesson, phrase, word and page checks all read
    // it.
    Course m_course;
    // Warnings the reader gave while reading the course; everyLessonWordIsInTheVocabulary requires
    // none.
    QStringList m_warnings;
    // Folder of the sample course, used again to open the page files the course names.
    QString m_source;

    // The first token of a text as the source reader pairs it.
    static LineToken token(const QString& chinese, const QString& spell)
    {
        // QList::value(0) returns a default LineToken when the alignment has no tokens, so an
        // empty text still yields a token to check.
        const LineAlignment a = Alignment::align(chinese, spell);
        return a.tokens.value(0);
    }

private slots:
    void initTestCase()
    {
        m_source = qEnvironmentVariable("VELMORA_SOURCE_DIR") + QStringLiteral("/course");
        CourseSource reader(m_source);
        // The check is set before read(), so each token is checked as its line is read and the
        // first bad one throws.
        reader.setTokenCheck(Readings::dictionary().tokenCheck());
        try {
            m_course = reader.read();
        } catch (const AppError& e) {
            // QFAIL returns from initTestCase, which fails the whole test, with the reader's
            // message.
            QFAIL(qPrintable(e.message()));
        }
        m_warnings = reader.warnings();
    }

    void syllables_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("problem"); // a part of the message, empty when fine

        QTest::newRow("third tone") << "hǎo"
                                    << "";
        QTest::newRow("neutral") << "ma"
                                 << "";
        QTest::newRow("capital") << "Wáng"
                                 << "";
        QTest::newRow("ü after l") << "lǜ"
                                   << "";
        QTest::newRow("üe after n") << "nüè"
                                    << "";
        QTest::newRow("u after x") << "xué"
                                   << "";
        QTest::newRow("erhua") << "diǎnr"
                               << "";
        QTest::newRow("er is a syllable") << "ér"
                                          << "";
        // Rows with a problem text need only contain that fragment, so the rest of the message can
        // change.
        QTest::newRow("ü after q") << "qǜ"
                                   << "after j, q, x and y write u";
        QTest::newRow("u for ü after n") << "nue"
                                         << "after n and l write ü";
        QTest::newRow("u for ü after l") << "lue"
                                         << "after n and l write ü";
        QTest::newRow("no such syllable") << "fiāng"
                                          << "not a Mandarin syllable";
        QTest::newRow("erhua of no syllable") << "fianr"
                                              << "not a Mandarin syllable";
        QTest::newRow("two marks") << "hǎò"
                                   << "more than one tone mark";
        // For ai the mark goes on the a. The rows after this one cover ou, ui and iu the same way,
        // and xiē and duō pass.
        QTest::newRow("a before i") << "haǐ"
                                    << "belongs on the a, not the i";
        QTest::newRow("e before i") << "xiē"
                                    << "";
        QTest::newRow("o of ou") << "zoǔ"
                                 << "belongs on the o, not the u";
        QTest::newRow("last of ui") << "gùi"
                                    << "belongs on the i, not the u";
        QTest::newRow("last of iu") << "lìu"
                                    << "belongs on the u, not the i";
        QTest::newRow("o of uo") << "duō"
                                 << "";
        // The source must use tone marks and ü, so both v and tone numbers are refused.
        QTest::newRow("letter v") << "lv"
                                  << "does not use";
        QTest::newRow("tone number") << "hao3"
                                     << "does not use";
    }

    void syllables()
    {
        QFETCH(QString, syllable);
        QFETCH(QString, problem);
        SyllableCheck::Syllable s;
        // parse returns an empty string for a valid syllable, or a message; the parts go into s.
        const QString found = SyllableCheck::parse(syllable, &s);
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void syllableParts()
    {
        SyllableCheck::Syllable s;
        QVERIFY(SyllableCheck::parse(QStringLiteral("Nǚ"), &s).isEmpty());
        // numbered() lowercases the syllable, writes ü as v and adds the tone digit: "Nǚ" becomes
        // "nv3".
        QCOMPARE(s.numbered(), QStringLiteral("nv3"));
        QVERIFY(SyllableCheck::parse(QStringLiteral("nàr"), &s).isEmpty());
        // The erhua r is left out of numbered() and recorded in erhua instead: "nàr" gives "na4".
        QCOMPARE(s.numbered(), QStringLiteral("na4"));
        QVERIFY(s.erhua);
        QVERIFY(SyllableCheck::parse(QStringLiteral("le"), &s).isEmpty());
        // A syllable without a mark is neutral tone, numbered 5.
        QCOMPARE(s.numbered(), QStringLiteral("le5"));
    }

    void readings_data()
    {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QString>("problem");

        QTest::newRow("own reading") << "好"
                                     << "hǎo"
                                     << "";
        QTest::newRow("second reading") << "好"
                                        << "hào"
                                        << "";
        // A valid syllable can still fail when the dictionary does not list it for that character.
        QTest::newRow("no such reading") << "好"
                                         << "hǔ"
                                         << "is not a reading of 好";
        QTest::newRow("neutral particle") << "吗"
                                          << "ma"
                                          << "";
        QTest::newRow("neutral inside a word") << "识"
                                               << "shi"
                                               << "";
        // A neutral tone is accepted only for characters whose dictionary entry allows one; 高 has
        // none.
        QTest::newRow("neutral the dictionary never has") << "高"
                                                          << "gao"
                                                          << "not a reading";
        QTest::newRow("reading only inside a word") << "钥"
                                                    << "yào"
                                                    << "";
        QTest::newRow("name") << "王"
                              << "Wáng"
                              << "";
        QTest::newRow("一 in citation tone") << "一"
                                             << "yī"
                                             << "";
        // 一 and 不 must keep their citation tone in the source; a changed or neutral tone is
        // refused.
        QTest::newRow("一 changed") << "一"
                                    << "yí"
                                    << "一 is written yī";
        QTest::newRow("不 in citation tone") << "不"
                                             << "bù"
                                             << "";
        QTest::newRow("不 changed") << "不"
                                    << "bú"
                                    << "不 is written bù";
        QTest::newRow("不 neutral") << "不"
                                    << "bu"
                                    << "不 is written bù";
        // A trailing 2 lets one spelling cover two characters. The rows below accept this only
        // when the second is 儿 and the spelling ends in r.
        QTest::newRow("erhua over two") << "点儿"
                                        << "diǎnr2"
                                        << "";
        QTest::newRow("erhua reading checked") << "点儿"
                                               << "diànr2"
                                               << "not a reading of 点";
        QTest::newRow("儿 without r") << "点儿"
                                      << "diǎn2"
                                      << "does not end in the erhua r";
        QTest::newRow("two without 儿") << "你好"
                                        << "nǐ2"
                                        << "only as erhua";
        QTest::newRow("bad syllable first") << "好"
                                            << "hǎò"
                                            << "more than one tone mark";
    }

    void readings()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, spell);
        QFETCH(QString, problem);
        // token() aligns the pair and checks only the first token, so each row tests one character
        // or erhua pair.
        const QString found = Readings::dictionary().check(token(chinese, spell));
        if (problem.isEmpty())
            QVERIFY2(found.isEmpty(), qPrintable(found));
        else
            QVERIFY2(found.contains(problem), qPrintable(found));
    }

    void readingsTable()
    {
        const Readings& r = Readings::dictionary();
        // Every single character of the dictionary, not only the course's.
        QVERIFY(r.size() > 10000);
        // Readings come back numbered, as numbered() writes them, in the dictionary's order: 绿
        // gives lu4 then lv4.
        QCOMPARE(r.of(QStringLiteral("绿")), (QStringList{"lu4", "lv4"}));
        QVERIFY(r.of(QStringLiteral("們")).contains(QStringLiteral("men5")));

        // fromText skips lines starting with # and blank lines; each other line is a character
        // followed by its readings.
        const Readings small = Readings::fromText(QStringLiteral("# comment\n\n字 zi4 zi5\n"));
        QCOMPARE(small.size(), 1);
        QCOMPARE(small.of(QStringLiteral("字")), (QStringList{"zi4", "zi5"}));
        QVERIFY(small.of(QStringLiteral("好")).isEmpty());
    }

    void failureNamesLessonLineAndToken()
    {
        QTemporaryDir dir;
        const auto write = [&](const QString& name, const QByteArray& text) {
            QVERIFY(writeTestFile(dir.filePath(name), text));
        };
        write(QStringLiteral("catalogs.txt"), "Order | Name\n1 | Basics\n");
        write(QStringLiteral("lessons/lesson1.txt"), "Key: 4\nCatalog: Basics\nTitle: Hello\n"
                                                     "[Lines]\n"
                                                     "A: 你好_！\n   nǐ hǎo ！\n   Hello!\n"
                                                     "B: 一_个_人_。\n   yí gè rén 。\n"
                                                     "   One person.\n");
        CourseSource reader(dir.path());
        reader.setTokenCheck(Readings::dictionary().tokenCheck());
        try {
            reader.read();
            QFAIL("the changed tone of 一 was not reported");
        } catch (const AppError& e) {
            // The message names the file and line, the lesson key, the line in the lesson, the
            // 1-based token with its spelling, and the problem.
            QVERIFY2(
                e.message().contains(QStringLiteral(
                    "lessons/lesson1.txt:9: lesson 4, line 2: token 1 \"yí\": 一 is written yī")),
                qPrintable(e.message()));
        }
    }

    void everyLessonWordIsInTheVocabulary()
    {
        QVERIFY2(m_warnings.isEmpty(), qPrintable(m_warnings.join(u'\n')));
    }

    void lessonsMakeACourse()
    {
        QVERIFY(m_course.catalogs.size() >= 3);
        QVERIFY(m_course.lessons.size() >= 15);
        QHash<QString, int> perCatalog;
        for (const CourseLesson& l : m_course.lessons) {
            const QString name = QStringLiteral("lesson %1").arg(l.key);
            // Each lesson has 8 to 20 lines and 3 to 5 language points, each point with a comment
            // over 80 characters.
            QVERIFY2(l.lines.size() >= 8 && l.lines.size() <= 20, qPrintable(name));
            QVERIFY2(l.points.size() >= 3 && l.points.size() <= 5, qPrintable(name));
            for (const CourseLanguagePoint& p : l.points)
                QVERIFY2(p.comment.size() > 80, qPrintable(name + u' ' + p.title));
            QVERIFY2(!l.background.isEmpty(), qPrintable(name));
            // The lesson folder appears twice in the audio path: folder 1 gives
            // "Lessons\\Lesson1\\Lesson1.mp3".
            QCOMPARE(l.audioFile, QStringLiteral("Lessons\\Lesson%1\\Lesson%1.mp3").arg(l.folder));
            // The word-ordering exercise takes lines of 5 to 12 words.
            int orderable = 0;
            bool speakers[2] = {false, false};
            for (const CourseLine& line : l.lines) {
                // Words are the parts between underscores, punctuation included: "一_个_人_。" counts
                // 4.
                const qsizetype words = line.chinese.split(u'_').size();
                // The comparison adds 1 for each line of 5 to 12 words, and at least three such
                // lines are needed.
                orderable += words >= 5 && words <= 12;
                // Speaker "B" marks index 1 and any other speaker index 0, so both must occur.
                speakers[line.speaker == u"B"] = true;
                QVERIFY2(!line.english.isEmpty(), qPrintable(name));
            }
            QVERIFY2(orderable >= 3, qPrintable(name));
            QVERIFY2(speakers[0] && speakers[1], qPrintable(name));
            // Catalog names are compared in lower case, so a lesson's catalog may differ in case
            // from the catalog list.
            ++perCatalog[l.catalog.toLower()];
        }
        for (const CourseCatalog& c : m_course.catalogs)
            QVERIFY2(perCatalog.value(c.name.toLower()) >= 2, qPrintable(c.name));
    }

    void phrasesGiveDistractorsOfEveryLength()
    {
        QVERIFY(m_course.phrases.size() >= 100);
        // Phrases are grouped by length in QString units, which is one per character for these
        // Chinese texts.
        QHash<qsizetype, int> byLength;
        for (const CoursePhrase& p : m_course.phrases) {
            ++byLength[p.chinese.size()];
            QVERIFY2(!p.english.isEmpty() && !p.exampleEnglish.isEmpty(), qPrintable(p.chinese));
            QVERIFY2(!p.sno.isEmpty(), qPrintable(p.chinese));
        }
        // Each length that occurs needs at least eight phrases to draw distractors of that length
        // from.
        for (auto it = byLength.cbegin(); it != byLength.cend(); ++it)
            QVERIFY2(
                it.value() >= 8,
                qPrintable(
                    QStringLiteral("%1 phrases of %2 characters").arg(it.value()).arg(it.key())));
    }

    void vocabularyFillsEveryLetterTab()
    {
        QVERIFY(m_course.words.size() >= 800);
        // The letter tabs of the vocabulary list; a, e and o also take their
        // tone-marked forms.
        const QString tabs = QStringLiteral("abcdefghjklmnopqrstwxyz");
        const QHash<QChar, QString> marked = {{u'a', QStringLiteral("āáǎà")},
                                              {u'e', QStringLiteral("ēéěè")},
                                              {u'o', QStringLiteral("ōóǒò")}};
        for (const QChar tab : tabs) {
            // Tab a accepts "aāáǎà" as a first letter; tabs without marked forms accept only their
            // own letter.
            const QString starts = tab + marked.value(tab);
            int n = 0;
            for (const CourseWord& w : m_course.words)
                n += !w.spell.isEmpty() && starts.contains(w.spell.front().toLower());
            QVERIFY2(n >= 3, qPrintable(QStringLiteral("tab %1: %2 words").arg(tab).arg(n)));
        }
    }

    void everySectionHasPages()
    {
        QHash<QString, int> bySection;
        for (const CoursePage& p : m_course.pages) {
            ++bySection[p.section];
            // Page URLs are stored with backslashes and opened relative to the source folder with
            // slashes.
            QFile page(m_source + u'/' + QString(p.url).replace(u'\\', u'/'));
            QVERIFY2(page.open(QIODevice::ReadOnly), qPrintable(p.url));
            const QByteArray html = page.readAll();
            // Each page must declare UTF-8 and be over 1500 bytes.
            QVERIFY2(html.contains("<meta charset=\"utf-8\">") && html.size() > 1500,
                     qPrintable(p.url));
        }
        // The four reference sections need at least four pages each.
        for (const char* section : {"PinYin", "Writing", "Grammar", "Culture"})
            QVERIFY2(bySection.value(QString::fromLatin1(section)) >= 4, section);
        for (const char* file :
             {"Help/index.htm", "Help/AccessWebsite.url", "Help/OnlineSupport.url"})
            QVERIFY2(QFileInfo::exists(m_source + u'/' + QString::fromLatin1(file)), file);
    }

    // Every link of the help and reference pages leads somewhere: a Pinyin
    // link to a syllable the course has a sound for, a page link to a file.
    void pageLinksLeadSomewhere()
    {
        const QStringList sounds =
            Syllables::withTones(Syllables::standard()) + Syllables::ofCourse(m_course);
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        int spellLinks = 0;
        for (const char* folder : {"Pages", "Help"}) {
            const QDir dir(m_source + u'/' + QString::fromLatin1(folder));
            for (const QString& name : dir.entryList({QStringLiteral("*.htm")})) {
                QFile page(dir.filePath(name));
                QVERIFY(page.open(QIODevice::ReadOnly));
                const QString html = QString::fromUtf8(page.readAll());
                // Every href in the page is checked, whatever element it belongs to.
                for (const auto& m : href.globalMatch(html)) {
                    const QString link = m.captured(1);
                    const QString where = name + u' ' + link;
                    if (link.startsWith(QLatin1String("spell:"))) {
                        ++spellLinks;
                        // After the six characters of "spell:", the rest is turned into a sound
                        // name by syllableSoundName and must be among the sounds.
                        QVERIFY2(sounds.contains(syllableSoundName(link.mid(6))), qPrintable(where));
                    } else if (!link.contains(QLatin1String("://"))) {
                        // The part after # is dropped, and the file is looked up relative to the
                        // page's folder. A link that is only "#name" gives an empty file and
                        // passes.
                        const QString file = link.section(u'#', 0, 0);
                        QVERIFY2(file.isEmpty() || QFileInfo::exists(dir.filePath(file)),
                                 qPrintable(where));
                    }
                }
            }
        }
        // At least ten Pinyin links must occur across both folders.
        QVERIFY(spellLinks >= 10);
    }
};

QTEST_GUILESS_MAIN(TestCourseContent)
#include "tst_coursecontent.moc"
