/*
 * Data-driven Qt tests of the two PinyinKeyword services: turning tone numbers typed after
 * syllables into tone marks, and matching a keyword against Pinyin text with tones ignored. Each
 * check pairs a _data slot that lists named rows with a slot that fetches one row and compares a
 * result. anyTone passes the keyword through anyToneKey first and hands that key to
 * anyToneMatches, so those two functions are always tested together, in that order.
 */
#include "search/PinyinKeyword.h"

#include <QTest>

class TestPinyinKeyword : public QObject
{
    Q_OBJECT

private slots:
    void toneNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("searched");
        // Each row is named by the typed text itself, so a failure names what was typed. The typed
        // text is built from UTF-8 and the expected text from UTF-16 literals.
        const auto row = [](const char* typed, const char16_t* searched) {
            QTest::newRow(typed) << QString::fromUtf8(typed) << QString::fromUtf16(searched);
        };
        row("ni3 hao3", u"nǐ hǎo");
        row("ni3hao3", u"nǐ hǎo");
        row("Bei3 jing1", u"Běi jīng");
        row("lv4", u"lǜ");
        row("lu:4 cha2", u"lǜ chá");
        row("nü3", u"nǚ");
        row("gou3", u"gǒu");          // o of ou
        row("liu2 gui4", u"liú guì"); // the last of i, u
        row("er2", u"ér");
        row("dianr3", u"diǎnr"); // erhua written after the syllable
        row("yi1 dian3r", u"yī diǎnr");
        row("ma5", u"ma"); // neutral tone
        row("ni3 hao3 ma", u"nǐ hǎo ma");
        row("xue2sheng", u"xué sheng");
        row("xi1'an1", u"xī'ān");
        row("hǎo", u"hǎo");       // marks already: unchanged
        row("diǎnr2", u"diǎnr2"); // a count digit after a marked syllable stays
        row("lv", u"lv");         // no tone numbers: as typed
        row("hello", u"hello");
        // A Chinese character is no syllable, so the digit after it stays as typed.
        row("好3", u"好3");
    }
    void toneNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, searched);
        QCOMPARE(PinyinKeyword::withToneMarks(typed), searched);
    }

    void anyTone_data()
    {
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<bool>("found");
        // These rows carry names of their own, because several of them search the same spelling.
        const auto row = [](const char* name, const char16_t* spell, const char* keyword,
                            bool found) {
            QTest::newRow(name) << QString::fromUtf16(spell) << QString::fromUtf8(keyword) << found;
        };
        row("together", u"nǐ hǎo", "nihao", true);
        row("apart", u"nǐ hǎo", "ni hao", true);
        row("tone numbers", u"nǐ hǎo", "ni3hao3", true);
        row("one syllable", u"nǐ hǎo ma", "hao", true);
        row("a later run", u"nǐ hǎo ma", "haoma", true);
        row("capitals", u"Nǐ Hǎo", "NIHAO", true);
        // A keyword has to cover whole syllables: "ao" and "nih" only cut into them.
        row("part of a syllable", u"nǐ hǎo", "ao", false);
        row("syllable cut", u"nǐ hǎo", "nih", false);
        row("longer than the text", u"nǐ hǎo", "nihaoma", false);
        // "hao" is not found inside the single token "hǎode".
        row("inside a token", u"hǎode", "hao", false);
        row("v for ü", u"lǜ chá", "lvcha", true);
        row("ü typed", u"nǚ rén", "nü", true);
        row("apostrophe", u"Xī ān", "Xi'an", true);
        row("count digit", u"yī diǎnr2", "yidianr", true);
        row("one token", u"Āyí", "ayi", true);
        // The full-width comma between the syllables breaks the run, so "haoma" is not found.
        row("punctuation between", u"hǎo ， ma", "haoma", false);
        // "3" is nothing but a tone number, and the key made from it finds nothing.
        row("empty key", u"nǐ hǎo", "3", false);
    }
    void anyTone()
    {
        QFETCH(QString, spell);
        QFETCH(QString, keyword);
        QFETCH(bool, found);
        // The key is made once from the keyword and is then matched against the spelling.
        QCOMPARE(PinyinKeyword::anyToneMatches(spell, PinyinKeyword::anyToneKey(keyword)), found);
    }
};

QTEST_GUILESS_MAIN(TestPinyinKeyword)
#include "tst_pinyinkeyword.moc"
