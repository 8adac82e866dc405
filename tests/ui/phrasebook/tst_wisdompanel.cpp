/*
 * Drives the phrase and vocabulary page of the main window through its real controls: tab clicks,
 * row clicks, keys and toolbar buttons. It then reads back the grids, the detail labels, the
 * syllable strip, the media player and the files written under the course folder. Each test starts
 * from a fresh fixture course with three extra "a" phrases and two Slang sound files. The window
 * is a fixed 1014 by 711 and is opened on the phrase page at tab "a". RecordingDialogs catches
 * message boxes and dialogs, so the tests can check that none appeared or which ran. The toolbar
 * is followed through its Idle, Recording and Replaying states, and it must return to Idle
 * whenever another sound starts.
 */
#include "app/CourseSession.h"
#include "app/GroupBar.h"
#include "app/ListGrid.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "mysentences/AddToMySentence.h"
#include "phrasebook/LetterTabs.h"
#include "phrasebook/SlangToolbar.h"
#include "phrasebook/SyllableStrip.h"
#include "phrasebook/WisdomPanel.h"
#include "RecordingDialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

// The phrase and vocabulary page on a fixture course: the letter tabs, the
// lists and their detail, "Listen." and the phrase toolbar, with sounds
// played and recorded through the test's sound server.
class TestWisdomPanel : public QObject
{
    Q_OBJECT

private:
    // Made once for the whole run in initTestCase, not for each test.
    std::unique_ptr<KeepOutputAwake> m_awake;
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    WisdomPanel* panel() const { return m_main->wisdomPanel(); }
    SlangToolbar* toolbar() const { return panel()->toolbar(); }
    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }
    // The session's media player: tests look at its file name, mode and length to see what plays
    // or records.
    MediaPlayer& mp() const { return m_main->session().MP(); }
    // Returns a reference to the window's live Syllables list, so each read reflects the current
    // strip.
    QList<QObject*>& strip() const { return m_main->objects(AppFrame::ObjectList::Syllables); }
    // Joins the label hints with spaces, giving the Pinyin as the course writes it, e.g. "yī lù
    // píng ān".
    QString stripText() const
    {
        QStringList hints;
        for (QObject* o : strip())
            hints << static_cast<SyllableLabel*>(o)->hint();
        return hints.join(u' ');
    }
    // Clicks the tab's centre instead of setting the index, so the panel's own click handling
    // runs. QCOMPARE and QFAIL here return only from this helper, but the failure is still
    // recorded for the test.
    void chooseLetter(const QString& letter)
    {
        LetterTabs* tabs = panel()->tabs();
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->tabText(i) == letter) {
                QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(i).center());
                QCOMPARE(tabs->currentIndex(), i);
                return;
            }
        }
        QFAIL("no such tab");
    }
    // Records count from 1: record 1 is model row 0, as theFirstPhraseOfALetterIsShown shows. The
    // click lands in the centre of column 1 of that record.
    void clickRow(ListGrid* grid, int recNo)
    {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->cellRect(recNo, 1).center());
    }
    QString folder() const { return m_course->folder(); }

