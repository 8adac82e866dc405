#include "app/CourseSession.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "lessons/LineDetailPanel.h"
#include "lessons/ShadowingKeys.h"
#include "pronunciation/CompareView.h"
#include "RecordingDialogs.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

// The Text page driven from the keyboard, as a learner shadowing a dialogue:
// a fixture lesson with a real recording, through the test's sound server.
class TestShadowing : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KeepOutputAwake> m_awake;
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    TLessons* lessons() const { return m_main->lessons(); }
    LessonPanel* panel() const { return m_main->lessonPanel(); }
    QWidget* page() const { return findControl<QWidget>(m_main.get(), "pnlLessons"); }
    MediaPlayer* mp() const { return &m_main->session().MP(); }
    TLine* line(int i) const { return lessons()->Lines(i); }
    int current() const { return lessons()->currentLine(); }
    QString take(int order) const
    {
        return m_course->folder() + QStringLiteral("UserData/Lessons/Lesson1/US%1.wav").arg(order);
    }

    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(page(), Qt::Key(k), modifiers);
    }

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
        // The second lesson is long enough to scroll.
        for (int i = 0; i < 24; ++i)
            m_course->course.lessons[1].lines.append(
                {QStringLiteral("B"), QStringLiteral("我_很_好_。"),
                 QStringLiteral("wǒ hěn hǎo 。"), QStringLiteral("I'm fine."), 0, 500});
        m_course->write();
        QDir().mkpath(m_course->folder() + QStringLiteral("Lessons/Lesson1"));
        QVERIFY(AudioFixtures::writeTone(m_course->folder() +
                                             QStringLiteral("Lessons/Lesson1/Lesson1.mp3"),
                                         3800, 22050, AudioFixtures::Kind::Mp3));
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->resize(900, 600);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        openLesson(1);
        QCOMPARE(lessons()->LineCount(), 3);
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // A page starts on its first line, marked; Up and Down stop at the ends;
    // a click on a line makes it current.
    void upAndDownWalkTheLines()
    {
        QCOMPARE(current(), 0);
        QVERIFY(line(0)->isCurrent());
        QCOMPARE(m_main->focusWidget(), page());
        const QRect marker = line(0)->markerRect();
        QVERIFY(marker.right() < line(0)->spellRect(0).left());
        QVERIFY(marker.height() > line(0)->chineseRect(0).bottom() - line(0)->Top());

        const struct
        {
            int key;
            int expected;
        } steps[] = {{Qt::Key_Up, 0},   {Qt::Key_Down, 1}, {Qt::Key_Down, 2},
                     {Qt::Key_Down, 2}, {Qt::Key_Up, 1}};
        for (const auto& s : steps) {
            key(s.key);
            QCOMPARE(current(), s.expected);
            for (int i = 0; i < 3; ++i)
                QCOMPARE(line(i)->isCurrent(), i == s.expected);
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(line(1));
        QVERIFY(a->state().selected);

        QTest::mouseClick(line(2), Qt::LeftButton, {},
                          line(2)->englishRect().center() - QPoint(0, line(2)->Top()));
        QCOMPARE(current(), 2);
        QVERIFY(!line(1)->isCurrent());
    }

    // Listen, record, replay and compare on the current line, all from keys.
    void theKeysDriveTheCurrentLinesTools()
    {
        key(Qt::Key_Down);
        TLine* l = line(1); // 1200 to 2100 ms of the recording
        QVERIFY(!l->btnCompare->isVisible());

        key(Qt::Key_Space);
        QVERIFY(mp()->FileName().endsWith(QStringLiteral("Lessons/Lesson1/Lesson1.mp3")));
        QTRY_COMPARE_WITH_TIMEOUT(mp()->Position(), qint64(2100), 5000);

        key(Qt::Key_R);
        QCOMPARE(l->btnRecord->tag(), 1);
        QVERIFY(!line(0)->btnListen->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(mp()->Length() > 300, 5000);
        key(Qt::Key_Space); // Listen is disabled while recording: nothing
        QCOMPARE(mp()->Mode(), MediaPlayer::PlayerMode::Recording);
        key(Qt::Key_R);
        QCOMPARE(l->btnRecord->tag(), 0);
        const AudioFixtures::WavChunks wav = AudioFixtures::readWav(take(2));
        QVERIFY(wav.valid);
        QVERIFY(wav.dataSize > 11025 / 4);
        QVERIFY(l->btnCompare->isVisible());
        QVERIFY(l->btnCompare->isEnabled());
        QVERIFY(!line(0)->btnCompare->isVisible());

        key(Qt::Key_P);
        QCOMPARE(l->btnReplay->tag(), 1);
        QVERIFY(mp()->FileName().endsWith(QStringLiteral("US2.wav")));
        QVERIFY(!l->btnCompare->isEnabled());
        key(Qt::Key_P); // stops the replay
        QCOMPARE(l->btnReplay->tag(), 0);
        QVERIFY(l->btnCompare->isEnabled());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // C on a line without a take asks for one; on a recorded line it opens the
    // comparison (the test server records silence, which has no verdict; a
    // real take gets the view).
    void cComparesTheCurrentLine()
    {
        key(Qt::Key_C);
        QCOMPARE(m_dialogs->texts(), QStringList({"Please record your voice first!"}));
        QVERIFY(m_dialogs->dialogsRun.isEmpty());

        key(Qt::Key_R);
        QTRY_VERIFY_WITH_TIMEOUT(mp()->Length() > 500, 5000);
        key(Qt::Key_R);
        m_dialogs->boxes.clear();
        key(Qt::Key_C);
        QCOMPARE(m_dialogs->boxes.size() + m_dialogs->dialogsRun.size(), 1);

        // A voiced take: the lesson's own sound of the line.
        QVERIFY(QFile::remove(take(1)));
        QVERIFY(AudioFixtures::writeTone(take(1), 900, 11025, AudioFixtures::Kind::Wav16));
        m_dialogs->boxes.clear();
        key(Qt::Key_C);
        QCOMPARE(m_dialogs->dialogsRun, QStringList({"frmCompare"}));
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // A recording already on disk shows Compare when the page is built;
    // Compare's place follows Record, which keeps its own.
    void compareShowsOnlyWithATake()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(!line(i)->btnCompare->isVisible());
        QVERIFY(!QFileInfo::exists(m_course->folder() + QStringLiteral("UserData")));
        QDir().mkpath(QFileInfo(take(3)).path());
        QVERIFY(AudioFixtures::writeTone(take(3), 500, 11025, AudioFixtures::Kind::Wav8));
        // Each lesson looks in its own folder, whichever lesson was open before.
        openLesson(2);
        for (int i = 0; i < lessons()->LineCount(); ++i)
            QVERIFY(!line(i)->btnCompare->isVisible());
        openLesson(1);
        QVERIFY(line(2)->btnCompare->isVisible());
        QVERIFY(!line(1)->btnCompare->isVisible());
        const QRect record = line(2)->btnRecord->geometry();
        QCOMPARE(line(2)->btnCompare->geometry(), record.translated(record.width(), 0));
        QVERIFY(line(2)->geometry().contains(line(2)->btnCompare->geometry()));
    }

    // The line detail compares a word alone: the comparison of the line cut
    // to the word's syllables.
    void theDetailComparesTheSelectedWord()
    {
        line(2)->btnDetail->click(); // 我 很 好 ， 谢谢 。
        auto* detail = findControl<LineDetailPanel>(m_main.get(), "rzpnlDetail");
        QVERIFY(detail->sbDetailCompare->isHidden());

        QDir().mkpath(QFileInfo(take(3)).path());
        QVERIFY(AudioFixtures::writeTone(take(3), 1200, 11025, AudioFixtures::Kind::Wav16));
        line(2)->btnDetail->click();
        QVERIFY(!detail->sbDetailCompare->isHidden());
        QStringList compared;
        double learnerLength = 0;
        m_dialogs->answerDialog = [&](QObject& dialog) {
            auto* view = qobject_cast<CompareView*>(&dialog);
            if (view) {
                for (const auto& s : view->comparison().syllables)
                    compared << s.pinyin;
                learnerLength = view->comparison().learner.duration;
            }
            return 0;
        };
        QTableWidget* grid = detail->rzsgDetail;
        QCOMPARE(grid->item(4, 0)->text(), QStringLiteral("谢谢"));
        grid->setCurrentCell(4, 0);
        detail->sbDetailCompare->click();
        QCOMPARE(m_dialogs->dialogsRun, QStringList({"frmCompare"}));
        QCOMPARE(compared, QStringList({"xiè", "xie"}));
        QVERIFY(learnerLength > 0 && learnerLength < 1.2);
    }

    // The keys belong to the Text page: a control that uses them keeps them,
    // another page or a modifier leaves them alone.
    void theKeysAreNotStolen()
    {
        line(1)->btnDetail->click(); // 你 好 吗: three rows under the header
        auto* detail = findControl<LineDetailPanel>(m_main.get(), "rzpnlDetail");
        QTableWidget* grid = detail->rzsgDetail;
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(current(), 0);
        QTest::keyClick(grid, Qt::Key_R);
        QCOMPARE(line(0)->btnRecord->tag(), 0);

        key(Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(line(0)->btnRecord->tag(), 0);
        QVERIFY(!panel()->shadowingKeys()->handleKey(Qt::Key_Down, Qt::AltModifier));

        findControl<PageLabel>(m_main.get(), "rzlblLanguagePoints")->click();
        QVERIFY(!panel()->shadowingKeys()->handleKey(Qt::Key_Down, Qt::NoModifier));
        QTest::keyClick(findControl<QScrollArea>(m_main.get(), "ScrollBox1"), Qt::Key_Down);
        QCOMPARE(current(), 0);
    }

    // Walking down a long page keeps the current line in view.
    void theCurrentLineScrollsIntoView()
    {
        openLesson(2);
        QCOMPARE(current(), 0);
        auto* box = findControl<QScrollArea>(m_main.get(), "ScrollBox1");
        // Top to bottom: the page is wider than the box, which keeps its
        // horizontal place.
        const auto inView = [&](int i) {
            const int top = line(i)->mapTo(box->viewport(), QPoint(0, 0)).y();
            return top >= 0 && top + line(i)->height() <= box->viewport()->height();
        };
        QVERIFY(!inView(lessons()->LineCount() - 1));
        for (int i = 1; i < lessons()->LineCount(); ++i) {
            key(Qt::Key_Down);
            QVERIFY2(inView(i), qPrintable(QStringLiteral("line %1").arg(i)));
        }
        QVERIFY(box->verticalScrollBar()->value() > 0);
        QCOMPARE(box->horizontalScrollBar()->value(), 0);
        for (int i = lessons()->LineCount() - 2; i >= 0; --i) {
            key(Qt::Key_Up);
            QVERIFY2(inView(i), qPrintable(QStringLiteral("line %1").arg(i)));
        }
        QCOMPARE(box->verticalScrollBar()->value(), 0);
    }
};

QTEST_MAIN(TestShadowing)
#include "tst_shadowing.moc"
