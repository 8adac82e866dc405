#pragma once

#include <QString>
#include <QWidget>

class AppFrame;
class CourseSession;
class QTimer;
class QToolButton;

// The phrase toolbar beside the selected phrase's strip: save the phrase to
// My Sentences, record the learner saying it, replay that recording. It acts
// on the current phrase of tblSLang at the moment of each click. Compare,
// after Record, shows once the phrase has the learner's recording and sets it
// against the phrase's own sound.
//
// States: Idle (Replay and Record), Recording (Replay disabled, Stop),
// Replaying (Pause, Record disabled). A recording always ends saved: Stop
// saves it, and any other sound asked for meanwhile (a syllable, "Listen.")
// has the player save it first, which returns the toolbar to Idle. A replay
// cut off by another sound returns to Idle too, leaving that sound playing.
class SlangToolbar final : public QWidget
{
    Q_OBJECT

public:
    enum class State { Idle, Recording, Replaying };

    SlangToolbar(CourseSession& session, AppFrame& frame, QWidget* parent);

    State state() const { return m_state; }

    QToolButton* sbSlangAddToMySentence = nullptr;
    QToolButton* sbSlangPlay = nullptr;
    QToolButton* sbSlangPause = nullptr;
    QToolButton* sbSlangStop = nullptr;
    QToolButton* sbSlangRecord = nullptr;
    QToolButton* sbSlangCompare = nullptr;
    QTimer* Timer2 = nullptr;

    // The learner's actions; failures reach the caller (shown by guarded()).
    void sbSlangAddToMySentenceClick();
    void sbSlangRecordClick();
    void sbSlangStopClick();
    void sbSlangPlayClick();
    void sbSlangPauseClick();
    void sbSlangCompareClick();
    void Timer2Timer();

    // The number of the current phrase: SNO, else ID.
    QString phraseNumber() const;
    // Whether the phrase list has rows: the buttons show only then, except
    // while a recording or a replay runs, whose buttons stay to end it.
    void setListHasRows(bool hasRows);
    // Another phrase became current: Compare shows when it has a recording.
    void phraseChanged();

private:
    void setState(State state);
    // The current phrase has the learner's recording (no folder is made).
    bool hasRecording() const;

    CourseSession& m_session;
    AppFrame& m_frame;
    State m_state = State::Idle;
    bool m_hasRows = true;
    QString m_replaying; // the file being replayed
};
