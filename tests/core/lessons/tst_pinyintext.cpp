/*
 * Tests PinyinText, which splits a lesson's Chinese text into words and its Pinyin into tokens,
 * and recognises punctuation marks. Each token keeps its written text, the syllable without a
 * count digit, that count, a lower-case caption, the Chinese it covers, and flags for punctuation
 * and for being last. spokenSyllables reduces a token list to what is heard. The mark list is
 * checked against LineDetail's, so both agree.
 */
#include "lessons/LineDetail.h"
#include "lessons/PinyinText.h"

#include <QTest>

using PinyinText::Token;

class TestPinyinText : public QObject
{
    Q_OBJECT

private slots:
    void words_data()
    {
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QString>("plain");
        // Only the piece after the last separator keeps its blanks. plainChinese drops underscores
        // and keeps spaces.
        QTest::newRow("last word not trimmed")
            << QStringLiteral("你好_吗 ") << "_"
            << QStringList({QStringLiteral("你好"), QStringLiteral("吗 ")})
            << QStringLiteral("你好吗 ");
        QTest::newRow("no separator")
            << QStringLiteral("谢谢") << "_" << QStringList({QStringLiteral("谢谢")})
            << QStringLiteral("谢谢");
        // Text of blanks alone yields no words, yet plainChinese returns it unchanged.
        QTest::newRow("blank text")
            << QStringLiteral("  ") << "_" << QStringList() << QStringLiteral("  ");
        QTest::newRow("leading and doubled separators are skipped")
            << QStringLiteral("_我__很_") << "_"
            << QStringList({QStringLiteral("我"), QStringLiteral("很")}) << QStringLiteral("我很");
        // plainChinese removes underscores whatever separator splitWords was given, and leaves the
        // / in place.
        QTest::newRow("other separator, underscore still removed")
            << QStringLiteral("我/好_的") << "/"
            << QStringList({QStringLiteral("我"), QStringLiteral("好_的")})
            << QStringLiteral("我/好的");
        QTest::newRow("pieces trimmed")
            << QStringLiteral(" 我 _\t很 ") << "_"
            << QStringList({QStringLiteral("我"), QStringLiteral("\t很 ")})
            << QStringLiteral(" 我 \t很 ");
    }

