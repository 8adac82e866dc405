/*
 * Runs the phrase toolbar: add the current phrase to My Sentences, record the learner, replay the
 * take, and compare it with the phrase's own sound. A three-value state (Idle, Recording,
 * Replaying) together with whether the list has rows decides in setState which buttons show and
 * which are enabled. Play and Pause share one place, as do Record and Stop. Every action reads the
 * current row of the session's phrase table through phraseNumber. The shared player is polled
 * every 20 ms during a replay, and its recordingSaved signal is watched during a recording, so the
 * toolbar returns to Idle when another sound takes the player.
 */
#include "phrasebook/SlangToolbar.h"

#include "app/AppFrame.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Glyphs.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "content/CoursePaths.h"
#include "mysentences/AddToMySentence.h"
#include "lessons/PinyinText.h"
#include "phrasebook/Phrasebook.h"
#include "pronunciation/CompareView.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

namespace {

QIcon glyphIcon(const QPixmap& glyph)
{
    QIcon icon;
    // State 0 of the glyph is the normal image. A glyph wider than 16 pixels also gives state 1 as
    // the disabled image.
    icon.addPixmap(Glyphs::state(glyph, 0), QIcon::Normal);
    if (glyph.width() > 16)
        icon.addPixmap(Glyphs::state(glyph, 1), QIcon::Disabled);
    return icon;
}

} // namespace

SlangToolbar::SlangToolbar(CourseSession& session, AppFrame& frame, QWidget* parent)
    : QWidget(parent), m_session(session), m_frame(frame)
{
    setObjectName(QStringLiteral("pnlSlangToolbar"));
    setAccessibleName(QStringLiteral("Phrase tools"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    // A fixed place and size inside the parent, wide enough for four 23–24 pixel buttons.
    setGeometry(208, 24, 113, 24);

    const Glyphs& g = glyphs();
    const auto button = [this](const char* name, const QString& hint, const QPixmap& glyph,
                               QRect place, void (SlangToolbar::*handler)()) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setAccessibleName(hint);
        b->setAutoRaise(true);
        b->setIcon(glyphIcon(glyph));
        b->setIconSize(QSize(16, 16));
        b->setGeometry(place);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QToolButton::clicked, this,
                [this, handler] { guarded([&] { (this->*handler)(); }); });
        return b;
    };
    sbSlangAddToMySentence =
        button("sbSlangAddToMySentence", QStringLiteral("Add to my sentences."),
               g.GlyphAddToMySentence, {1, 1, 23, 22}, &SlangToolbar::sbSlangAddToMySentenceClick);
    sbSlangPlay = button("sbSlangPlay", QStringLiteral("Replay my recording."), g.GlyphReplay,
                         {25, 1, 23, 22}, &SlangToolbar::sbSlangPlayClick);
    // Pause takes Play's place, and Stop overlaps Record's. setState never shows both buttons of a
    // pair.
    sbSlangPause = button("sbSlangPause", QStringLiteral("Stop it!"), g.GlyphStop, {25, 1, 23, 22},
                          &SlangToolbar::sbSlangPauseClick);
    sbSlangStop = button("sbSlangStop", QStringLiteral("Stop recording."), g.GlyphStop,
                         {49, 1, 24, 22}, &SlangToolbar::sbSlangStopClick);
    sbSlangRecord = button("sbSlangRecord", QStringLiteral("Record my voice."), g.GlyphRecord,
                           {49, 1, 23, 22}, &SlangToolbar::sbSlangRecordClick);
    sbSlangCompare = button("sbSlangCompare", QStringLiteral("Compare my recording."),
                            g.GlyphCompare, {73, 1, 23, 22}, &SlangToolbar::sbSlangCompareClick);

    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    // Every 20 ms during a replay, the timer checks whether the take ended or another sound took
    // the player.
    Timer2->setInterval(20);
    connect(Timer2, &QTimer::timeout, this, [this] { guarded([this] { Timer2Timer(); }); });

    // Another sound opened while recording: the player saved the take.
    connect(&m_session.MP(), &MediaPlayer::recordingSaved, this, [this] {
        if (m_state == State::Recording)
            setState(State::Idle);
    });
    setState(State::Idle);
}

QString SlangToolbar::phraseNumber() const
{
    const DataSet& phrases = m_session.tblSLang();
    // A phrase's number comes from the current row's SNO and ID fields. The take's path and the
    // phrase's audio are both named by it.
    return Phrasebook::phraseNumber(phrases.text(QStringLiteral("SNO")),
                                    phrases.integer(QStringLiteral("ID")));
}

void SlangToolbar::setListHasRows(bool hasRows)
{
    m_hasRows = hasRows;
    // The current state is applied again, now with the new row flag.
    setState(m_state);
}

void SlangToolbar::setState(State state)
{
    m_state = state;
    // While recording or replaying, the buttons stay shown even if the list has become empty, so
    // Stop or Pause can still be reached.
    const bool shown = m_hasRows || state != State::Idle;
    sbSlangAddToMySentence->setVisible(shown);
    sbSlangAddToMySentence->setEnabled(m_hasRows);
    sbSlangPlay->setVisible(shown && state != State::Replaying);
    sbSlangPlay->setEnabled(state == State::Idle);
    sbSlangPause->setVisible(state == State::Replaying);
    sbSlangStop->setVisible(state == State::Recording);
    sbSlangRecord->setVisible(shown && state != State::Recording);
    sbSlangRecord->setEnabled(state == State::Idle);
    // Compare's recording is the phrase's file, there once a take was saved.
    sbSlangCompare->setVisible(m_hasRows && state == State::Idle && hasRecording());
    // Leaving Replaying in any way stops the polling and forgets which file was being replayed.
    if (state != State::Replaying) {
        Timer2->stop();
        m_replaying.clear();
    }
}

