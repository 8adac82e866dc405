/*
 * Drives the lesson page's per-line tools (Listen, Record, Replay, Detail) and its Play All, Pause
 * and Stop controls through the main window, against a fixture course whose lesson recordings are
 * generated tones. Each test gets a fresh course, dialog recorder and main window from init, which
 * opens lesson 1 with its three lines, and cleanup tears them down again. Tool state is read as a
 * tag: the tests expect 1 while a tool is busy and 0 when it is idle. A line counts as highlighted
 * when its Chinese text is red, and message boxes and questions are collected by RecordingDialogs,
 * whose answerYes picks the reply.
 */
#include "app/Fonts.h"
#include "app/CourseSession.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "content/ContentDatabase.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "lessons/LineDetailPanel.h"
#include "RecordingDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Reads the dynamic "tag" property; if the property was never set, the invalid QVariant converts
// to 0, which reads the same as idle.
int tag(const QToolButton* b)
{
    return b->property("tag").toInt();
}

// The same check for a LineTool, which keeps its tag itself rather than in a property.
int tag(const LineTool* tool)
{
    return tool->tag();
}

// An exact match with Qt::red, so any other colour, including another shade of red, counts as not
// highlighted.
bool isRed(const TLine* line)
{
    return line->chineseColor() == QColor(Qt::red);
}

} // namespace

// The line tools and Play All on a fixture lesson with a real recording,
// played through the test's sound server.
class TestLineTools : public QObject
{
    Q_OBJECT

private:
    // Lives from initTestCase to cleanupTestCase, unlike the members below, which init and cleanup
    // rebuild for every test.
    std::unique_ptr<KeepOutputAwake> m_awake;
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    TLessons* lessons() const { return m_main->lessons(); }
    LessonPanel* panel() const { return m_main->lessonPanel(); }
    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }
    MediaPlayer* mp() const { return &m_main->session().MP(); }
    TLine* line(int i) const { return lessons()->Lines(i); }

    // The lesson number is 1-based, while the catalog's number labels are indexed from zero, so
    // lesson 1 is label 0; the catalog is shown first so that the labels exist.
    void openLesson(int number)
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        panel()->numberLabels()[number - 1]->click();
    }