    void words()
    {
        QFETCH(QString, chinese);
        QFETCH(QString, separator);
        QTEST(PinyinText::splitWords(chinese, separator), "words");
        QTEST(PinyinText::plainChinese(chinese), "plain");
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("chinese");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("covered");
        QTest::newRow("plain") << "nǐ hǎo"
                               << " " << QStringLiteral("你好") << QStringList({"nǐ", "hǎo"})
                               << QStringList({QStringLiteral("你"), QStringLiteral("好")});
        // The trailing 2 on diǎnr2 makes that token cover two characters, 点儿, and is dropped from
        // the caption.
        QTest::newRow("erhua covers two")
            << "yī diǎnr2 ba"
            << " " << QStringLiteral("一点儿吧") << QStringList({"yī", "diǎnr", "ba"})
            << QStringList({QStringLiteral("一"), QStringLiteral("点儿"), QStringLiteral("吧")});
        // 1 and 0 are not counts: they stay in the caption, and each token covers one character.
        QTest::newRow("digits 1 and 0 stay")
            << "ma1 ma0"
            << " " << QStringLiteral("妈妈") << QStringList({"ma1", "ma0"})
            << QStringList({QStringLiteral("妈"), QStringLiteral("妈")});
        // A token past the last character covers an empty string.
        QTest::newRow("more tokens than characters")
            << "nǐ hǎo ma"
            << " " << QStringLiteral("你好") << QStringList({"nǐ", "hǎo", "ma"})
            << QStringList({QStringLiteral("你"), QStringLiteral("好"), ""});
        QTest::newRow("more characters than tokens")
            << "nǐ"
            << " " << QStringLiteral("你好") << QStringList({"nǐ"})
            << QStringList({QStringLiteral("你")});
        QTest::newRow("punctuation") << QStringLiteral("hǎo ！") << " " << QStringLiteral("好！")
                                     << QStringList({"hǎo", QStringLiteral("！")})
                                     << QStringList({QStringLiteral("好"), QStringLiteral("！")});
        QTest::newRow("upper case lowered, marks kept")
            << "NǏ HǍO"
            << " " << QStringLiteral("你好") << QStringList({"nǐ", "hǎo"})
            << QStringList({QStringLiteral("你"), QStringLiteral("好")});
        // With a two-slash separator, the expected captions keep one slash at the front of each
        // later token.
        QTest::newRow("multi-character separator")
            << "ab//cd//ef"
            << "//" << QStringLiteral("一二三") << QStringList({"ab", "/cd", "/ef"})
            << QStringList({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")});
        // Empty pieces from leading, doubled and trailing separators make no tokens.
        QTest::newRow("doubled and leading separators skipped")
            << "/wǒ//hěn/"
            << "/" << QStringLiteral("我很") << QStringList({"wǒ", "hěn"})
            << QStringList({QStringLiteral("我"), QStringLiteral("很")});
        QTest::newRow("blank") << "   "
                               << " " << QStringLiteral("你") << QStringList() << QStringList();
    }

    void tokens()
    {
        QFETCH(QString, spell);
        QFETCH(QString, separator);
        QFETCH(QString, chinese);
        QStringList captions;
        QStringList covered;
        for (const Token& t : PinyinText::tokens(spell, separator, chinese)) {
            captions.append(t.caption);
            covered.append(t.chinese);
        }
        QTEST(captions, "captions");
        QTEST(covered, "covered");
    }

    // A line is compared by what is heard: an erhua token is one syllable,
    // punctuation none, a last token that is a syllable counts.
    void spokenSyllables()
    {
        const auto spoken = [](const QString& spell, const QString& chinese) {
            return PinyinText::spokenSyllables(PinyinText::tokens(spell, " ", chinese));
        };
        // The marks ， and 。 drop out, and diǎnr2 yields one syllable without its digit. In nǐ hǎo
        // the last token is a syllable and is kept.
        QCOMPARE(spoken(QStringLiteral("Wǒ yào yī diǎnr2 ， xiè xie 。"),
                        QStringLiteral("我要一点儿，谢谢。")),
                 QStringList({"wǒ", "yào", "yī", "diǎnr", "xiè", "xie"}));
        QCOMPARE(spoken(QStringLiteral("nǐ hǎo"), QStringLiteral("你好")),
                 QStringList({"nǐ", "hǎo"}));
    }

    void writtenForms_data()
    {
        QTest::addColumn<QString>("spell");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("syllables");
        QTest::addColumn<QList<int>>("counts");
        // text keeps the token as written, syllable drops a count digit but keeps letter case, and
        // count defaults to 1. So DIǍNR2 gives DIǍNR and 2.
        QTest::newRow("count digit split off, letter case kept")
            << "Yī DIǍNR2 ba" << QStringList({"Yī", "DIǍNR2", "ba"})
            << QStringList({"Yī", "DIǍNR", "ba"}) << QList<int>({1, 2, 1});
        QTest::newRow("digits 1 and 0 are no counts")
            << "ma1 ma0" << QStringList({"ma1", "ma0"}) << QStringList({"ma1", "ma0"})
            << QList<int>({1, 1});
        // A lone digit leaves an empty syllable with count 2.
        QTest::newRow("a digit alone is a count")
            << "2" << QStringList({"2"}) << QStringList({""}) << QList<int>({2});
        QTest::newRow("blanks around tokens trimmed")
            << " nǐ \t hǎo9 " << QStringList({"nǐ", "hǎo9"}) << QStringList({"nǐ", "hǎo"})
            << QList<int>({1, 9});
        QTest::newRow("marks as written")
            << QStringLiteral("hǎo ！ 、")
            << QStringList({"hǎo", QStringLiteral("！"), QStringLiteral("、")})
            << QStringList({"hǎo", QStringLiteral("！"), QStringLiteral("、")})
            << QList<int>({1, 1, 1});
    }

    void writtenForms()
    {
        QFETCH(QString, spell);
        QStringList texts;
        QStringList syllables;
        QList<int> counts;
        // An empty Chinese text still yields tokens, and only their written forms are compared.
        for (const Token& t : PinyinText::tokens(spell, QStringLiteral(" "), QString())) {
            texts.append(t.text);
            syllables.append(t.syllable);
            counts.append(t.count);
            // For every token, the caption must equal the syllable in lower case.
            QCOMPARE(t.caption, t.syllable.toLower());
        }
        QTEST(texts, "texts");
        QTEST(syllables, "syllables");
        QTEST(counts, "counts");
    }

    void punctuationMarks()
    {
        // The expected list puts the nine ASCII marks first, then the full-width ones, separated
        // by single spaces.
        QCOMPARE(PinyinText::punctuationMarks().join(u' '),
                 QStringLiteral(". ? ; : , ' \" ! ` 。 ； ‘ ？ ， · ～ ！ “ ： ’ 、"));
        // The word detail's marks are the same list.
        for (const QChar c : LineDetail::punctuation())
            QVERIFY(PinyinText::isPunctuationMark(QString(c)));
    }

    void isPunctuationMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mark");
        QTest::newRow("ASCII") << "`" << true;
        QTest::newRow("full-width") << QStringLiteral("？") << true;
        QTest::newRow("enumeration comma") << QStringLiteral("、") << true;
        // The right double quotation mark is not in the list, though the left one is.
        QTest::newRow("closing quote") << QStringLiteral("”") << false;
        QTest::newRow("wave dash") << QStringLiteral("～") << true;
        QTest::newRow("syllable") << "ma" << false;
        QTest::newRow("empty") << "" << false;
    }

    void isPunctuationMark()
    {
        QFETCH(QString, text);
        QTEST(PinyinText::isPunctuationMark(text), "mark");
    }

    void lastAndPunctuationFlags()
    {
        // There are five tokens: hǎo, ，, “, ma and ？. Only the last, ？, is flagged last, and the
        // marks are flagged punctuation.
        const QList<Token> t = PinyinText::tokens(QStringLiteral("hǎo ， “ ma ？"),
                                                  QStringLiteral(" "), QStringLiteral("好，“吗？"));
        QCOMPARE(t.size(), 5);
        QVERIFY(!t[0].punctuation && !t[0].last);
        QVERIFY(t[1].punctuation && t[2].punctuation && t[4].punctuation);
        QVERIFY(t[4].last);
        QVERIFY(!t[3].last);
        // isPunctuationMark takes one mark after trimming, so a pair such as ，” fails while a
        // spaced ? passes.
        QVERIFY(!PinyinText::isPunctuationMark(QStringLiteral("，”")));
        QVERIFY(PinyinText::isPunctuationMark(QStringLiteral(" ? ")));
    }

    void asciiMarks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("mark");
        // isAsciiMark must accept each of the nine ASCII marks, alone or with blanks around them,
        // and reject full-width marks, pairs, other symbols and empty text.
        for (const char* m : {".", "?", ";", ":", ",", "'", "\"", "!", "`"})
            QTest::newRow(m) << QString::fromLatin1(m) << true;
        QTest::newRow("trimmed") << QStringLiteral(" , ") << true;
        QTest::newRow("full-width comma") << QStringLiteral("，") << false;
        QTest::newRow("two marks") << QStringLiteral("?!") << false;
        QTest::newRow("hyphen") << QStringLiteral("-") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void asciiMarks()
    {
        QFETCH(QString, text);
        QTEST(PinyinText::isAsciiMark(text), "mark");
    }
};

QTEST_GUILESS_MAIN(TestPinyinText)
#include "tst_pinyintext.moc"
