/*
 * Tests the lesson panel of the main window. prepare() adds a one-line third lesson "Family", a
 * background picture file and two more language points for lesson 1 to the fixture course before
 * the window is built. Tests open the Basics catalog with ShowCatalog, then click number labels,
 * page labels, check boxes and line buttons. Results are read from TLessons, from the line
 * widgets' measured rectangles, from the language-point cards on the main window's object list,
 * and from named child controls. RecordingDialogs records message boxes, so a failing load can be
 * checked without a modal dialog. Cleanup destroys the window before the dialog recorder and the
 * course folder.
 */
#include "app/CourseSession.h"
#include "app/Progress.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LanguagePoint.h"
#include "lessons/LessonPanel.h"
#include "lessons/LessonSettings.h"
#include "lessons/LineDefs.h"
#include "RecordingDialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QToolButton>

namespace {

// A course whose "Basics" catalog has three lessons; lesson 1 has a picture.
void prepare(FixtureCourse& course)
{
    // One line of six tokens ending in 。, so lesson 3 shows LineCount 1.
    CourseLesson third;
    third.key = 3;
    third.folder = 3;
    third.catalog = QStringLiteral("Basics");
    third.title = QStringLiteral("Family");
    third.lines = {{QStringLiteral("A"), QStringLiteral("我_家_有_一点儿_茶_。"),
                    QStringLiteral("wǒ jiā yǒu yī diǎnr2 chá 。"),
                    QStringLiteral("We have a little tea."), 0, 1000}};
    course.course.lessons.append(third);
    // The course stores a backslash path, but the file is saved below with a forward slash; the
    // first test shows the picture is still found and shown.
    course.course.lessons[0].background = QStringLiteral("Images\\Lesson1.jpg");
    // Together with the fixture's own point, lesson 1 has three points. Titles are shown with
    // capitals lowered, so this one appears as "questions with ma 吗".
    course.course.lessons[0].points.append(
        {QStringLiteral("Questions with MA 吗"), QStringLiteral("吗 ends a yes/no question.")});
    course.course.lessons[0].points.append(
        {QStringLiteral("Third"), QStringLiteral("A third point.")});
    course.write();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(QColor(200, 220, 240));
    QDir().mkpath(course.folder() + QStringLiteral("Images"));
    QVERIFY(picture.save(course.folder() + QStringLiteral("Images/Lesson1.jpg"), "JPG"));
}

} // namespace

class TestLessonPanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    LessonPanel* panel() const { return m_main->lessonPanel(); }
    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }
    TLessons* lessons() const { return m_main->lessons(); }
    // A reference to the main window's list itself, so a size read after a reload sees the rebuilt
    // cards.
    QList<QObject*>& frames() const
    {
        return m_main->objects(AppFrame::ObjectList::LanguagePoints);
    }

