/*
 * Tests the progress box: its 385×74 size, a value that adds each advance and stops at 100, a
 * restart at 0 only when it is shown after being hidden, and painting that reaches the screen
 * without the event loop running. The painting test reads pixels from a screen grab of the parent
 * window, so only what was actually put on the screen counts.
 */
#include "app/Progress.h"

#include <QScreen>
#include <QTest>

class TestProgress : public QObject
{
    Q_OBJECT

private slots:
    void advancesAndCapsAt100()
    {
        QWidget main;
        main.resize(600, 400);
        TfrmProcess progress(&main);
        QCOMPARE(progress.size(), QSize(385, 74));
        progress.showProgress();
        QVERIFY(progress.isVisibleTo(&main));
        progress.AdvanceProgress(60);
        QCOMPARE(progress.value(), 60);
        // 60 + 60 would be 120; the value stops at 100.
        progress.AdvanceProgress(60);
        QCOMPARE(progress.value(), 100);
    }

    // A lesson loads inside one handler: the box and each step of its bar
    // reach the screen without the event loop running.
    void paintsBetweenStepsWithoutEvents()
    {
        QWidget main;
        main.resize(600, 400);
        TfrmProcess progress(&main);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QScreen* screen = main.screen();
        auto onScreen = [&] { return screen->grabWindow(main.winId()).toImage(); };
        progress.showProgress();
        progress.AdvanceProgress(50);
        // A point 48 pixels right and 44 down from the box's top-left, within the left part of the
        // bar that 50 per cent fills.
        const QPoint bar = progress.geometry().topLeft() + QPoint(8 + 40, 32 + 12);
        // The box sits centred on its parent, within one pixel.
        QVERIFY((progress.geometry().center() - main.rect().center()).manhattanLength() <= 1);
        const QColor filled = onScreen().pixelColor(bar);
        progress.hideProgress();
        progress.showProgress(); // starts at 0 again
        // Grabbed right after a hide and show with no events processed, so white here shows that
        // the restart at 0 was painted at once.
        const QColor empty = onScreen().pixelColor(bar);
        QCOMPARE(empty, QColor(Qt::white));
        QVERIFY2(filled.blue() > 150 && filled.red() < 120, qPrintable(filled.name()));
    }

    void showingAgainStartsAtZeroOnlyWhenHidden()
    {
        TfrmProcess progress(nullptr);
        progress.showProgress();
        progress.AdvanceProgress(30);
        progress.showProgress(); // already visible: keeps its value
        QCOMPARE(progress.value(), 30);
        progress.hideProgress();
        QVERIFY(!progress.isVisible());
        progress.showProgress();
        QCOMPARE(progress.value(), 0);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
