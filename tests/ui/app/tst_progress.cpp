#include "app/Progress.h"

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
        QVERIFY(progress.isVisible());
        progress.AdvanceProgress(60);
        QCOMPARE(progress.value(), 60);
        progress.AdvanceProgress(60);
        QCOMPARE(progress.value(), 100);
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
