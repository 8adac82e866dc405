/*
 * Checks the main window's syllable strip: the labels ShowSyllableStrip builds from a Pinyin text
 * and its characters, where they sit, how they look and when they go. Each test gets a fresh
 * fixture course, dialog recorder and window from init, plus a plain widget parented to the window
 * as a panel of another feature. Cleanup drops the window first. The strip is read back through
 * the window's Syllables object list, so it shows whatever the last call left, on whichever panel
 * holds it.
 */
#include "app/CourseSession.h"
#include "app/Fonts.h"
#include "app/ZoMain.h"
#include "exercises/WordExercise.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "phrasebook/SyllableStrip.h"
#include "RecordingDialogs.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// The window's one syllable strip: labels of Pinyin over characters on
// whichever panel it was last shown.
class TestSyllableStrip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    template <typename T> T* control(const char* name) const
    {
        return findControl<T>(m_main.get(), name);
    }
    QWidget* m_other = nullptr; // a panel of another feature

    // Takes a fresh, typed snapshot of the Syllables list on each call. The static_cast counts on
    // every entry being a SyllableLabel. A snapshot taken before another ShowSyllableStrip call
    // can hold labels that are deleted later.
    QList<SyllableLabel*> strip() const
    {
        QList<SyllableLabel*> out;
        for (QObject* o : m_main->objects(AppFrame::ObjectList::Syllables))
            out.append(static_cast<SyllableLabel*>(o));
        return out;
    }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // The course is written to disk before the window is built, because the window is opened
        // on its folder.
        m_course->write();
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
        m_main->session().random().startFrom(5);
        m_main->show();
        // Waits until the window is on screen, so positions and childAt answer for a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Parented to the window, so m_main.reset() in cleanup deletes it. The pointer then
        // dangles until the next init sets it again.
        m_other = new QWidget(m_main.get());
        m_other->setGeometry(0, 0, 600, 200);
        m_other->show();
    }

    void cleanup()
    {
        // The window goes first, before the recorder and the course folder it was built over.
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    void eachSyllableStandsOverItsCharacters()
    {
        // Gives the panel blue text, so the labels can be seen to take the colour of their panel.
        setTextColor(m_other, Qt::blue);
        // A child already covering the top left of the panel, which the labels must come in front
        // of.
        auto* cover = new QWidget(m_other);
        cover->setGeometry(0, 0, 300, 100);
        cover->show();
        // Font size 0, the flag false (background filled), top 8 and left 32. "Nǐ hǎo ," with
        // "你好，" makes three labels. Each caption has the Pinyin in lower case with the character
        // under it. Each hint keeps the text's case. The comma gets a blank Pinyin line.
        m_main->ShowSyllableStrip(m_other, QStringLiteral("Nǐ hǎo ,"), 0, false, 8, 32,
                                  QStringLiteral("你好，"));
        const QList<SyllableLabel*> labels = strip();
        QCOMPARE(labels.size(), 3);
        const QStringList captions = {QStringLiteral("nǐ\n\r你"), QStringLiteral("hǎo\n\r好"),
                                      QStringLiteral("\n\r，")};
        const QStringList hints = {QStringLiteral("Nǐ"), QStringLiteral("hǎo"),
                                   QStringLiteral(",")};
        // Labels run left to right from 32 with a 5 pixel gap: a first label 40 wide puts the
        // second at 77.
        int x = 32;
        for (int i = 0; i < 3; ++i) {
            SyllableLabel* label = labels[i];
            QCOMPARE(label->caption(), captions[i]);
            QCOMPARE(label->hint(), hints[i]);
            QCOMPARE(label->parentWidget(), m_other);
            QCOMPARE(label->pos(), QPoint(x, 8));
            QCOMPARE(label->font().pointSize(), 12); // the lesson font size for 0
            QVERIFY(label->autoFillBackground());
            QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
            // In front of what the panel held before.
            QCOMPARE(m_other->childAt(label->geometry().center()), label);
            x += label->width() + 5;
        }

        // Red under the pointer, black after it.
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(labels[1], &enter);
        QCOMPARE(labels[1]->palette().color(QPalette::WindowText), QColor(Qt::red));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(labels[1], &leave);
        // Leaving gives black, not the panel's blue that the label started with.
        QCOMPARE(labels[1]->palette().color(QPalette::WindowText), QColor(Qt::black));
    }

    void aStripOnTheExercisePageGoesWhenAnotherIsShown()
    {
        // Opening the Basics catalogue shows a words exercise whose strip sits on pnlExercise2.
        m_main->ShowCatalog(QStringLiteral("Basics"));
        LessonPanel* lessons = m_main->lessonPanel();
        // A QPointer turns null when its label is deleted, so the old labels can still be checked
        // after they go.
        QList<QPointer<SyllableLabel>> onPage;
        for (SyllableLabel* label : strip()) {
            QCOMPARE(label->parentWidget(), control<QWidget>("pnlExercise2"));
            onPage.append(label);
        }
        QVERIFY(!onPage.isEmpty());

        m_main->ShowSyllableStrip(m_other, QStringLiteral("mǎ mǎ hū hū"), 0, false, 8, 32,
                                  QStringLiteral("马马虎虎"));
        // Right after the call, each old label is either gone or at least hidden.
        for (const QPointer<SyllableLabel>& label : onPage)
            QVERIFY(!label || label->isHidden());
        // Deletion may complete only once events run, so QTRY waits for each pointer to clear.
        for (const QPointer<SyllableLabel>& label : onPage)
            QTRY_VERIFY(label.isNull());
        QCOMPARE(strip().size(), 4);
        QVERIFY(control<QWidget>("pnlExercise2")->findChildren<SyllableLabel*>().isEmpty());

        // A new words exercise takes the strip back.
        const QPointer<SyllableLabel> elsewhere = strip().front();
        // The next word shows a new exercise strip, which must delete the strip on the other
        // panel.
        lessons->wordExercise()->btnNext->click();
        QTRY_VERIFY(elsewhere.isNull());
        QVERIFY(!strip().isEmpty());
        for (SyllableLabel* label : strip())
            QCOMPARE(label->parentWidget(), control<QWidget>("pnlExercise2"));
    }

    void aBlankTextRemovesTheStripAndMakesNone()
    {
        m_main->ShowSyllableStrip(m_other, QStringLiteral("nǐ hǎo"), 18, true, 8, 32,
                                  QStringLiteral("你好"));
        const QPointer<SyllableLabel> old = strip().front();
        // With the flag true, the labels do not fill their background, and font size 18 is used as
        // given.
        QVERIFY(!old->autoFillBackground());
        QCOMPARE(old->font().pointSize(), 18);
        // Whitespace-only text and no characters.
        m_main->ShowSyllableStrip(m_other, QStringLiteral("   "), 0, false, 8, 32, QString());
        QVERIFY(strip().isEmpty());
        QTRY_VERIFY(old.isNull());
    }

    void aNarrowPanelTakesFurtherRowsWithoutOverlap()
    {
        // At 100 pixels wide, eight labels starting at 32 cannot fit in one row.
        m_other->resize(100, 400);
        m_main->ShowSyllableStrip(m_other, QStringLiteral("yī èr sān sì wǔ liù qī bā"), 0, false, 8,
                                  32, QStringLiteral("一二三四五六七八"));
        const QList<SyllableLabel*> labels = strip();
        QCOMPARE(labels.size(), 8);
        QSet<int> rows;
        for (int i = 0; i < labels.size(); ++i) {
            QVERIFY(labels[i]->x() >= 32);
            // Each label either starts a row at 32 or ends left of the panel's right edge at 100.
            QVERIFY(labels[i]->x() == 32 || labels[i]->geometry().right() < 100);
            rows.insert(labels[i]->y());
            for (int j = 0; j < i; ++j)
                QVERIFY(!labels[i]->geometry().intersects(labels[j]->geometry()));
        }
        QVERIFY(rows.size() >= 3);
        // The second row starts 5 pixels below the first row's labels, the same gap as between
        // columns.
        QVERIFY(rows.contains(8 + labels[0]->height() + 5));
    }
};

// Builds main, which runs every private slot as a test, with init before it and cleanup after it.
QTEST_MAIN(TestSyllableStrip)
#include "tst_syllablestrip.moc"
