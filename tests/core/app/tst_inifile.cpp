/*
 * Checks that IniFile matches sections and keys without regard to case, and that every failed read
 * returns the caller's default. Each test writes its text to the same Config.ini in a temporary
 * folder through writeIni, opens it with IniFile and reads one section.
 */
#include "app/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestIniFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    // Each call truncates and rewrites the one Config.ini, so every IniFile sees only the text
    // just written. Returns that file's path.
    QString writeIni(const QByteArray& text)
    {
        const QString path = m_dir.filePath(QStringLiteral("Config.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(text);
        return path;
    }

private slots:
    // Hex takes 0x, 0X or $ as its prefix and is read as 32 bits, so $FFFFFFFF comes back as -1.
    // Blanks around key and value are dropped, and so are double quotes around the value. A value
    // that is empty, not a whole number, a bare prefix or out of int range yields the default 7.
    void integers_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("expected");
        QTest::newRow("0x hex") << QByteArray("FontColor=0x0000FF") << 255;
        QTest::newRow("0X hex") << QByteArray("FontColor=0X0000ff") << 255;
        QTest::newRow("dollar hex") << QByteArray("FontColor=$0000FF") << 255;
        QTest::newRow("decimal") << QByteArray("FontColor=255") << 255;
        QTest::newRow("blanks around") << QByteArray("  FontColor  =   42  ") << 42;
        QTest::newRow("quoted") << QByteArray("FontColor=\"17\"") << 17;
        QTest::newRow("negative") << QByteArray("FontColor=-1") << -1;
        QTest::newRow("full 32-bit hex") << QByteArray("FontColor=$FFFFFFFF") << -1;
        QTest::newRow("empty gives default") << QByteArray("FontColor=") << 7;
        QTest::newRow("non-numeric gives default") << QByteArray("FontColor=red") << 7;
        QTest::newRow("trailing junk gives default") << QByteArray("FontColor=12px") << 7;
        QTest::newRow("bare prefix gives default") << QByteArray("FontColor=0x") << 7;
        QTest::newRow("decimal overflow gives default") << QByteArray("FontColor=99999999999") << 7;
        QTest::newRow("key in other case") << QByteArray("fontcolor=5") << 5;
        QTest::newRow("missing key gives default") << QByteArray("Other=5") << 7;
    }

    void integers()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, expected);
        // The section is written as tolVANE with CRLF line ends and read as Tolvane.
        const IniFile ini(writeIni("[tolVANE]\r\n" + line + "\r\n"));
        QCOMPARE(ini.readInteger(QStringLiteral("Tolvane"), QStringLiteral("FontColor"), 7),
                 expected);
    }

    void strings()
    {
        // The first FontName in Tolvane wins over the later one and over the one in Other. Quotes
        // and blanks around a value are dropped, a ';' inside a value is kept, and a lone opening
        // quote stays. The 3000-character value comes back cut to 2047.
        const IniFile ini(writeIni("; settings\n"
                                   "[Other]\nFontName=Wrong\n"
                                   "[Tolvane]\n"
                                   "FontName =  'Noto Sans'  \n"
                                   "FontName=Second\n"
                                   "SplitChar1= _ \n"
                                   "Comment=a ; b\n"
                                   "Long=" +
                                   QByteArray(3000, 'x') +
                                   "\n"
                                   "Half=\"only one quote\n"));
        const QString s = QStringLiteral("TOLVANE");
        QCOMPARE(ini.readString(s, QStringLiteral("fontname"), QString()),
                 QStringLiteral("Noto Sans"));
        QCOMPARE(ini.readString(s, QStringLiteral("SplitChar1"), QString()), QStringLiteral("_"));
        QCOMPARE(ini.readString(s, QStringLiteral("Comment"), QString()), QStringLiteral("a ; b"));
        QCOMPARE(ini.readString(s, QStringLiteral("Long"), QString()).size(), 2047);
        QCOMPARE(ini.readString(s, QStringLiteral("Half"), QString()),
                 QStringLiteral("\"only one quote"));
        QCOMPARE(ini.readString(s, QStringLiteral("Missing"), QStringLiteral("def")),
                 QStringLiteral("def"));
        QCOMPARE(ini.readString(QStringLiteral("Nowhere"), QStringLiteral("FontName"),
                                QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    void missingFileGivesDefaults()
    {
        const IniFile ini(m_dir.filePath(QStringLiteral("absent.ini")));
        QVERIFY(!ini.exists());
        QCOMPARE(ini.readInteger(QStringLiteral("SplashForm"), QStringLiteral("Width"), 640), 640);
        QCOMPARE(ini.readString(QStringLiteral("Tolvane"), QStringLiteral("Ajuest"),
                                QStringLiteral("Spell")),
                 QStringLiteral("Spell"));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