private slots:
    // Opens no catalog; each test opens its own, and one recreates the window first.
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        prepare(*m_course);
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // Labels 1, 2 and 3 sit at x 20, 40 and 60 and y 64, each 15 wide. Hints are "Lesson n", two
    // spaces and the title.
    void openingACatalogNumbersItsLessonsAndOpensTheFirst()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        const QList<LessonNumberLabel*> labels = panel()->numberLabels();
        QCOMPARE(labels.size(), 3);
        const QStringList titles = {"Greetings", "Numbers", "Family"};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(labels[i]->text(), QString::number(i + 1));
            QCOMPARE(labels[i]->x(), 20 + 20 * i);
            QCOMPARE(labels[i]->y(), 64);
            QCOMPARE(labels[i]->width(), 15);
            QCOMPARE(labels[i]->hint(), QStringLiteral("Lesson %1  ").arg(i + 1) + titles[i]);
            QCOMPARE(labels[i]->tag(), i + 1);
        }
        // The current lesson's number is red and not underlined; the others are black and
        // underlined.
        QCOMPARE(panel()->currentLabel(), labels[0]);
        QCOMPARE(labels[0]->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!labels[0]->font().underline());
        QCOMPARE(labels[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
        QVERIFY(labels[1]->font().underline());
        QCOMPARE(control<QLabel>("lblCatalog")->text(), QStringLiteral("Basics"));
        QCOMPARE(control<QLabel>("lblLessonTitle")->text(), QStringLiteral("Lesson 1  Greetings"));
        QCOMPARE(lessons()->LineCount(), 3);
        QCOMPARE(lessons()->AudioFile(), QStringLiteral("Lessons\\Lesson1\\Lesson1.mp3"));
        QCOMPARE(lessons()->LessonID(), 1);
        // The progress window shown while a lesson loads is hidden again once loading is done.
        QVERIFY(!m_main->frmProcess()->isVisible());

        // The background picture shows on both exercise panels.
        QVERIFY(!control<QLabel>("Image2")->isHidden());
        QVERIFY(!control<QLabel>("imgExerciseBG")->isHidden());

        // Clicking another number loads that lesson (one line, id 3), hides the picture it lacks
        // and turns label 1 black again.
        QTest::mouseClick(labels[2], Qt::LeftButton);
        QCOMPARE(panel()->currentLabel(), labels[2]);
        QCOMPARE(lessons()->LineCount(), 1);
        QCOMPARE(lessons()->LessonID(), 3);
        QVERIFY(control<QLabel>("Image2")->isHidden()); // lesson 3 has no picture
        QCOMPARE(labels[0]->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    // The fixture has no recordings: Listen and Play All say why nothing
    // plays, once per lesson.
    void aLessonWithoutRecordingSaysSoOnce()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        auto* status = control<QStatusBar>("StatusBar1");
        QSignalSpy said(status, &QStatusBar::messageChanged);
        lessons()->Lines(0)->btnListen->click();
        QCOMPARE(status->currentMessage(), QStringLiteral("This lesson has no recording."));
        control<QToolButton>("sbPlayAll")->click();
        lessons()->Lines(1)->btnListen->click();
        // Play All and a second line's Listen on the same lesson add no further message.
        QCOMPARE(said.count(), 1);
        QVERIFY(control<QToolButton>("sbPause")->isHidden()); // Play All did not start

        // After the message is cleared, opening another lesson lets the same message show again:
        // once per lesson, not once per session.
        status->clearMessage();
        QTest::mouseClick(panel()->numberLabels()[1], Qt::LeftButton);
        lessons()->Lines(0)->btnListen->click();
        QCOMPARE(status->currentMessage(), QStringLiteral("This lesson has no recording."));
    }

    // At the window's starting size the text page fits across without a
    // horizontal scroll bar.
    void theTextPageFitsTheStartingWindow()
    {
        // Short enough that the page scrolls down, as a full lesson does.
        m_main->resize(1014, 420);
        m_main->ShowCatalog(QStringLiteral("Basics"));
        auto* box = control<QScrollArea>("ScrollBox1");
        // QTRY waits for the layout that follows resizing to show the vertical scroll bar.
        QTRY_VERIFY(box->verticalScrollBar()->isVisible());
        QCOMPARE(box->horizontalScrollBar()->maximum(), 0);
        // A narrower window scrolls across to the page's shadow.
        m_main->resize(900, 420);
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // The page is 820 wide, with 10 to its left and the 3-pixel shadow offset (see shpBG
        // below) to its right: 833.
        QCOMPARE(box->widget()->width(), 10 + 820 + 3);
    }

    // A long explanation makes its card taller instead of scrolling inside
    // it; a title's descenders are not clipped.
    void languagePointCardsFitTheirText()
    {
        // A card on its own parent page; no main window is involved.
        QWidget page;
        page.resize(820, 800);
        TfrmLP card(&page);
        card.Label2->setText(QStringLiteral("yes-or-no questions with 吗"));
        QString text;
        for (int i = 0; i < 12; ++i)
            text += QStringLiteral("Put 吗 (ma) at the end of a statement and it becomes a question. ");
        card.Memo1->setPlainText(text);
        // fitTo returns the height and also resizes the card to it.
        const int height = card.fitTo(820);
        QVERIFY(height > TfrmLP::FrameHeight);
        QCOMPARE(card.height(), height);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // No inner scrolling: the memo is tall enough for all twelve sentences.
        QTRY_COMPARE(card.Memo1->verticalScrollBar()->maximum(), 0);
        const QRect text0 = card.Memo1->geometry();
        QVERIFY(card.RzPanel1->geometry().bottom() <= card.height());
        QVERIFY(text0.bottom() < card.RzPanel1->height());
        QVERIFY(card.Label2->height() >= card.Label2->fontMetrics().height());

        card.Memo1->setPlainText(QStringLiteral("Short."));
        // A short text gives FrameHeight, the smallest height a card takes.
        QCOMPARE(card.fitTo(820), TfrmLP::FrameHeight);
    }

    void clickingTheCurrentLessonReloadsIt()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        TLine* before = lessons()->Lines(0);
        QVERIFY(before);
        QPointer<TLine> watch(before);
        panel()->numberLabels()[0]->click();
        // The old line is hidden at once but deleted later; QTRY waits for the QPointer to turn
        // null.
        QVERIFY(watch->isHidden());
        QTRY_VERIFY(watch.isNull()); // the old lines are gone
        QCOMPARE(lessons()->LineCount(), 3);
        // Still three cards after the reload, so cards are rebuilt, not added again.
        QCOMPARE(frames().size(), 3);
    }

    void aCatalogWithoutLessons()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // "Empty" has no lessons; opening it after Basics must clear what Basics showed.
        m_main->ShowCatalog(QStringLiteral("Empty"));
        QCOMPARE(control<QLabel>("lblCatalog")->text(), QStringLiteral("Empty"));
        QVERIFY(control<QLabel>("lblLessonTitle")->text().isEmpty());
        QVERIFY(panel()->numberLabels().isEmpty());
        QCOMPARE(lessons()->LineCount(), 0);
        QVERIFY(frames().isEmpty());
        // With no lesson, the Exercise page label shows neither page.
        control<PageLabel>("rzlblExercise")->click();
        QVERIFY(control<QWidget>("pnlExercise")->isHidden());
        QVERIFY(control<QWidget>("pnlLessons")->isHidden());
    }

    void pageLabelsSwitchPagesAndLooks()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // The current page's label has no ">>" and an arrow cursor; the others carry ">>" and a
        // pointing hand.
        QCOMPARE(control<PageLabel>("rzlblText")->text(), QStringLiteral("Text"));
        QCOMPARE(control<PageLabel>("rzlblLanguagePoints")->text(),
                 QStringLiteral(">>Language Points"));
        QCOMPARE(control<PageLabel>("rzlblExercise")->text(), QStringLiteral(">>Exercise"));
        QCOMPARE(control<PageLabel>("rzlblText")->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(control<PageLabel>("rzlblExercise")->cursor().shape(), Qt::PointingHandCursor);

        QTest::mouseClick(control<PageLabel>("rzlblLanguagePoints"), Qt::LeftButton);
        QCOMPARE(control<PageLabel>("rzlblText")->text(), QStringLiteral(">>Text"));
        QCOMPARE(control<PageLabel>("rzlblLanguagePoints")->text(),
                 QStringLiteral("Language Points"));
        QVERIFY(!control<QWidget>("pnlLanguagePoints")->isHidden());
        QVERIFY(control<QWidget>("pnlLessons")->isHidden());
        QVERIFY(control<QFrame>("shpBG")->isHidden());
        // The language-point page takes the text page's place, and the shadow frame is hidden with
        // it.
        QCOMPARE(control<QWidget>("pnlLanguagePoints")->pos(),
                 control<QWidget>("pnlLessons")->pos());

        // Three points: cards 1, 2, 3 downwards, titles' A-Z lowered, page 114 × 3 + 20.
        QCOMPARE(frames().size(), 3);
        for (int i = 0; i < 3; ++i) {
            auto* card = static_cast<TfrmLP*>(frames()[i]);
            QCOMPARE(card->objectName(), QStringLiteral("Frame%1").arg(i));
            QCOMPARE(card->Label1->text(), QString::number(i + 1));
            // Cards are 114 high and stacked at 0, 114 and 228.
            QCOMPARE(card->y(), 114 * i);
            QVERIFY(card->Memo1->isReadOnly());
        }
        QCOMPARE(static_cast<TfrmLP*>(frames()[0])->Label2->text(),
                 QStringLiteral("use of ni hao"));
        QCOMPARE(static_cast<TfrmLP*>(frames()[1])->Label2->text(),
                 QStringLiteral("questions with ma 吗"));
        // 114 × 3 + 20 = 362.
        QCOMPARE(control<QWidget>("pnlLanguagePoints")->height(), 362);

        QTest::mouseClick(control<PageLabel>("rzlblExercise"), Qt::LeftButton);
        QVERIFY(!control<QWidget>("pnlExercise")->isHidden());
        QVERIFY(control<QWidget>("pnlLanguagePoints")->isHidden());
        QTest::mouseClick(control<PageLabel>("rzlblText"), Qt::LeftButton);
        QVERIFY(!control<QWidget>("pnlLessons")->isHidden());
        QVERIFY(!control<QFrame>("shpBG")->isHidden());
        // The shadow frame is the text page's rectangle moved 3 right and 3 down.
        QCOMPARE(control<QFrame>("shpBG")->geometry(),
                 control<QWidget>("pnlLessons")->geometry().translated(3, 3));
    }

    void pinyinCheckBoxTwiceRestoresTheRows()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // Counts the Pinyin cells shown over all lines of the lesson.
        const auto visibleSpell = [this] {
            int n = 0;
            for (int i = 0; i < lessons()->LineCount(); ++i) {
                const TLine* line = lessons()->Lines(i);
                for (int k = 0; k < line->SpellCount(); ++k)
                    n += line->isSpellShown(k) ? 1 : 0;
            }
            return n;
        };
        const int shown = visibleSpell();
        QVERIFY(shown > 0);
        QTest::mouseClick(control<QCheckBox>("chbPinyin"), Qt::LeftButton);
        QVERIFY(!control<QCheckBox>("chbPinyin")->isChecked());
        QCOMPARE(visibleSpell(), 0);
        QTest::mouseClick(control<QCheckBox>("chbPinyin"), Qt::LeftButton);
        QVERIFY(control<QCheckBox>("chbPinyin")->isChecked());
        QCOMPARE(visibleSpell(), shown);
        // Punctuation Pinyin stayed hidden throughout.
        TLine* line = lessons()->Lines(0);
        const int last = line->SpellCount() - 1;
        // The last column is the punctuation mark, whose Pinyin cell has the hint "Pinyin"; it
        // stays hidden while the box is checked.
        QCOMPARE(line->spellHint(last), QStringLiteral("Pinyin"));
        QVERIFY(!line->isSpellShown(last));

        QTest::mouseClick(control<QCheckBox>("chbEnglish"), Qt::LeftButton);
        QVERIFY(!line->isEnglishShown());
        // Opening a lesson checks both boxes again and shows both rows.
        panel()->numberLabels()[0]->click();
        QVERIFY(control<QCheckBox>("chbEnglish")->isChecked());
        QVERIFY(lessons()->Lines(0)->isEnglishShown());
    }

    void linesAreLaidOutOnMeasuredText()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        const TLessons* model = lessons();
        const LessonSettings& settings = model->settings();
        int previousBottom = -1;
        for (int i = 0; i < model->LineCount(); ++i) {
            const TLine* line = model->Lines(i);
            // The first line starts at StartTop; each later one starts ParaSpace below the
            // previous line's Bottom.
            QCOMPARE(line->Top(),
                     previousBottom < 0 ? settings.StartTop : previousBottom + settings.ParaSpace);
            QVERIFY(line->SpellCount() > 0);
            for (int k = 0; k < line->SpellCount(); ++k) {
                const QRect s = line->spellRect(k);
                const QRect c = line->chineseRect(k);
                // A Pinyin cell and its Chinese cell share a centre, within one pixel.
                QVERIFY(qAbs((s.left() + s.width() / 2.0) - (c.left() + c.width() / 2.0)) <= 1.0);
                QCOMPARE(s.top(), line->Top());
                // The Chinese row starts the Pinyin cell's height plus LineSpace below the line's
                // top.
                QCOMPARE(c.top(), line->Top() + s.height() + settings.LineSpace);
                // Each column starts at or right of the previous column's right edge, so columns
                // never overlap.
                if (k > 0)
                    QVERIFY(qMin(s.left(), c.left()) >=
                            qMax(line->spellRect(k - 1).right(), line->chineseRect(k - 1).right()));
            }
            const QRect lastC = line->chineseRect(line->SpellCount() - 1);
            // Listen sits WordSpace right of the last Chinese column. Its 19-pixel height ends 3
            // below the text: for a column from 100 to 123, bottom()+1 is 124, so the button's top
            // is 108.
            QCOMPARE(line->btnListen->geometry().topLeft(),
                     QPoint(lastC.left() + lastC.width() + settings.WordSpace,
                            lastC.bottom() + 1 - 19 + 3));
            // Record is 73 right of Listen, and Compare 18 right of Record.
            QCOMPARE(line->btnRecord->geometry().x(), line->btnListen->geometry().x() + 73);
            QCOMPARE(line->btnListen->geometry().size(), QSize(18, 19));
            QCOMPARE(line->englishRect().topLeft(),
                     QPoint(settings.StartLeft, lastC.top() + lastC.height() + settings.LineSpace));
            // Each rule lies between its row and the next.
            QVERIFY(line->spellRect(0).bottom() < line->ruleRect(0).top());
            QVERIFY(line->ruleRect(0).top() < line->chineseRect(0).top());
            QVERIFY(line->chineseRect(0).bottom() < line->ruleRect(1).top());
            QVERIFY(line->ruleRect(1).top() < line->englishRect().top());
            QVERIFY(line->englishRect().bottom() < line->ruleRect(2).top());
            // The line's widget holds everything it paints.
            QVERIFY(line->geometry().contains(line->ruleRect(2)));
            QVERIFY(line->geometry().contains(line->btnRecord->geometry()));
            // Compare's place is kept after Record even before it shows.
            QCOMPARE(line->btnCompare->geometry(), line->btnRecord->geometry().translated(18, 0));
            QVERIFY(line->geometry().contains(line->btnCompare->geometry()));
            previousBottom = line->Bottom();
        }
        const TLine* last = model->Lines(model->LineCount() - 1);
        // The page is the last line's Bottom minus 2, plus 50 high.
        QCOMPARE(control<QWidget>("pnlLessons")->height(), last->Bottom() - 2 + 50);
        QVERIFY(control<QWidget>("pnlLessons")->width() >= 820);
        // "我很好，谢谢。": the two-character word 谢谢 has two columns; the
        // last token 。 does not sound.
        const TLine* third = model->Lines(2);
        QCOMPARE(third->SpellText(4), QStringLiteral("xiè"));
        QCOMPARE(third->SpellText(99), QString());
        QCOMPARE(model->Lines(-1), nullptr);
        QCOMPARE(model->Lines(model->LineCount()), nullptr);
    }

    void hoverTurnsASyllableRed()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        TLine* line = lessons()->Lines(1);
        // The rectangles share Top()'s origin, so subtracting (0, Top) gives a point inside the
        // line widget.
        const QPoint top(0, line->Top());
        QTest::mouseMove(line, line->spellRect(0).center() - top);
        QCOMPARE(line->spellColor(0), QColor(Qt::red));
        QCOMPARE(line->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(line, line->englishRect().center() - top);
        QCOMPARE(line->spellColor(0), QColor(Qt::black));
        QCOMPARE(line->cursor().shape(), Qt::ArrowCursor);
        // The last column (the full stop) neither turns red nor sounds.
        TLine* third = lessons()->Lines(2);
        const int last = third->SpellCount() - 1;
        // hoverSpell on the punctuation column changes neither colour nor cursor.
        third->hoverSpell(last);
        QCOMPARE(third->spellColor(last), QColor(Qt::black));
        QCOMPARE(third->cursor().shape(), Qt::ArrowCursor);
    }

    // Highlights and hovers return to the colours the settings give.
    void configuredColoursComeBack()
    {
        // Config.ini is read when the window is built, so the old window is dropped before the
        // file is written.
        m_main.reset();
        // Colours are read with blue in the high byte: $800000 becomes navy (0, 0, 128), as the
        // comparisons below expect.
        m_course->addFile(QStringLiteral("Config.ini"), "[Tolvane]\nFontColor=$800000\n"
                                                        "SpellFontColor=$008000\n"
                                                        "EnglishFontColor=$808080\n");
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        m_main->ShowCatalog(QStringLiteral("Basics"));
        TLine* line = lessons()->Lines(1);
        const QColor navy(0, 0, 128);
        const QColor green(0, 128, 0);
        const QColor grey(128, 128, 128);
        QCOMPARE(line->chineseColor(), navy);
        line->Highlight(true, true, true);
        QCOMPARE(line->englishColor(), QColor(Qt::red));
        // Turning the highlight off returns each row to its configured colour, not to a built-in
        // default.
        line->Highlight(false, false, false);
        QCOMPARE(line->chineseColor(), navy);
        QCOMPARE(line->spellColor(0), green);
        QCOMPARE(line->englishColor(), grey);
        line->hoverSpell(0);
        QCOMPARE(line->spellColor(0), QColor(Qt::red));
        // -1 clears the hover, and the syllable goes back to the configured green.
        line->hoverSpell(-1);
        QCOMPARE(line->spellColor(0), green);
    }

    void aFailingLessonLoadStillHidesTheProgressWindow()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // Dropping Contents makes the next lesson load fail.
        m_main->session().Conn().execScript(QStringLiteral("DROP TABLE Contents"));
        panel()->numberLabels()[1]->click();
        // The failure is reported in one message box naming the table. The progress window is
        // still hidden, and the text page stays visible.
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QVERIFY(m_dialogs->boxes[0].text.contains(QStringLiteral("Contents")));
        QVERIFY(!m_main->frmProcess()->isVisible());
        QVERIFY(!control<QWidget>("pnlLessons")->isHidden());
    }

    void clickingASyllableSoundsIt()
    {
        QDir().mkpath(m_course->folder() + QStringLiteral("Sound"));
        // The click on the syllable wǒ below is expected to play this file, Sound/Wo3.mp3.
        QVERIFY(AudioFixtures::writeTone(m_course->folder() + QStringLiteral("Sound/Wo3.mp3"), 300,
                                         22050, AudioFixtures::Kind::Mp3));
        m_main->ShowCatalog(QStringLiteral("Basics"));
        TLine* line = lessons()->Lines(2);
        QCOMPARE(line->SpellText(0), QStringLiteral("wǒ"));
        QTest::mouseClick(line, Qt::LeftButton, {},
                          line->spellRect(0).center() - QPoint(0, line->Top()));
        QVERIFY(m_main->session().MP().FileName().endsWith(QStringLiteral("Sound/Wo3.mp3")));
        // No message box: the sound file was found and loaded.
        QVERIFY(m_dialogs->boxes.isEmpty());
    }
};

// QTEST_MAIN builds the application and runs each private slot as a test, with init before and
// cleanup after each.
QTEST_MAIN(TestLessonPanel)
#include "tst_lessonpanel.moc"
