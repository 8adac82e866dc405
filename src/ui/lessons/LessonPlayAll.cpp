// The lesson panel's Play All (the whole recording with the heard line in red)
// and the playing of one line's range of the recording.
#include "lessons/LessonPanel.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "audio/MediaPlayer.h"
#include "lessons/LineDefs.h"

#include <QTimer>
#include <QToolButton>

bool LessonPanel::playAllStarted() const
{
    return sbPlayAll->property("tag").toInt() == 1;
}

void LessonPanel::sbPlayAllClick()
{
    MediaPlayer& player = m_session.MP();
    // Without its recording the lesson has nothing to play: Play All stays
    // stopped rather than playing whatever the player holds.
    if (!playAllStarted()) {
        if (!openRecording(CourseSession::Reopen::Always))
            return;
        player.setStartPos(0);
        player.setEndPos(player.Length());
    }
    sbPlayAll->setProperty("tag", 1);
    player.Play();
    m_lessons->EnableTools(nullptr, false);
    TimerPlayAll->start();
    sbPause->show();
    sbPlayAll->hide();
}

void LessonPanel::sbPauseClick()
{
    m_session.MP().Pause();
    TimerPlayAll->stop();
    sbPlayAll->show();
    sbPause->hide();
}

void LessonPanel::sbStopAllClick()
{
    if (!playAllStarted())
        return;
    MediaPlayer& player = m_session.MP();
    if (player.isOpen())
        player.Stop();
    sbPlayAll->setProperty("tag", 0);
    TimerPlayAll->stop();
    sbPlayAll->show();
    sbPause->hide();
    for (int i = 0; i < m_lessons->LineCount(); ++i)
        m_lessons->Lines(i)->Highlight(false, false, false);
    m_lessons->EnableTools(nullptr, true);
}

void LessonPanel::TimerPlayAllTimer()
{
    MediaPlayer& player = m_session.MP();
    // Another sound may have closed the recording: that ends Play All too.
    if (!player.isOpen()) {
        sbStopAllClick();
        return;
    }
    const qint64 pos = player.Position();
    const int heard = m_session.lesson().lineAt(pos);
    for (int i = 0; i < m_lessons->LineCount(); ++i) {
        const bool red = i == heard;
        m_lessons->Lines(i)->Highlight(red, red, red);
    }
    if (pos == player.Length())
        sbStopAllClick();
}

void LessonPanel::PlayLessonSegment(int from, int to)
{
    if (playAllStarted()) {
        if (!dialogs().askYesNo(
                QStringLiteral("Stop it?"),
                QStringLiteral("Now is playing, do you want to stop it and play the sentence?")))
            return;
        sbStopAllClick();
    }
    // Without the recording file nothing plays (the player keeps what it had).
    if (!openRecording(CourseSession::Reopen::WhenNeeded))
        return;
    MediaPlayer& player = m_session.MP();
    player.setStartPos(from);
    player.setEndPos(to);
    player.Play();
}

bool LessonPanel::openRecording(CourseSession::Reopen reopen)
{
    if (m_session.openLessonRecording(reopen))
        return true;
    // Once per lesson: the learner learns why nothing plays without being
    // told again at every click.
    if (!m_toldNoRecording)
        m_frame.showStatusMessage(QStringLiteral("This lesson has no recording."));
    m_toldNoRecording = true;
    return false;
}