private slots:
    void initTestCase() { m_awake = std::make_unique<KeepOutputAwake>(); }
    void cleanupTestCase() { m_awake.reset(); }

    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // Phrases beginning with m (SNO 12), y (SNO blank, ID 2), and three with a.
        m_course->course.phrases.append(
            {3, QStringLiteral("3"), QStringLiteral("爱屋及乌"), QStringLiteral("ài wū jí wū"),
             QStringLiteral("love me, love my dog"), QStringLiteral("这就是爱屋及乌。"),
             QStringLiteral("That's love me, love my dog.")});
        // These phrases are appended before write(), so they are on disk when the window loads the
        // course.
        m_course->course.phrases.append({4, QStringLiteral("4"), QStringLiteral("安居乐业"),
                                         QStringLiteral("Ān jū lè yè"),
                                         QStringLiteral("live in peace"), QString(), QString()});
        m_course->course.phrases.append({5, QStringLiteral("5"), QStringLiteral("按部就班"),
                                         QStringLiteral("àn bù jiù bān"),
                                         QStringLiteral("step by step"), QString(), QString()});
        m_course->write();
        QDir().mkpath(folder() + QStringLiteral("Slang"));
        // Slang/12.mp3 is the sound of the m phrase with SNO 12. Slang/2-1.mp3 is the sound of the
        // y phrase with a blank SNO and ID 2.
        QVERIFY(AudioFixtures::writeTone(folder() + QStringLiteral("Slang/12.mp3"), 400, 22050,
                                         AudioFixtures::Kind::Mp3));
        QVERIFY(AudioFixtures::writeTone(folder() + QStringLiteral("Slang/2-1.mp3"), 400, 22050,
                                         AudioFixtures::Kind::Mp3));
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(folder());
        // A fixed size keeps the layout-dependent positions and the pixel checks the same on each
        // run.
        m_main->resize(1014, 711);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Opens the page as its first navigation item does, so every test starts on tab "a".
        panel()->rgSlangItems0Click();
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    void theLetterTabs()
    {
        LetterTabs* tabs = panel()->tabs();
        // 23 letter tabs, "j" at index 8, each 18 pixels high.
        QCOMPARE(tabs->count(), 23);
        QCOMPARE(tabs->tabText(8), QStringLiteral("j"));
        QCOMPARE(tabs->tabRect(0).height(), 18);
        chooseLetter(QStringLiteral("m"));
        // The chosen tab is marked red and bold, while the others stay blue and plain.
        QCOMPARE(tabs->markedTab(), tabs->currentIndex());
        QCOMPARE(tabs->captionColor(tabs->currentIndex()), QColor(Qt::red));
        QVERIFY(tabs->isCaptionBold(tabs->currentIndex()));
        QCOMPARE(tabs->captionColor(0), QColor(Qt::blue));
        QVERIFY(!tabs->isCaptionBold(0));
        // "m" has just the one phrase.
        QCOMPARE(panel()->phraseGrid()->dataModel()->rowCount(), 1);
        // Opened again from the navigation: tab "a", whichever was chosen.
        m_main->groupBar()->group(TfrmZoMain::rgSlang)->items()[0]->click();
        QCOMPARE(tabs->currentIndex(), 0);
        QCOMPARE(tabs->markedTab(), 0);
        QCOMPARE(panel()->phraseGrid()->dataModel()->rowCount(), 3);
    }

    void theFirstPhraseOfALetterIsShown()
    {
        QCOMPARE(m_main->frontPanel(), static_cast<QWidget*>(panel()));
        ListGrid* grid = panel()->phraseGrid();
        QVERIFY(grid->isVisible());
        // The page opens on the first record, and DBText7 shows that row's column 2, the English.
        QCOMPARE(grid->currentRecord(), 1);
        const QString english = control<QLabel>("DBText7")->text();
        QVERIFY(!english.isEmpty());
        QCOMPARE(grid->model()->index(0, 2).data().toString(), english);
        // The first phrase's four syllables sit on rzpnlSlangTop, and both "Listen." buttons are
        // shown.
        QCOMPARE(strip().size(), 4);
        QVERIFY(static_cast<QWidget*>(strip().front())->parentWidget() ==
                control<QWidget>("rzpnlSlangTop"));
        for (const char* name : {"sbPlay1", "sbPlay2"})
            QVERIFY(control<QToolButton>(name)->isVisible());
    }

    void aLetterWithoutEntries()
    {
        chooseLetter(QStringLiteral("z"));
        // With no entries, the grid and every phrase button hide, the strip empties and the
        // English goes blank.
        QVERIFY(!panel()->phraseGrid()->isVisible());
        for (const char* name :
             {"sbPlay1", "sbPlay2", "sbSlangAddToMySentence", "sbSlangRecord", "sbSlangPlay",
              "sbSlangCompare"})
            QVERIFY2(!control<QToolButton>(name)->isVisible(), name);
        QVERIFY(strip().isEmpty());
        QVERIFY(control<QLabel>("DBText7")->text().isEmpty());
        // Choosing a letter that has entries brings the grid, the buttons and the strip back.
        chooseLetter(QStringLiteral("y"));
        QVERIFY(panel()->phraseGrid()->isVisible());
        QVERIFY(control<QToolButton>("sbSlangRecord")->isVisible());
        QCOMPARE(stripText(), QStringLiteral("yī lù píng ān"));
    }

    void oddRowsAreCream()
    {
        ListGrid* grid = panel()->phraseGrid();
        // Clears the current index and the selection, so no highlight covers the colours sampled
        // below.
        grid->setCurrentIndex({}); // no selection over the rows looked at
        grid->selectionModel()->clearSelection();
        const QImage shot = grid->viewport()->grab().toImage();
        for (int recNo : {1, 2, 3}) {
            const QRect cell = grid->cellRect(recNo, 2);
            // Samples 2 pixels inside the bottom right of each column 2 cell.
            const QColor c = shot.pixelColor(cell.right() - 2, cell.bottom() - 2);
            // Odd records 1 and 3 are cream, and record 2 keeps the grid's base colour.
            const QColor expected =
                recNo % 2 ? ListCellDrawer::cream() : grid->palette().color(QPalette::Base);
            QCOMPARE(c, expected);
        }
    }

    void aClickedRowGetsTheStripAndTheToolbar()
    {
        ListGrid* grid = panel()->phraseGrid();
        // Clicking record 3 rebuilds the strip from that phrase.
        clickRow(grid, 3);
        QCOMPARE(grid->currentRecord(), 3);
        QCOMPARE(strip().size(), 4);
        const auto* last = static_cast<QWidget*>(strip().back());
        // The toolbar sits 10 pixels right of the last label, with both bottoms level. A last
        // label at x 200 and 40 wide puts the toolbar at 250.
        QCOMPARE(toolbar()->x(), last->x() + last->width() + 10);
        QCOMPARE(toolbar()->y() + toolbar()->height(), last->y() + last->height());
        const QString clicked = stripText();
        // The keyboard moves the texts along, not the strip.
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(grid->currentRecord(), 2);
        QCOMPARE(control<QLabel>("DBText7")->text(), grid->model()->index(1, 2).data().toString());
        QCOMPARE(stripText(), clicked);
    }

    void listenPlaysThePhraseByItsNumber()
    {
        chooseLetter(QStringLiteral("m"));
        control<QToolButton>("sbPlay1")->click();
        // sbPlay1 on the "m" phrase plays the file named by its SNO, 12.
        QVERIFY(mp().FileName().endsWith(QStringLiteral("Slang/12.mp3")));
        QCOMPARE(mp().Mode(), MediaPlayer::PlayerMode::Playing);
        // A blank SNO: the ID names the file.
        chooseLetter(QStringLiteral("y"));
        control<QToolButton>("sbPlay2")->click();
        QVERIFY(mp().FileName().endsWith(QStringLiteral("Slang/2-1.mp3")));
        // No file: nothing, silently.
        control<QToolButton>("sbPlay1")->click();
        QVERIFY(mp().FileName().endsWith(QStringLiteral("Slang/2-1.mp3")));
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void recordStopReplay()
    {
        chooseLetter(QStringLiteral("y"));
        // Compare stays hidden until the current phrase has a take.
        QVERIFY(!toolbar()->sbSlangCompare->isVisible());
        toolbar()->sbSlangRecord->click();
        // While recording, Stop replaces Record, Play is disabled and Compare stays hidden.
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Recording);
        QVERIFY(!toolbar()->sbSlangCompare->isVisible());
        QVERIFY(toolbar()->sbSlangStop->isVisible());
        QVERIFY(!toolbar()->sbSlangRecord->isVisible());
        QVERIFY(!toolbar()->sbSlangPlay->isEnabled());
        // Waits for the recording to reach some length before stopping it.
        QTRY_VERIFY_WITH_TIMEOUT(mp().Length() > 300, 5000);
        toolbar()->sbSlangStop->click();
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Idle);
        QVERIFY(toolbar()->sbSlangRecord->isVisible());
        QVERIFY(toolbar()->sbSlangPlay->isEnabled());
        // Stopping returns to Idle, and the new take makes Compare appear at once.
        QVERIFY(toolbar()->sbSlangCompare->isVisible()); // the take is there now
        // The "y" phrase's take is saved as US2.wav, an 8 bit WAV.
        const QString wav = folder() + QStringLiteral("UserData/Slang/US2.wav");
        const AudioFixtures::WavChunks take = AudioFixtures::readWav(wav);
        QVERIFY(take.valid);
        QCOMPARE(take.bitsPerSample, quint16(8));
        QVERIFY(take.dataSize > 11025 / 4);

        toolbar()->sbSlangPlay->click();
        // While replaying, Pause replaces Play and Record is disabled. Timer2 runs every 20 ms
        // until the take ends.
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Replaying);
        QVERIFY(toolbar()->sbSlangPause->isVisible());
        QVERIFY(!toolbar()->sbSlangPlay->isVisible());
        QVERIFY(!toolbar()->sbSlangRecord->isEnabled());
        QVERIFY(toolbar()->Timer2->isActive());
        QCOMPARE(toolbar()->Timer2->interval(), 20);
        // The end of the take returns the toolbar to Idle by itself.
        QTRY_COMPARE_WITH_TIMEOUT(toolbar()->state(), SlangToolbar::State::Idle, 5000);
        QVERIFY(toolbar()->sbSlangPlay->isVisible());
        QVERIFY(!toolbar()->Timer2->isActive());
        QVERIFY(!mp().isOpen());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // Compare follows the current phrase: shown for the one with a take, which
    // it sets against the phrase's sound.
    void compareSetsTheTakeAgainstThePhrase()
    {
        // A take made beforehand for the "m" phrase, whose SNO is 12.
        QDir().mkpath(folder() + QStringLiteral("UserData/Slang"));
        QVERIFY(AudioFixtures::writeTone(folder() + QStringLiteral("UserData/Slang/US12.wav"), 400,
                                         11025, AudioFixtures::Kind::Wav16));
        chooseLetter(QStringLiteral("y"));
        // Compare shows only for the phrase that has a take: hidden on "y", shown on "m".
        QVERIFY(!toolbar()->sbSlangCompare->isVisible());
        chooseLetter(QStringLiteral("m"));
        QVERIFY(toolbar()->sbSlangCompare->isVisible());
        // Compare sits 1 pixel right of Record and lies wholly inside the toolbar.
        QCOMPARE(toolbar()->sbSlangCompare->x(),
                 toolbar()->sbSlangRecord->x() + toolbar()->sbSlangRecord->width() + 1);
        QVERIFY(toolbar()->rect().contains(toolbar()->sbSlangCompare->geometry()));
        toolbar()->sbSlangCompare->click();
        // Clicking Compare runs the frmCompare dialog, and no message box appears.
        QCOMPARE(m_dialogs->dialogsRun, QStringList({"frmCompare"}));
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // "Listen." during a replay: the replay ends, the phrase plays on.
    void anotherSoundEndsAReplay()
    {
        chooseLetter(QStringLiteral("m"));
        toolbar()->sbSlangRecord->click();
        // A longer take than in recordStopReplay, so the replay is still running when "Listen." is
        // clicked.
        QTRY_VERIFY_WITH_TIMEOUT(mp().Length() > 1500, 5000);
        toolbar()->sbSlangStop->click();
        toolbar()->sbSlangPlay->click();
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Replaying);
        control<QToolButton>("sbPlay1")->click();
        // The toolbar must drop back to Idle while the phrase's own sound keeps playing.
        QTRY_COMPARE_WITH_TIMEOUT(toolbar()->state(), SlangToolbar::State::Idle, 2000);
        QVERIFY(mp().FileName().endsWith(QStringLiteral("Slang/12.mp3")));
        QCOMPARE(mp().Mode(), MediaPlayer::PlayerMode::Playing);
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void replayWithoutRecordingDoesNothing()
    {
        toolbar()->sbSlangPlay->click();
        // With no take, Play leaves the toolbar Idle. The UserData/Slang folder still exists
        // afterwards.
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Idle);
        QVERIFY(QFileInfo(folder() + QStringLiteral("UserData/Slang")).isDir());
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    // Another sound while recording: the take is saved first, the toolbar
    // returns to Idle, and the sound plays.
    void anotherSoundKeepsTheTake()
    {
        // Sound/ma3.mp3 is what a click on the first syllable label, mǎ, plays.
        QDir().mkpath(folder() + QStringLiteral("Sound"));
        QVERIFY(AudioFixtures::writeTone(folder() + QStringLiteral("Sound/ma3.mp3"), 300, 22050,
                                         AudioFixtures::Kind::Mp3));
        chooseLetter(QStringLiteral("m"));
        toolbar()->sbSlangRecord->click();
        QTRY_VERIFY_WITH_TIMEOUT(mp().Length() > 300, 5000);
        auto* first = static_cast<QWidget*>(strip().front());
        // A syllable click in the middle of recording must save the take before playing the
        // syllable.
        QTest::mouseClick(first, Qt::LeftButton);
        QVERIFY(mp().FileName().endsWith(QStringLiteral("Sound/ma3.mp3")));
        QCOMPARE(toolbar()->state(), SlangToolbar::State::Idle);
        QVERIFY(toolbar()->sbSlangRecord->isVisible());
        QVERIFY(!toolbar()->sbSlangStop->isVisible());
        // The saved take is US12.wav, named from the "m" phrase's SNO.
        const AudioFixtures::WavChunks take =
            AudioFixtures::readWav(folder() + QStringLiteral("UserData/Slang/US12.wav"));
        QVERIFY(take.valid);
        QVERIFY(take.dataSize > 11025 / 4);
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void aFolderThatCannotBeMadeLeavesTheToolbarIdle()
    {
        // A file called UserData stands where the folder must go, so the folder cannot be made.
        m_course->addFile(QStringLiteral("UserData"), "not a folder");
        // Two attempts: each click shows one more "Cannot create" box and leaves the toolbar ready
        // to try again.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            toolbar()->sbSlangRecord->click();
            QCOMPARE(m_dialogs->boxes.size(), attempt);
            QVERIFY(m_dialogs->boxes.back().text.startsWith(QStringLiteral("Cannot create")));
            QCOMPARE(toolbar()->state(), SlangToolbar::State::Idle);
            QVERIFY(toolbar()->sbSlangRecord->isVisible());
            QVERIFY(!toolbar()->sbSlangStop->isVisible());
            QVERIFY(toolbar()->sbSlangPlay->isEnabled());
        }
    }

    void addToMySentences()
    {
        chooseLetter(QStringLiteral("m"));
        QStringList seen;
        // Records the fields the dialog opens with, clicks BitBtn1 and returns the dialog's result
        // in place of running it.
        m_dialogs->answerDialog = [&seen](QObject& dialog) {
            auto& d = static_cast<TfrmAddToMySentence&>(dialog);
            seen << d.cbbCatalog->currentText() << d.edtSpell->text() << d.edtChinese->text()
                 << d.edtEnglish->text() << d.audioFile();
            d.BitBtn1->click();
            return d.result();
        };
        toolbar()->sbSlangAddToMySentence->click();
        // The dialog opens with the category, the Pinyin, the Chinese, the English and a backslash
        // sound path spelt "SLang".
        QCOMPARE(seen, QStringList({"Idiomatic Phrases", "mǎ mǎ hū hū", "马马虎虎", "so-so",
                                    "SLang\\12.mp3"}));
        QStringList categories;
        // Saving adds the category to the MySentence navigation group.
        for (NavItem* item : m_main->groupBar()->group(TfrmZoMain::rgMySentence)->items())
            categories << item->caption();
        QVERIFY(categories.contains(QStringLiteral("Idiomatic Phrases")));
    }

    void theVocabulary()
    {
        m_main->groupBar()->group(TfrmZoMain::rgWords)->items()[0]->click();
        // The first Words navigation item switches the same panel into Words mode, where sbPlay1
        // hides.
        QCOMPARE(panel()->mode(), WisdomPanel::Mode::Words);
        QVERIFY(!control<QToolButton>("sbPlay1")->isVisible());
        ListGrid* grid = panel()->wordGrid();
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->dataModel()->rowCount(), 1); // Āyí
        // The only word under "a" shows its meaning in DBMemo1, and its strip sits on rzpnlWords.
        QCOMPARE(control<QPlainTextEdit>("DBMemo1")->toPlainText(), QStringLiteral("auntie"));
        QCOMPARE(stripText(), QStringLiteral("Āyí"));
        QVERIFY(static_cast<QWidget*>(strip().front())->parentWidget() ==
                control<QWidget>("rzpnlWords"));
        chooseLetter(QStringLiteral("x"));
        QCOMPARE(grid->dataModel()->rowCount(), 1);
        QCOMPARE(control<QPlainTextEdit>("DBMemo1")->toPlainText(), QStringLiteral("thanks"));
        // "b" has no words, so the grid hides and the strip empties.
        chooseLetter(QStringLiteral("b"));
        QVERIFY(!grid->isVisible());
        QVERIFY(strip().isEmpty());
    }
};

// Builds main, which runs every private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestWisdomPanel)
#include "tst_wisdompanel.moc"