bool SlangToolbar::hasRecording() const
{
    const DataSet& phrases = m_session.tblSLang();
    // False when the phrase table is closed or past its last row. Otherwise true when the
    // learner's take file for this phrase exists.
    return phrases.isOpen() && !phrases.eof() &&
           CoursePaths::learnerExists(CoursePaths::phraseRecordingName(phraseNumber()));
}

void SlangToolbar::phraseChanged()
{
    // Re-applying the state checks again whether the new phrase has a take, which shows or hides
    // Compare.
    setState(m_state);
}

void SlangToolbar::sbSlangAddToMySentenceClick()
{
    const DataSet& phrases = m_session.tblSLang();
    TfrmAddToMySentence dialog(
        m_session.Conn(), [this] { m_frame.RefreshMySentenceCatalogs(); }, this);
    // Offered category, which the user may change in the dialog.
    dialog.cbbCatalog->setEditText(QStringLiteral("Idiomatic Phrases"));
    dialog.edtSpell->setText(phrases.text(QStringLiteral("SSpell")));
    dialog.edtChinese->setText(phrases.text(QStringLiteral("SChinese")));
    dialog.edtEnglish->setText(phrases.text(QStringLiteral("SEnglish")));
    // A relative path built from the phrase number.
    dialog.SetAudioFile(QStringLiteral("SLang\\") + phraseNumber() + QStringLiteral(".mp3"));
    dialogs().runDialog(dialog);
}

void SlangToolbar::sbSlangRecordClick()
{
    if (m_state != State::Idle)
        return;
    // The folders first: when they cannot be made, their one message is all
    // and the toolbar stays Idle.
    const QString path = Phrasebook::SlangRecordingPath(phraseNumber());
    MediaPlayer& player = m_session.MP();
    // Set before the call and undone below if the player did not enter Recording.
    setState(State::Recording);
    RecordToFile(player, path);
    // A device that cannot record has shown its message and left nothing to stop.
    if (player.Mode() != MediaPlayer::PlayerMode::Recording)
        setState(State::Idle);
}

void SlangToolbar::sbSlangStopClick()
{
    if (m_state != State::Recording)
        return;
    // The state is Idle before the stop, so if the stop raises recordingSaved, that handler finds
    // nothing to change.
    setState(State::Idle);
    StopRecording(m_session.MP());
}

void SlangToolbar::sbSlangPlayClick()
{
    if (m_state != State::Idle)
        return;
    const QString path = Phrasebook::SlangRecordingPath(phraseNumber());
    // Without a saved take, Play does nothing.
    if (!QFileInfo(path).isFile())
        return;
    MediaPlayer& player = m_session.MP();
    PlayFile(player, path);
    if (player.Mode() != MediaPlayer::PlayerMode::Playing)
        return;
    setState(State::Replaying);
    // The file is remembered so the timer and Pause can tell whether the player still holds this
    // take.
    m_replaying = player.FileName();
    Timer2->start();
}

void SlangToolbar::sbSlangPauseClick()
{
    if (m_state != State::Replaying)
        return;
    // The player is stopped only if it still holds this take, so a sound that took over meanwhile
    // keeps playing.
    const bool ours = m_session.MP().isOpen() && m_session.MP().FileName() == m_replaying;
    setState(State::Idle);
    if (ours)
        StopPlaying(m_session.MP());
}

void SlangToolbar::Timer2Timer()
{
    if (m_state != State::Replaying)
        return;
    MediaPlayer& player = m_session.MP();
    // Another sound took the player: the replay is over, that sound plays on.
    if (!player.isOpen() || player.FileName() != m_replaying) {
        setState(State::Idle);
        return;
    }
    if (IsPlayEnd(player))
        sbSlangPauseClick();
}

void SlangToolbar::sbSlangCompareClick()
{
    if (m_state != State::Idle)
        return;
    const DataSet& phrases = m_session.tblSLang();
    const QString number = phraseNumber();
    const QString recording = CoursePaths::phraseRecordingName(number);
    const QString sound = CoursePaths::phraseAudio(number);
    // With no take, an AppError is thrown. A missing phrase sound only shows a status message.
    if (!hasRecording())
        throw AppError(QStringLiteral("Please record your voice first!"));
    if (!CoursePaths::exists(sound)) {
        m_frame.showStatusMessage(QStringLiteral("This phrase has no recording."));
        return;
    }
    // The syllables to compare come from the phrase's pinyin, split on spaces and paired with its
    // Chinese text.
    const QStringList syllables = PinyinText::spokenSyllables(PinyinText::tokens(
        phrases.text(QStringLiteral("SSpell")), QStringLiteral(" "),
        phrases.text(QStringLiteral("SChinese"))));
    CompareView::showFor(m_session, m_frame, {CoursePaths::join(sound), 0, -1},
                         {CoursePaths::learnerJoin(recording), 0, -1}, syllables, this);
}
