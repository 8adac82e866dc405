/*
 * Tests how LessonSettings reads its numbers, styles and flags from an INI file, along with
 * readSlideSpeed. Each case writes a small [Tolvane] section into a temporary Config.ini and loads
 * it. Results are compared with defaults taken from a missing file or an empty IniFile.
 * Out-of-range numbers must fall back to those defaults, while in-range ones are taken.
 */
#include "app/IniFile.h"
#include "lessons/LessonSettings.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestLessonSettings : public QObject
{
    Q_OBJECT

private:
    // Holds the Config.ini that every call to ini overwrites. It lasts as long as the test object.
    QTemporaryDir m_dir;

    IniFile ini(const QByteArray& tolvane)
    {
        const QString path = m_dir.filePath(QStringLiteral("Config.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Truncate makes each call start from only the given keys under the section header.
        f.write("[Tolvane]\n" + tolvane);
        f.close();
        return IniFile(path);
    }

private slots:
    void defaultsWithoutFile()
    {
        LessonSettings s;
        // A path that was never written stands for a missing file, so every value must come out as
        // its default.
        s.LoadSettings(IniFile(m_dir.filePath(QStringLiteral("none.ini"))));
        QCOMPARE(s.StartLeft, 20);
        QCOMPARE(s.StartTop, 45);
        QCOMPARE(s.LineSpace, 10);
        QCOMPARE(s.WordSpace, 5);
        QCOMPARE(s.ParaSpace, 15);
        QCOMPARE(s.LineStyle, 0);
        QCOMPARE(s.SplitChar1, QStringLiteral("_"));
        QCOMPARE(s.SplitChar2, QStringLiteral(" "));
        QCOMPARE(s.Ajuest, QStringLiteral("Spell"));
        QVERIFY(!s.chineseDriven());
        for (const QString& font : {s.FontName, s.SpellFontName, s.EnglishFontName})
            QCOMPARE(font, QStringLiteral("SimSun"));
        for (int size : {s.FontSize, s.SpellFontSize, s.EnglishFontSize})
            QCOMPARE(size, 12);
        for (int colour : {s.FontColor, s.SpellFontColor, s.EnglishFontColor})
            QCOMPARE(colour, 0);
        QCOMPARE(s.ExerciseTimes, 3);
        QCOMPARE(s.ExerciseWordsMin, 5);
        QCOMPARE(s.ExerciseWordsMax, 12);
        // A default-constructed IniFile also yields slide speed 1.
        QCOMPARE(readSlideSpeed(IniFile()), 1);
    }

    void checkedKeys_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("lineStyle");
        QTest::addColumn<QString>("splitChar2");
        QTest::addColumn<bool>("chineseDriven");
        // LineStyle values 9, 7 and -1 become 2, while an absent key gives 0 and 6 is taken as
        // written.
        QTest::newRow("style 9 keeps the model's 2")
            << QByteArray("LineStyle=9") << 2 << " " << false;
        QTest::newRow("style 7 keeps 2") << QByteArray("LineStyle=7") << 2 << " " << false;
        QTest::newRow("style -1 keeps 2") << QByteArray("LineStyle=-1") << 2 << " " << false;
        QTest::newRow("style 6 taken") << QByteArray("LineStyle=6") << 6 << " " << false;
        QTest::newRow("missing style gives 0") << QByteArray("") << 0 << " " << false;
        // Blank, whatever its letter case, stands for a space separator. Other text, such as /, is
        // used as the separator itself.
        QTest::newRow("Blank is a space") << QByteArray("SplitChar2=Blank") << 0 << " " << false;
        QTest::newRow("BLANK is a space") << QByteArray("SplitChar2=BLANK") << 0 << " " << false;
        QTest::newRow("slash") << QByteArray("SplitChar2=/") << 0 << "/" << false;
        // Lower-case chinese turns on chineseDriven, while a longer word such as Chinese2 leaves
        // it off.
        QTest::newRow("chinese lower case") << QByteArray("Ajuest=chinese") << 0 << " " << true;
        QTest::newRow("other word is spell") << QByteArray("Ajuest=Chinese2") << 0 << " " << false;
    }

    void checkedKeys()
    {
        QFETCH(QByteArray, text);
        LessonSettings s;
        s.LoadSettings(ini(text));
        QTEST(s.LineStyle, "lineStyle");
        QTEST(s.SplitChar2, "splitChar2");
        QTEST(s.chineseDriven(), "chineseDriven");
    }

    // Numbers a page cannot be laid out with fall back to their defaults.
    void outOfRangeNumbersFallBack_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("largest left") << QByteArray("StartLeft=2147483647");
        QTest::newRow("smallest left") << QByteArray("StartLeft=-2147483648");
        QTest::newRow("negative top") << QByteArray("StartTop=-5");
        QTest::newRow("huge spaces") << QByteArray("LineSpace=99999\nWordSpace=-1\nParaSpace=1000000");
        QTest::newRow("font sizes") << QByteArray("FontSize=0\nSpellFontSize=5000\nEnglishFontSize=-12");
        QTest::newRow("colours") << QByteArray("FontColor=-1\nSpellFontColor=0x1000000");
        // ExerciseTimes 0, and a minimum of 50 with a maximum of 6, must all come back as
        // defaults.
        QTest::newRow("exercise counts") << QByteArray("ExerciseTimes=0\nExerciseWordsMin=50\nExerciseWordsMax=6");
        QTest::newRow("slide speed") << QByteArray("SlideSpeed=-2147483648");
    }

    void outOfRangeNumbersFallBack()
    {
        QFETCH(QByteArray, text);
        LessonSettings s;
        s.LoadSettings(ini(text));
        LessonSettings defaults;
        // The defaults come from loading an empty IniFile, so this test follows any change to
        // them.
        defaults.LoadSettings(IniFile());
        QCOMPARE(s.StartLeft, defaults.StartLeft);
        QCOMPARE(s.StartTop, defaults.StartTop);
        QCOMPARE(s.LineSpace, defaults.LineSpace);
        QCOMPARE(s.WordSpace, defaults.WordSpace);
        QCOMPARE(s.ParaSpace, defaults.ParaSpace);
        QCOMPARE(s.FontSize, defaults.FontSize);
        QCOMPARE(s.SpellFontSize, defaults.SpellFontSize);
        QCOMPARE(s.EnglishFontSize, defaults.EnglishFontSize);
        QCOMPARE(s.FontColor, defaults.FontColor);
        QCOMPARE(s.SpellFontColor, defaults.SpellFontColor);
        QCOMPARE(s.ExerciseTimes, defaults.ExerciseTimes);
        QCOMPARE(s.ExerciseWordsMin, defaults.ExerciseWordsMin);
        QCOMPARE(s.ExerciseWordsMax, defaults.ExerciseWordsMax);
        QCOMPARE(readSlideSpeed(ini(text)), 1);

        // Values inside the ranges are taken.
        s.LoadSettings(ini("StartLeft=0\nFontSize=96\nExerciseWordsMin=3\nExerciseWordsMax=3"));
        QCOMPARE(s.StartLeft, 0);
        QCOMPARE(s.FontSize, 96);
        QCOMPARE(s.ExerciseWordsMax, 3);
    }

    void colourNotations()
    {
        // Hexadecimal with 0x or $, and plain decimal, must all read as 255.
        for (const QByteArray& v :
             {QByteArray("0x0000FF"), QByteArray("$0000FF"), QByteArray("255")}) {
            LessonSettings s;
            s.LoadSettings(ini("FontColor=" + v + "\nSlideSpeed=-1\n"));
            QCOMPARE(s.FontColor, 255);
        }
        // readSlideSpeed accepts SlideSpeed -1, unlike the smallest int, which falls back to 1.
        QCOMPARE(readSlideSpeed(ini("SlideSpeed=-1")), -1);
    }
};

QTEST_GUILESS_MAIN(TestLessonSettings)
#include "tst_lessonsettings.moc"
