/*
 * Tests LineDetail::rows, which pairs each lesson word with its Pinyin key and its place among the
 * spoken syllables. The spell lambda serves tokens by index and returns an empty string outside
 * the list. The expected rows show each word taking tokens in order, punctuation included, while
 * repeated words and marks make no row of their own.
 */
#include "lessons/LineDetail.h"

#include <QTest>

class TestLineDetail : public QObject
{
    Q_OBJECT

private slots:
    void rows_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QStringList>("expected"); // "word=key"
        // 一点儿 has three characters but takes two tokens, because 儿 joins the diǎnr before it. 茶
        // then gets chá.
        QTest::newRow("erhua shares the token before it")
            << QStringList({QStringLiteral("一点儿"), QStringLiteral("茶")})
            << QStringList({"yī", "diǎnr", "chá"})
            << QStringList({QStringLiteral("一点儿=yī diǎnr"), QStringLiteral("茶=chá")});
        QTest::newRow("a lone 儿 uses its token")
            << QStringList({QStringLiteral("儿"), QStringLiteral("子")})
            << QStringList({"ér", "zi"})
            << QStringList({QStringLiteral("儿=ér"), QStringLiteral("子=zi")});
        QTest::newRow("punctuation uses a token, makes no row")
            << QStringList({QStringLiteral("好"), QStringLiteral("，"), QStringLiteral("走")})
            << QStringList({"hǎo", "，", "zǒu"})
            << QStringList({QStringLiteral("好=hǎo"), QStringLiteral("走=zǒu")});
        QTest::newRow("a run of marks is punctuation")
            << QStringList({QStringLiteral("！“"), QStringLiteral("走")})
            << QStringList({"！“", "zǒu"}) << QStringList({QStringLiteral("走=zǒu")});
        // ” is not a listed mark, so ，” is a word and takes one token per character.
        QTest::newRow("a mark outside the list makes a word of two tokens")
            << QStringList({QStringLiteral("，”"), QStringLiteral("走")})
            << QStringList({"，", "”", "zǒu"})
            << QStringList({QStringLiteral("，”=， ”"), QStringLiteral("走=zǒu")});
        // TV and tv count as one word. The second makes no row but still uses its t and v, so 吗
        // gets ma.
        QTest::newRow("repeated words listed once, tokens still counted")
            << QStringList({QStringLiteral("TV"), QStringLiteral("好"), QStringLiteral("tv"),
                            QStringLiteral("吗")})
            << QStringList({"t", "v", "hǎo", "t", "v", "ma"})
            << QStringList(
                   {QStringLiteral("TV=t v"), QStringLiteral("好=hǎo"), QStringLiteral("吗=ma")});
        QTest::newRow("fewer tokens than characters end the key early")
            << QStringList({QStringLiteral("你好")}) << QStringList({"nǐ"})
            << QStringList({QStringLiteral("你好=nǐ")});
        QTest::newRow("no words") << QStringList() << QStringList() << QStringList();
    }

    void rows()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, tokens);
        QStringList got;
        // Indexes outside the token list read as empty, which is how a key ends early.
        const auto spell = [&tokens](int k) {
            return k >= 0 && k < tokens.size() ? tokens[k] : QString();
        };
        for (const LineDetail::Row& r : LineDetail::rows(words, spell))
            got.append(r.word + u'=' + r.key);
        QTEST(got, "expected");
    }

    // Where each row's word lies among the syllables heard, so that a
    // comparison of the line can be cut to it.
    void syllableRanges_data()
    {
        QTest::addColumn<QStringList>("words");
        QTest::addColumn<QStringList>("tokens");
        QTest::addColumn<QList<int>>("ranges"); // first, count per row
        // Syllables skip punctuation. The tokens wǒ yào yī diǎnr ， xiè xie 。 are syllables 0 to 5
        // with ， left out, so 谢谢 starts at 4, not 5, and 一点儿 covers 2 and 3.
        QTest::newRow("erhua, punctuation between words")
            << QStringList({QStringLiteral("我"), QStringLiteral("要"), QStringLiteral("一点儿"),
                            QStringLiteral("，"), QStringLiteral("谢谢"), QStringLiteral("。")})
            << QStringList({"wǒ", "yào", "yī", "diǎnr", "，", "xiè", "xie", "。"})
            << QList<int>({0, 1, 1, 1, 2, 2, 4, 2});
        // The second 好 makes no row, so only two pairs are expected.
        QTest::newRow("a repeated word keeps its first place")
            << QStringList({QStringLiteral("好"), QStringLiteral("吗"), QStringLiteral("好")})
            << QStringList({"hǎo", "ma", "hǎo"}) << QList<int>({0, 1, 1, 1});
        // 好 would start at syllable 1, but no token is left, so its count is 0.
        QTest::newRow("a word past the Pinyin has no syllables")
            << QStringList({QStringLiteral("你"), QStringLiteral("好")})
            << QStringList({"nǐ"}) << QList<int>({0, 1, 1, 0});
    }

    void syllableRanges()
    {
        QFETCH(QStringList, words);
        QFETCH(QStringList, tokens);
        QList<int> got;
        const auto spell = [&tokens](int k) {
            return k >= 0 && k < tokens.size() ? tokens[k] : QString();
        };
        for (const LineDetail::Row& r : LineDetail::rows(words, spell))
            got << r.firstSyllable << r.syllableCount;
        QTEST(got, "ranges");
    }
};

QTEST_GUILESS_MAIN(TestLineDetail)
#include "tst_linedetail.moc"
