/*
 * Checks how tone-marked pinyin becomes the name of a syllable sound file, and how PlaySpell finds
 * and plays that file. The two name tests are table-driven. The play test writes short MP3 tones
 * into a temporary "sound" folder and points the app path at it. It then checks the player's file
 * and mode after each call. Its steps depend on order: the call with no matching file relies on
 * the call before it having left a sound playing.
 */
#include "app/AppPath.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "audio/SyllableSound.h"
#include "AudioFixtures.h"
#include "RecordingDialogs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using Mode = MediaPlayer::PlayerMode;

class TestSyllableSound : public QObject
{
    Q_OBJECT

private:
    // Serves as the app path for playSpellFindsTheFileInAnyCase; it is removed when the test
    // object is destroyed.
    QTemporaryDir m_dir;

private slots:
    void replaceTone_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<QString>("expected");
        QTest::newRow("found") << u"hǎo"_s << u"ǎ"_s << "hao3";
        // Every occurrence of the mark is replaced by the letter, but only one digit is appended,
        // at the end. When the mark is absent the text comes back unchanged with no digit.
        QTest::newRow("every occurrence, one digit") << u"māmā"_s << u"ā"_s << "mama3";
        QTest::newRow("absent") << u"hǎo"_s << u"ā"_s << u"hǎo"_s;
    }

    void replaceTone()
    {
        QFETCH(QString, text);
        QFETCH(QString, mark);
        QFETCH(QString, expected);
        // Only the first character of mark is used, and the letter 'a' and digit '3' are the same
        // for every row.
        QCOMPARE(ReplaceTone(text, mark.at(0), u'a', u'3'), expected);
    }

    void soundName_data()
    {
        QTest::addColumn<QString>("syllable");
        QTest::addColumn<QString>("expected");
        QTest::newRow("third") << u"hǎo"_s << "hao3";
        QTest::newRow("fourth") << u"xiè"_s << "xie4";
        QTest::newRow("second") << u"guó"_s << "guo2";
        QTest::newRow("v fourth") << u"lǜ"_s << "lv4";
        QTest::newRow("v third") << u"nǚ"_s << "nv3";
        QTest::newRow("neutral") << "ma"
                                 << "ma";
        QTest::newRow("erhua") << u"diǎnr"_s << "dianr3";
        // One digit per distinct mark, in the order the marks are checked rather than their
        // position in the text: in lùmǎ the ǎ's 3 comes before the ù's 4.
        QTest::newRow("two marks, table order") << u"nǐhǎo"_s << "nihao33";
        QTest::newRow("a before u") << u"lùmǎ"_s << "luma34";
        QTest::newRow("same mark twice") << u"māmā"_s << "mama1";
        // A toneless ü is left as it is rather than turned into v. A combining caron after a
        // counts the same as ǎ.
        QTest::newRow("plain u-umlaut kept") << u"lü"_s << u"lü"_s;
        QTest::newRow("case kept") << u"Nǐ"_s << "Ni3";
        QTest::newRow("combining mark") << u"ha\u030Co"_s << "hao3";
    }

    void soundName()
    {
        QFETCH(QString, syllable);
        QFETCH(QString, expected);
        QCOMPARE(syllableSoundName(syllable), expected);
    }

    void playSpellFindsTheFileInAnyCase()
    {
        QVERIFY(QDir(m_dir.path()).mkpath("sound"));
        // The files on disk are named in upper and mixed case, while the names built from the
        // syllables are lower case.
        QVERIFY(AudioFixtures::writeTone(m_dir.filePath("sound/HAO3.MP3"), 300, 22050,
                                         AudioFixtures::Kind::Mp3));
        QVERIFY(AudioFixtures::writeTone(m_dir.filePath("sound/Ni3.mp3"), 300, 22050,
                                         AudioFixtures::Kind::Mp3));
        setAppPath(m_dir.path());

        RecordingDialogs dialogs;
        MediaPlayer player;
        PlaySpell(player, u"hǎo"_s);
        QCOMPARE(player.FileName(), m_dir.filePath("sound/HAO3.MP3"));
        QCOMPARE(player.Mode(), Mode::Playing);

        // No sound file: nothing happens, the current sound plays on.
        PlaySpell(player, u"xiè"_s);
        QCOMPARE(player.FileName(), m_dir.filePath("sound/HAO3.MP3"));
        QCOMPARE(player.Mode(), Mode::Playing);

        PlaySpell(player, u"nǐ"_s);
        QCOMPARE(player.FileName(), m_dir.filePath("sound/Ni3.mp3"));
        QCOMPARE(player.Mode(), Mode::Playing);
        // No dialog text may have been collected: a missing sound file passes silently.
        QCOMPARE(dialogs.texts(), QStringList());
        player.Close();
    }
};

QTEST_GUILESS_MAIN(TestSyllableSound)
#include "tst_syllablesound.moc"
