/*
 * Tests the exercise feedback box (TfrmMsgBox) in two ways: its fixed layout before it is first
 * shown, and how ShowExerciseResult arranges it for a right or a wrong answer. The outcome tests
 * run the box through RecordingDialogs, whose answerDialog hook shows the box, notes what it shows
 * and presses a button. The box's result comes back as the Reply from ShowExerciseResult. One box
 * is reused across outcomes, so each call has to set every part again rather than build on the
 * last one. The program path points at an empty temporary folder, so no feedback sound file can be
 * found.
 */
#include "app/AppPath.h"
#include "audio/FeedbackSound.h"
#include "FeedbackAnswers.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using Reply = AppFrame::ExerciseReply;

// The exercise feedback box: its layout, and how each outcome arranges it.
class TestMsgBox : public QObject
{
    Q_OBJECT

private:
    // A program folder without Right.wav and Wrong.wav.
    QTemporaryDir m_folder;

private slots:
    // This runs before any test builds a box, so every lookup of Right.wav or Wrong.wav looks in
    // the empty temporary folder.
    void initTestCase() { setAppPath(m_folder.path()); }

    // Each row gives a child's object name, its geometry in the unshown box, and its caption.
    // Captions are compared only for push buttons, so the empty captions of the label and the
    // pictures are never checked.
    void theBoxBeforeItIsFirstShown_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<QString>("caption");
        QTest::newRow("message") << "Label1" << QRect(48, 16, 337, 33) << "";
        QTest::newRow("thumb up") << "Image1" << QRect(8, 16, 32, 32) << "";
        QTest::newRow("thumb down") << "Image2" << QRect(8, 16, 32, 32) << "";
        QTest::newRow("yes") << "btnYes" << QRect(107, 64, 75, 22) << "&Yes";
        QTest::newRow("no") << "btnNo" << QRect(211, 64, 75, 22) << "&No";
        QTest::newRow("ok") << "btnOK" << QRect(160, 64, 75, 22) << "OK";
    }

    void theBoxBeforeItIsFirstShown()
    {
        QFETCH(QString, name);
        QWidget host;
        TfrmMsgBox box(&host);
        QCOMPARE(box.windowTitle(), QStringLiteral("Congratulations"));
        QCOMPARE(box.size(), QSize(393, 96));
        // The title bar must offer no close button.
        QVERIFY(!(box.windowFlags() & Qt::WindowCloseButtonHint));
        auto* control = box.findChild<QWidget*>(name);
        QVERIFY(control);
        QTEST(control->geometry(), "geometry");
        // qobject_cast gives null for the label and the pictures, so only the three buttons reach
        // the caption check.
        if (auto* button = qobject_cast<QPushButton*>(control))
            QTEST(button->text(), "caption");
        // Both thumbs start hidden; only an outcome reveals one of them.
        QVERIFY(box.Image1->isHidden() && box.Image2->isHidden());
        QVERIFY(box.Label1->wordWrap());
    }

    // thumbPicture(true) gives the thumb up and false the thumb down; both must be 32 by 32 and
    // differ.
    void thePicturesAreAThumbUpAndDown()
    {
        const QImage up = thumbPicture(true).toImage();
        const QImage down = thumbPicture(false).toImage();
        QCOMPARE(up.size(), QSize(32, 32));
        QCOMPARE(down.size(), QSize(32, 32));
        QVERIFY(up != down);
        // The thumb's tip: near the top of one, near the bottom of the other.
        QVERIFY(up.pixelColor(15, 4).alpha() > 0);
        QVERIFY(down.pixelColor(15, 27).alpha() > 0);
    }

    // The outcomes come right, wrong, right on one box. If the wrong answer's layout stayed
    // behind, shown[2] would have the thumb down or only OK.
    void eachOutcomeArrangesTheBoxAfresh()
    {
        RecordingDialogs dialogs;
        QWidget host;
        TfrmMsgBox box(&host);
        QList<FeedbackShown> shown;

        // Each answerFeedback call replaces the hook, because the lambda captures the button it
        // presses.
        answerFeedback(dialogs, QStringLiteral("btnYes"), &shown);
        QCOMPARE(ShowExerciseResult(box, true, QStringLiteral("right")), Reply::Yes);
        answerFeedback(dialogs, QStringLiteral("btnOK"), &shown);
        QCOMPARE(ShowExerciseResult(box, false, QStringLiteral("wrong")), Reply::OK);
        answerFeedback(dialogs, QStringLiteral("btnNo"), &shown);
        QCOMPARE(ShowExerciseResult(box, true, QStringLiteral("again")), Reply::No);

        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].caption, QStringLiteral("Congratulations"));
        QVERIFY(shown[0].thumbUp && !shown[0].thumbDown);
        // The buttons are listed in the order the helper probes them, so Yes comes before No.
        QCOMPARE(shown[0].buttons, QStringList({"btnYes", "btnNo"}));
        QCOMPARE(shown[1].caption, QStringLiteral("Sorry"));
        QCOMPARE(shown[1].message, QStringLiteral("wrong"));
        QVERIFY(!shown[1].thumbUp && shown[1].thumbDown);
        QCOMPARE(shown[1].buttons, QStringList{QStringLiteral("btnOK")});
        QCOMPARE(shown[2].caption, QStringLiteral("Congratulations"));
        QVERIFY(shown[2].thumbUp && !shown[2].thumbDown);
        QCOMPARE(shown[2].buttons, QStringList({"btnYes", "btnNo"}));
        // Without the sound files the box shows in full, silently.
        QVERIFY(FeedbackSound::playing().isEmpty());
        // Once answered, the box is closed again.
        QVERIFY(!box.isVisible());
    }

    // Escape gives No when the box offers Yes and No, and OK when it offers only OK. So the key
    // picks whichever button the outcome showed.
    void escapeAnswersWithTheButtonOnShow()
    {
        RecordingDialogs dialogs;
        QWidget host;
        TfrmMsgBox box(&host);
        dialogs.answerDialog = [](QObject& d) {
            auto& dialog = static_cast<TfrmMsgBox&>(d);
            dialog.show();
            QTest::keyClick(&dialog, Qt::Key_Escape);
            return dialog.result();
        };
        QCOMPARE(ShowExerciseResult(box, true, QString()), Reply::No);
        QCOMPARE(ShowExerciseResult(box, false, QString()), Reply::OK);
        dialogs.answerDialog = {};
        // With the hook cleared, ShowExerciseResult gives Reply::None.
        QCOMPARE(ShowExerciseResult(box, true, QString()), Reply::None);
    }
};

QTEST_MAIN(TestMsgBox)
#include "tst_msgbox.moc"
