/*
 * Exercises searching from the main window. Each test triggers the search action, and
 * RecordingDialogs answers the search dialog by checking a mode radio button, setting the any-tone
 * box and typing a keyword; the results land on the window's search panel. Assertions find widgets
 * by object name and check which result page is current (0 lessons, 1 phrases, 2 vocabulary),
 * along with the grids, the English labels, the play buttons and the syllable strip. In init the
 * fixture course gains one word, which the English search for "woman" expects to find.
 */
#include "app/CourseSession.h"
#include "app/ListGrid.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "phrasebook/SyllableStrip.h"
#include "RecordingDialogs.h"
#include "search/Search.h"
#include "search/SearchPanel.h"

#include <cmath>
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

class TestSearchPanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    // Looks only under the main window; the standalone dialog test uses the dialog's own members
    // instead.
    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }

    // Searches through the menu action and the dialog, as the learner does.
    void search(const QString& keyword, const char* mode = "rzrbEnglish", bool anyTone = false)
    {
        // Captures the arguments by reference. The dialog it answers is opened by trigger() below,
        // within this call, and each search installs its own answer.
        m_dialogs->answerDialog = [&](QObject& dialog) {
            // A reference dynamic_cast throws std::bad_cast if any other dialog comes first, which
            // fails the test.
            auto& form = dynamic_cast<TfrmSearch&>(dialog);
            findControl<QRadioButton>(&form, mode)->setChecked(true);
            form.chkAnyTone->setChecked(anyTone);
            form.rzedtKeyWords->setText(keyword);
            return int(QDialog::Accepted);
        };
        control<QAction>("actSearch")->trigger();
    }

    // The syllables of the window's strip and the panel it lies on.
    QStringList strip(QWidget** panel = nullptr) const
    {
        QStringList hints;
        // Walks the window's syllable objects in list order, skipping anything that is not a
        // SyllableLabel and any hidden label, so only the strip on view is returned.
        for (QObject* o : m_main->objects(AppFrame::ObjectList::Syllables)) {
            auto* label = qobject_cast<SyllableLabel*>(o);
            if (!label || label->isHidden())
                continue;
            hints.append(label->hint());
            // panel ends up as the parent of the last visible label; it is left untouched when no
            // label is visible.
            if (panel)
                *panel = label->parentWidget();
        }
        return hints;
    }

    QTabWidget* pages() const { return control<QTabWidget>("rzpcSearchResult"); }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        m_course->course.words.append({QStringLiteral("女人"), QStringLiteral("nǚ rén"),
                                       QStringLiteral("woman"), QString(), QString()});
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }
    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
    }

    // Uses the dialog on its own, without the window's search action; the message box it raises is
    // still caught by RecordingDialogs.
    void dialogOpensOnEnglishAndRefusesABlankKeyword()
    {
        TfrmSearch dialog;
        dialog.show();
        QVERIFY(dialog.rzrbEnglish->isChecked());
        QVERIFY(dialog.rzedtKeyWords->text().isEmpty());
        // Any tone is disabled while English is chosen and becomes enabled once Pinyin is checked.
        QVERIFY(!dialog.chkAnyTone->isEnabled());
        // Spaces and a tab count as blank: the dialog shows its message, stays open and keeps
        // result 0.
        dialog.rzedtKeyWords->setText(QStringLiteral("  \t"));
        QTest::mouseClick(dialog.btnSearch, Qt::LeftButton);
        QCOMPARE(m_dialogs->texts(), QStringList{QStringLiteral("Please input a words!")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);

        dialog.rzrbPinYin->setChecked(true);
        QVERIFY(dialog.chkAnyTone->isEnabled());
        dialog.chkAnyTone->setChecked(true);
        // Surrounding spaces are accepted once there is something between them.
        dialog.rzedtKeyWords->setText(QStringLiteral(" ni3hao3 "));
        QTest::mouseClick(dialog.btnSearch, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const Search::Request r = dialog.request();
        QCOMPARE(r.mode, Search::Mode::Pinyin);
        QVERIFY(r.anyTone);
    }

    void onlyVocabularyHitsShowTheVocabularyPage()
    {
        search(QStringLiteral("woman"));
        QCOMPARE(m_main->frontPanel(), m_main->searchPanel());
        // Only the vocabulary has a hit, so page 2 is current rather than the lesson page.
        QCOMPARE(pages()->currentIndex(), 2);
        QVERIFY(control<ListGrid>("rzdbgdSearchVocabulary")->isVisible());
        QCOMPARE(control<QPlainTextEdit>("DBMemo2")->toPlainText(), QStringLiteral("woman"));
        QWidget* on = nullptr;
        // The strip shows the hit word's syllables and lies on the vocabulary page's panel.
        QCOMPARE(strip(&on), (QStringList{QStringLiteral("nǚ"), QStringLiteral("rén")}));
        QCOMPARE(on, control<QWidget>("rzpnlSearchResultWords"));
    }

    void noHitsShowTheLessonPageWithNothingOnIt()
    {
        // Results are shown first, so the checks below see them cleared by a search with no hits,
        // not a panel that was never filled.
        search(QStringLiteral("hello")); // the vocabulary first
        search(QStringLiteral("zebra"));
        // With nothing found, the lesson page is current and every grid and the lesson play button
        // are hidden.
        QCOMPARE(pages()->currentIndex(), 0);
        for (const char* grid : {"rzdbgdSearchResultVelmora", "rzdbgdSearchIdiomaticPhrases",
                                 "rzdbgdSearchVocabulary"})
            QVERIFY2(control<ListGrid>(grid)->isHidden(), grid);
        QVERIFY(control<QToolButton>("sbPlaySearchResultVMR")->isHidden());
        QVERIFY(strip().isEmpty());
    }

    void switchingPagesShowsThatPagesCurrentRow()
    {
        // "hǎo" is in three lesson lines and one word.
        search(QStringLiteral("hao3"), "rzrbPinYin");
        // The lesson page is current even though the vocabulary also has a hit.
        QCOMPARE(pages()->currentIndex(), 0);
        auto* lines = control<ListGrid>("rzdbgdSearchResultVelmora");
        QCOMPARE(lines->model()->rowCount(), 3);
        // The strip starts on the first row, whose line has no "ma", and the label shows that
        // row's English.
        QVERIFY(!strip().contains(QStringLiteral("ma")));
        QCOMPARE(control<QLabel>("RzDBLabel7")->text(), QStringLiteral("Hello!"));

        // A mouse click on a row moves both the English label and the strip to that row's line.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, lines->cellRect(2, 1).center());
        QVERIFY(strip().contains(QStringLiteral("ma"))); // nǐ hǎo ma ？
        QCOMPARE(control<QLabel>("RzDBLabel7")->text(), QStringLiteral("How are you?"));

        // Each page keeps its own current row: page 2 shows its word, and going back to page 0
        // brings back the clicked line on the lesson panel.
        pages()->setCurrentIndex(2);
        QWidget* on = nullptr;
        QCOMPARE(strip(&on), (QStringList{QStringLiteral("nǐ"), QStringLiteral("hǎo")}));
        QCOMPARE(on, control<QWidget>("rzpnlSearchResultWords"));
        pages()->setCurrentIndex(0);
        // The lesson page's current row, the second.
        QVERIFY(strip(&on).contains(QStringLiteral("ma")));
        QCOMPARE(on, control<QWidget>("pnlSearchResultKestro"));
    }

    void keyboardMovesTheEnglishButNotTheStrip()
    {
        search(QStringLiteral("hao3"), "rzrbPinYin");
        const QStringList first = strip();
        auto* lines = control<ListGrid>("rzdbgdSearchResultVelmora");
        lines->setFocus();
        // Down moves the current record to 2 and the English follows, but the strip stays on the
        // row it showed before; only a click moves it.
        QTest::keyClick(lines, Qt::Key_Down);
        QCOMPARE(lines->currentRecord(), 2);
        QCOMPARE(control<QLabel>("RzDBLabel7")->text(), QStringLiteral("How are you?"));
        QCOMPARE(strip(), first);
    }

    void anyToneFindsSyllablesWrittenTogether()
    {
        // Toneless syllables typed without spaces still find the slang phrase when any tone is
        // checked. The phrase page becomes current with both its play buttons shown.
        search(QStringLiteral("mamahuhu"), "rzrbPinYin", true);
        QCOMPARE(pages()->currentIndex(), 1);
        QCOMPARE(control<QLabel>("RzDBLabel10")->text(), QStringLiteral("so-so"));
        QVERIFY(control<QToolButton>("sbSearchResultSlang")->isVisible());
        QVERIFY(control<QToolButton>("sbSearchResultSlangExample")->isVisible());
    }

    void playButtonsPlayTheHit()
    {
        using AudioFixtures::writeTone;
        const QString folder = m_course->folder();
        // Recordings are written into the course folder so the play buttons have files to play:
        // the lesson recording and the two files of the phrase with SNO 12.
        QDir().mkpath(folder + QStringLiteral("Lessons/Lesson1"));
        QDir().mkpath(folder + QStringLiteral("Slang"));
        QVERIFY(writeTone(folder + QStringLiteral("Lessons/Lesson1/Lesson1.mp3"), 3600, 22050,
                          AudioFixtures::Kind::Mp3));
        QVERIFY(writeTone(folder + QStringLiteral("Slang/12.mp3"), 300, 22050,
                          AudioFixtures::Kind::Mp3));
        QVERIFY(writeTone(folder + QStringLiteral("Slang/12-1.mp3"), 300, 22050,
                          AudioFixtures::Kind::Mp3));
        MediaPlayer& mp = m_main->session().MP();

        // The second line of lesson 1 lies from 1200 to 2100 ms in its recording.
        search(QStringLiteral("How are you"));
        control<QToolButton>("sbPlaySearchResultVMR")->click();
        QVERIFY(mp.FileName().endsWith(QStringLiteral("Lessons/Lesson1/Lesson1.mp3")));
        // Playback of a line stops at the line's end: the position reaches 2100 ms, the player
        // stops, and the position is still 2100 afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(mp.Position(), qint64(2100), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(mp.Mode(), MediaPlayer::PlayerMode::Stopped, 3000);
        QCOMPARE(mp.Position(), qint64(2100));

        search(QStringLiteral("so-so")); // phrase 1, SNO 12
        control<QToolButton>("sbSearchResultSlang")->click();
        // The phrase file is named by its SNO, and the example file adds "-1" to that name.
        QVERIFY(mp.FileName().endsWith(QStringLiteral("Slang/12.mp3")));
        control<QToolButton>("sbSearchResultSlangExample")->click();
        QVERIFY(mp.FileName().endsWith(QStringLiteral("Slang/12-1.mp3")));

        // Phrase 2 has a blank SNO and no recording "Slang/2.mp3": nothing plays.
        search(QStringLiteral("trip"));
        // With no file for phrase 2, the click leaves the player on the last file it played and
        // raises no message box.
        control<QToolButton>("sbSearchResultSlang")->click();
        QVERIFY(mp.FileName().endsWith(QStringLiteral("Slang/12-1.mp3")));
        QVERIFY(m_dialogs->boxes.isEmpty());
    }

    void widerWindowWiderChineseColumns()
    {
        search(QStringLiteral("hao3"), "rzrbPinYin");
        m_main->resize(1200, 800);
        auto* lines = control<ListGrid>("rzdbgdSearchResultVelmora");
        // Column widths follow the grid's width only after the resize is laid out, hence the
        // waiting compare. The lesson grid gives 40% to column 1 and the rest, less 70, to column
        // 2: a 1000-pixel grid gets 400 and 530.
        QTRY_COMPARE(lines->columnWidth(1), int(std::nearbyint(lines->width() * 0.4)));
        QCOMPARE(lines->columnWidth(2), lines->width() - lines->columnWidth(1) - 70);
        pages()->setCurrentIndex(2);
        auto* words = control<ListGrid>("rzdbgdSearchVocabulary");
        // The vocabulary grid gives 30% to column 1, and column 3 gets the width less twice that
        // and less 70: 1000 pixels give 300 and 330.
        QTRY_COMPARE(words->columnWidth(1), int(std::nearbyint(words->width() * 0.3)));
        QCOMPARE(words->columnWidth(3), words->width() - 2 * words->columnWidth(1) - 70);
    }
};

QTEST_MAIN(TestSearchPanel)
#include "tst_searchpanel.moc"
