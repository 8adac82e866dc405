/*
 * Checks that FeedbackSound plays one file at a time and that a new request takes over. A missing
 * file changes nothing, and playing() goes empty once a sound ends. It also checks that a feedback
 * sound can play while a MediaPlayer plays a lesson.
 */
#include "audio/FeedbackSound.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"

#include <QTemporaryDir>
#include <QTest>

class TestFeedbackSound : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<KeepOutputAwake> m_awake;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(
            AudioFixtures::writeTone(path("Right.wav"), 800, 22050, AudioFixtures::Kind::Wav16));
        QVERIFY(AudioFixtures::writeTone(path("Wrong.wav"), 800, 11025, AudioFixtures::Kind::Wav8));
        QVERIFY(
            AudioFixtures::writeTone(path("lesson.mp3"), 1500, 22050, AudioFixtures::Kind::Mp3));
        // The silent stream starts after the files are written and lives until cleanupTestCase, so
        // each test's new streams start at short latency.
        m_awake = std::make_unique<KeepOutputAwake>();
    }

    void cleanupTestCase() { m_awake.reset(); }

    void newRequestReplacesTheSoundPlaying()
    {
        FeedbackSound::play(path("Right.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(FeedbackSound::playing(), path("Right.wav"), 3000);
        FeedbackSound::play(path("Wrong.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(FeedbackSound::playing(), path("Wrong.wav"), 3000);
        // A missing file is skipped and leaves the sound playing alone.
        FeedbackSound::play(path("Missing.wav"));
        QCOMPARE(FeedbackSound::playing(), path("Wrong.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(FeedbackSound::playing(), QString(), 3000);
    }

    void playsBesideTheMediaPlayer()
    {
        MediaPlayer player;
        player.Open(path("lesson.mp3"));
        player.Play();
        FeedbackSound::play(path("Right.wav"));
        QTRY_COMPARE_WITH_TIMEOUT(FeedbackSound::playing(), path("Right.wav"), 3000);
        QCOMPARE(player.Mode(), MediaPlayer::PlayerMode::Playing);
        // The lesson must still be playing after the feedback sound starts. It must then reach its
        // end, with Position equal to Length, within five seconds.
        QTRY_COMPARE_WITH_TIMEOUT(player.Position(), player.Length(), 5000);
    }
};

QTEST_GUILESS_MAIN(TestFeedbackSound)
#include "tst_feedbacksound.moc"
