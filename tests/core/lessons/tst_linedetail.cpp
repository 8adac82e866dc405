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
        QTest::newRow("a mark outside the list makes a word of two tokens")
            << QStringList({QStringLiteral("，”"), QStringLiteral("走")})
            << QStringList({"，", "”", "zǒu"})
            << QStringList({QStringLiteral("，”=， ”"), QStringLiteral("走=zǒu")});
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
        const auto spell = [&tokens](int k) {
            return k >= 0 && k < tokens.size() ? tokens[k] : QString();
        };
        for (const LineDetail::Row& r : LineDetail::rows(words, spell))
            got.append(r.word + u'=' + r.key);
        QTEST(got, "expected");
    }
};

QTEST_GUILESS_MAIN(TestLineDetail)
#include "tst_linedetail.moc"