private slots:
    void initTestCase() { m_awake = std::make_unique<KeepOutputAwake>(); }
    void cleanupTestCase() { m_awake.reset(); }

    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // Adds a vocabulary entry so that the detail grid can fill in pinyin and English for 一点儿.
        m_course->course.words.append({QStringLiteral("一点儿"), QStringLiteral("yī diǎnr"),
                                       QStringLiteral("a little"), QString(), QString()});
        // lessons[1] is the second lesson; its words are separated by underscores, and
        // detailListsTheWords expects the punctuation tokens to be left out of the grid.
        m_course->course.lessons[1].lines.append(
            {QStringLiteral("B"), QStringLiteral("我_要_一点儿_，_谢谢_。"),
             QStringLiteral("wǒ yào yī diǎnr2 ， xiè xie 。"),
             QStringLiteral("I'd like a little, thanks."), 1600, 1700});
        m_course->write();
        // The lesson folders are made first so that the tones can be written into them.
        QDir().mkpath(m_course->folder() + QStringLiteral("Lessons/Lesson1"));
        QDir().mkpath(m_course->folder() + QStringLiteral("Lessons/Lesson2"));
        QVERIFY(AudioFixtures::writeTone(m_course->folder() +
                                             QStringLiteral("Lessons/Lesson1/Lesson1.mp3"),
                                         3800, 22050, AudioFixtures::Kind::Mp3));
        // Lesson 2 gets a shorter tone than lesson 1, so theEndOfTheRecordingEndsPlayAll reaches
        // its end within the timeout.
        QVERIFY(AudioFixtures::writeTone(m_course->folder() +
                                             QStringLiteral("Lessons/Lesson2/Lesson2.mp3"),
                                         1800, 22050, AudioFixtures::Kind::Mp3));
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->show();
        // Waits until the window is exposed, so that clicks and widget geometry act on a real,
        // laid-out window.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        openLesson(1);
        // Every test relies on these three lines, addressed as line(0) to line(2).
        QCOMPARE(lessons()->LineCount(), 3);
    }

    void cleanup()
    {
        // Destroys the window before the dialog recorder and the course it was built on.
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // Another sound asked for while a line records saves the take first and
    // returns the line's tools to idle.
    void aSyllableDuringRecordingKeepsTheTake()
    {
        // Gives the syllable clicked below a sound file to play.
        QDir().mkpath(m_course->folder() + QStringLiteral("Sound"));
        QVERIFY(AudioFixtures::writeTone(m_course->folder() + QStringLiteral("Sound/Ni3.mp3"), 300,
                                         22050, AudioFixtures::Kind::Mp3));
        TLine* l = line(2);
        l->btnRecord->click();
        QCOMPARE(tag(l->btnRecord), 1);
        // Lets the recording run past a length of 300 before interrupting it, so the saved take is
        // expected to hold sound.
        QTRY_VERIFY_WITH_TIMEOUT(mp()->Length() > 300, 5000);
        TLine* first = line(0);
        // spellRect is offset by the line's Top, so that offset is taken back off to click inside
        // the line widget's own coordinates.
        QTest::mouseClick(first, Qt::LeftButton, {},
                          first->spellRect(0).center() - QPoint(0, first->Top()));
        QVERIFY(mp()->FileName().endsWith(QStringLiteral("Sound/Ni3.mp3")));
        QCOMPARE(tag(l->btnRecord), 0);
        QCOMPARE(l->btnRecord->toolTip(), QStringLiteral("Record my voice."));
        QVERIFY(l->btnReplay->isEnabled());
        QVERIFY(line(0)->btnListen->isEnabled());
        // line(2) is the third line, so its take is US3.wav.
        const AudioFixtures::WavChunks take = AudioFixtures::readWav(
            m_course->folder() + QStringLiteral("UserData/Lessons/Lesson1/US3.wav"));
        QVERIFY(take.valid);
        // 11025 / 4 = 2756 bytes, a quarter second at the 8-bit mono 11025 rate checked in
        // recordStopThenReplay.
        QVERIFY(take.dataSize > 11025 / 4);
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // A plain file named UserData blocks the folder the recording needs.
    void aFolderThatCannotBeMadeLeavesTheToolsIdle()
    {
        // A file where the recordings' folder should be.
        m_course->addFile(QStringLiteral("UserData"), "not a folder");
        TLine* l = line(1);
        l->btnRecord->click();
        // The failure shows exactly one message, the record tool stays idle, and the other tools
        // stay enabled.
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QVERIFY(m_dialogs->boxes[0].text.startsWith(QStringLiteral("Cannot create")));
        QCOMPARE(tag(l->btnRecord), 0);
        QVERIFY(l->btnListen->isEnabled());
        QVERIFY(line(0)->btnRecord->isEnabled());
        l->btnRecord->click(); // a second try: the same one message, no save error
        QCOMPARE(m_dialogs->boxes.size(), 2);
        QVERIFY(m_dialogs->boxes[1].text.startsWith(QStringLiteral("Cannot create")));
    }

    void replayBeforeRecording()
    {
        // Replay with no take shows a message but still creates the lesson's recording folder, and
        // the replay tool stays idle.
        line(1)->btnReplay->click();
        QCOMPARE(m_dialogs->texts(), QStringList({"Please record your voice first!"}));
        QVERIFY(QFileInfo(m_course->folder() + QStringLiteral("UserData/Lessons/Lesson1")).isDir());
        QCOMPARE(tag(line(1)->btnReplay), 0);
        QVERIFY(line(0)->btnRecord->isEnabled());
    }

    void recordStopThenReplay()
    {
        TLine* l = line(2);
        l->btnRecord->click();
        QCOMPARE(tag(l->btnRecord), 1);
        QCOMPARE(l->btnRecord->toolTip(), QStringLiteral("Stop recording."));
        QVERIFY(!l->btnReplay->isEnabled());
        QVERIFY(l->btnRecord->isEnabled());
        // Only the other two lines are checked here; the recording line's Listen is checked just
        // after the loop.
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!line(i)->btnListen->isEnabled());
            QVERIFY(!line(i)->btnReplay->isEnabled());
            QVERIFY(!line(i)->btnRecord->isEnabled());
            QVERIFY(line(i)->btnDetail->isEnabled());
            QVERIFY(line(i)->btnAddToMySentence->isEnabled());
        }
        QVERIFY(!l->btnListen->isEnabled());

        l->btnRecord->click(); // at once: a valid file of (almost) no sound
        QCOMPARE(tag(l->btnRecord), 0);
        QCOMPARE(l->btnRecord->toolTip(), QStringLiteral("Record my voice."));
        const QString wav = m_course->folder() + QStringLiteral("UserData/Lessons/Lesson1/US3.wav");
        const AudioFixtures::WavChunks chunks = AudioFixtures::readWav(wav);
        QVERIFY(chunks.valid);
        QCOMPARE(chunks.channels, quint16(1));
        QCOMPARE(chunks.bitsPerSample, quint16(8));
        QCOMPARE(chunks.samplesPerSec, quint32(11025));
        // 11025 / 2 = 5512 bytes, under half a second of 8-bit mono sound.
        QVERIFY(chunks.dataSize < 11025 / 2);
        for (int i = 0; i < 3; ++i) {
            QVERIFY(line(i)->btnListen->isEnabled());
            QVERIFY(line(i)->btnReplay->isEnabled());
            QVERIFY(line(i)->btnRecord->isEnabled());
        }

        // Replay locks the record tool and the other lines' replay tools until the replay timer
        // sees the end of the take.
        l->btnReplay->click();
        QCOMPARE(tag(l->btnReplay), 1);
        QVERIFY(!l->btnRecord->isEnabled());
        QVERIFY(!line(0)->btnReplay->isEnabled());
        QVERIFY(l->ReplayTimer->isActive());
        // The timer sees the end of the (short) recording and returns to idle.
        QTRY_COMPARE_WITH_TIMEOUT(tag(l->btnReplay), 0, 5000);
        QVERIFY(!l->ReplayTimer->isActive());
        QVERIFY(l->btnRecord->isEnabled());
        QVERIFY(line(0)->btnReplay->isEnabled());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void listenPlaysTheLinesRange()
    {
        // Listen plays from the lesson recording but does not turn the line red.
        line(1)->btnListen->click();
        QVERIFY(mp()->FileName().endsWith(QStringLiteral("Lessons/Lesson1/Lesson1.mp3")));
        QVERIFY(!isRed(line(1)));
        // Playback must stop at exactly 2100, the end of the line's range, and stay there once the
        // player has stopped.
        QTRY_COMPARE_WITH_TIMEOUT(mp()->Position(), qint64(2100), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(mp()->Mode(), MediaPlayer::PlayerMode::Stopped, 3000);
        QCOMPARE(mp()->Position(), qint64(2100));
    }

    void highlightFollowsThePositionStrictly()
    {
        // Stop the player exactly on chosen positions and let the Play All
        // timer judge them.
        MediaPlayer* mp = this->mp();
        mp->Open(m_course->folder() + QStringLiteral("Lessons/Lesson1/Lesson1.mp3"));
        // Each case plays a 100-long slice that ends on pos, e.g. 1400 to 1500, so the player
        // rests on pos; 900 to 1200 falls between lines, so no line is red.
        const struct
        {
            int pos;
            int red; // index of the red line, -1 for none
        } cases[] = {{500, 0}, {900, -1}, {1000, -1}, {1200, -1}, {1500, 1}, {2500, 2}};
        for (const auto& c : cases) {
            mp->setStartPos(c.pos - 100);
            mp->setEndPos(c.pos);
            mp->Play();
            QTRY_COMPARE_WITH_TIMEOUT(mp->Position(), qint64(c.pos), 3000);
            // The Play All timer handler is called directly, without Play All running, to judge
            // the resting position.
            panel()->TimerPlayAllTimer();
            for (int i = 0; i < 3; ++i)
                QVERIFY2(isRed(line(i)) == (i == c.red),
                         qPrintable(QStringLiteral("pos %1 line %2").arg(c.pos).arg(i)));
        }
    }

    void playAllPauseResumeAndStop()
    {
        MediaPlayer* mp = this->mp();
        control<QToolButton>("sbPlayAll")->click();
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 1);
        // While Play All runs, Pause takes the Play All button's place, and the line tools are
        // disabled.
        QVERIFY(control<QToolButton>("sbPlayAll")->isHidden());
        QVERIFY(!control<QToolButton>("sbPause")->isHidden());
        QVERIFY(control<QTimer>("TimerPlayAll")->isActive());
        QVERIFY(!line(0)->btnListen->isEnabled());
        QVERIFY(!line(2)->btnRecord->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(isRed(line(0)), 3000);

        // Waits past 700 so that the pause lands in the middle of the lesson.
        QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > 700, 3000);
        control<QToolButton>("sbPause")->click();
        QCOMPARE(mp->Mode(), MediaPlayer::PlayerMode::Paused);
        QVERIFY(!control<QTimer>("TimerPlayAll")->isActive());
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 1);
        QVERIFY(!line(0)->btnListen->isEnabled());
        const qint64 paused = mp->Position();
        // Checks that the position does not move for 300 while paused.
        QTest::qWait(300);
        QCOMPARE(mp->Position(), paused);

        control<QToolButton>("sbPlayAll")->click(); // goes on from where it paused
        QCOMPARE(mp->Mode(), MediaPlayer::PlayerMode::Playing);
        QVERIFY(mp->Position() >= paused);
        QTRY_VERIFY_WITH_TIMEOUT(mp->Position() > paused + 100, 3000);

        control<QToolButton>("sbPause")->click();
        // Stopping from the paused state must still clear the highlight and restore every line's
        // Listen tool.
        control<QToolButton>("sbStopAll")->click(); // stop while paused
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 0);
        QVERIFY(!control<QToolButton>("sbPlayAll")->isHidden());
        QVERIFY(control<QToolButton>("sbPause")->isHidden());
        for (int i = 0; i < 3; ++i) {
            QVERIFY(!isRed(line(i)));
            QVERIFY(line(i)->btnListen->isEnabled());
        }
        control<QToolButton>("sbPlayAll")->click(); // from the beginning again
        // After Stop, Play All starts from the beginning, so it is now before the old paused
        // position.
        QVERIFY(mp->Position() < paused);
        control<QToolButton>("sbStopAll")->click();
    }

    void theEndOfTheRecordingEndsPlayAll()
    {
        openLesson(2);
        control<QToolButton>("sbPlayAll")->click();
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 1);
        QTRY_COMPARE_WITH_TIMEOUT(tag(control<QToolButton>("sbPlayAll")), 0, 6000);
        // When Play All ends by itself, the player rests at the recording's length and no line
        // stays red.
        QCOMPARE(mp()->Position(), mp()->Length());
        QVERIFY(line(0)->btnListen->isEnabled());
        QVERIFY(!isRed(line(0)));
    }

    void aSentenceDuringPlayAllAsksFirst()
    {
        control<QToolButton>("sbPlayAll")->click();
        m_dialogs->answerYes = false;
        m_main->PlayLessonSegment(1200, 2100);
        QCOMPARE(m_dialogs->questions.size(), 1);
        QCOMPARE(m_dialogs->questions[0].caption, QStringLiteral("Stop it?"));
        QCOMPARE(m_dialogs->questions[0].text,
                 QStringLiteral("Now is playing, do you want to stop it and play the sentence?"));
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 1);
        QVERIFY(control<QTimer>("TimerPlayAll")->isActive());

        m_dialogs->answerYes = true;
        m_main->PlayLessonSegment(1200, 2100);
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 0);
        QTRY_COMPARE_WITH_TIMEOUT(mp()->Position(), qint64(2100), 5000);
    }

    void aMissingRecordingPlaysNothing()
    {
        // The recording is removed after init has opened the lesson, so Listen and Play All find
        // no file, open nothing and show no message.
        QFile::remove(m_course->folder() + QStringLiteral("Lessons/Lesson1/Lesson1.mp3"));
        line(0)->btnListen->click();
        control<QToolButton>("sbPlayAll")->click();
        QCOMPARE(tag(control<QToolButton>("sbPlayAll")), 0);
        QVERIFY(!mp()->isOpen());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void detailListsTheWords()
    {
        openLesson(2);
        TLine* l = line(1); // 我 要 一点儿 ， 谢谢 。
        l->btnDetail->click();
        LineDetailPanel* detail = control<LineDetailPanel>("rzpnlDetail");
        QVERIFY(!detail->isHidden());
        // These 169 and 369 sizes are also the offsets used in detailStaysInsideTheVisibleArea.
        QCOMPARE(detail->height(), 169);
        QVERIFY(detail->width() >= 369);
        QTableWidget* grid = detail->rzsgDetail;
        QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("Chinese"));
        QCOMPARE(grid->item(0, 1)->text(), QStringLiteral("Pinyin"));
        QCOMPARE(grid->item(0, 2)->text(), QStringLiteral("English"));
        QStringList words;
        // Row 0 holds the headers, so the words start at row 1, and the punctuation of the line
        // gets no row.
        for (int r = 1; r < grid->rowCount(); ++r)
            words.append(grid->item(r, 0)->text());
        QCOMPARE(words, QStringList({QStringLiteral("我"), QStringLiteral("要"),
                                     QStringLiteral("一点儿"), QStringLiteral("谢谢")}));
        QCOMPARE(grid->item(3, 1)->text(), QStringLiteral("yī diǎnr"));
        QCOMPARE(grid->item(3, 2)->text(), QStringLiteral("a little"));
        QCOMPARE(grid->item(4, 1)->text(), QStringLiteral("xiè xie"));
        QVERIFY(grid->item(1, 1)->text().isEmpty()); // 我 is not in the vocabulary
        // Every text fits its cell: rows as tall as the fonts, columns as wide
        // as their widest text.
        const LessonSettings& settings = m_main->session().settings();
        const QFontMetrics pinyin(pointFont(settings.SpellFontName, settings.SpellFontSize));
        const QFontMetrics chinese(grid->font());
        for (int r = 0; r < grid->rowCount(); ++r) {
            QVERIFY(grid->rowHeight(r) >= qMax(pinyin.height(), chinese.height()));
            for (int c = 0; c < 3; ++c) {
                // Only the pinyin cells below the header use the pinyin font; the headers and the
                // other columns are measured with the grid's font.
                const QFontMetrics& fm = c == 1 && r > 0 ? pinyin : chinese;
                QVERIFY(grid->columnWidth(c) >= fm.horizontalAdvance(grid->item(r, c)->text()) + 4);
            }
        }
        // The panel opens one pixel right of and below the Detail tool's bottom-right corner.
        QCOMPARE(detail->pos(), l->btnDetail->geometry().bottomRight() + QPoint(1, 1));

        // Clicking a row puts the row into the grid's hint.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(3, 0)).center());
        // The hint joins Chinese, pinyin and English with "\n\r".
        QCOMPARE(grid->toolTip(), QStringLiteral("一点儿\n\ryī diǎnr\n\ra little"));

        QTest::mouseClick(detail->rzlblDetailCaption, Qt::LeftButton);
        QVERIFY(detail->isHidden());
    }

    void detailStaysInsideTheVisibleArea()
    {
        QScrollArea* box = control<QScrollArea>("ScrollBox1");
        // Resizes the window and processes events so that the viewport size used below is settled.
        m_main->resize(800, 600);
        QCoreApplication::processEvents();
        TLine* l = line(2);
        // A Detail tool near the right and bottom edges of the visible area.
        const QRect tool(box->viewport()->width() - 30, box->viewport()->height() - 25, 18, 19);
        LineDetailPanel* detail = control<LineDetailPanel>("rzpnlDetail");
        detail->ShowLineDetail(tool, l, l->Chinese());
        // The 369-wide panel is placed 50 in from the viewport's right edge instead of at the
        // tool, e.g. x = 281 for a 700-wide viewport.
        QCOMPARE(detail->x(), box->viewport()->width() - 369 - 50);
        // The panel opens 10 above the tool, with its 169 height placed above the tool's top.
        QCOMPARE(detail->y(), tool.y() - 169 - 10);
        // Switching the page hides it.
        control<PageLabel>("rzlblLanguagePoints")->click();
        QVERIFY(detail->isHidden());
    }
};

// QTEST_MAIN creates the application object and runs the private slots as tests, with init and
// cleanup around each one.
QTEST_MAIN(TestLineTools)
#include "tst_linetools.moc"
