#include "app/SplashStrip.h"

#include <QTest>

// Where the splash window's picture strip is drawn and how it moves and wraps.
class TestSplashStrip : public QObject
{
    Q_OBJECT

private:
    // Steps until the strip jumps back to the right; returns the lowest left
    // it had before the jump and leaves the strip just after it.
    static int stepUntilWrap(SplashStrip& strip)
    {
        int lowest = strip.left();
        for (int i = 0; i < 100000; ++i) {
            const int before = strip.left();
            strip.step();
            if (strip.left() > before)
                return lowest;
            lowest = strip.left();
        }
        return lowest;
    }

private slots:
    void positions_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pictures");
        QTest::addColumn<int>("top");
        QTest::addColumn<QList<int>>("firstLefts");
        QTest::addColumn<int>("lowestLeft");
        QTest::addColumn<int>("restartLeft");
        // 4 × 170 = 680 pixels of strip; it is gone once left < -740.
        QTest::newRow("four pictures, 640 × 480")
            << 640 << 480 << 4 << 320 << QList<int>{20, 190, 360, 530} << -740 << 660;
        // Without pictures the strip still moves and wraps once left < -60.
        QTest::newRow("no pictures") << 640 << 480 << 0 << 320 << QList<int>{} << -60 << 660;
        // A frame draws no picture after the first that reaches past the window.
        QTest::newRow("eight pictures: four drawn")
            << 640 << 480 << 8 << 320 << QList<int>{20, 190, 360, 530} << -1420 << 660;
        QTest::newRow("300 × 200") << 300 << 200 << 2 << 132 << QList<int>{20, 190} << -400 << 320;
    }

    void positions()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, pictures);
        QFETCH(int, top);
        QFETCH(QList<int>, firstLefts);
        QFETCH(int, lowestLeft);
        QFETCH(int, restartLeft);

        SplashStrip strip(width, height, pictures, pictures ? 160 : 0);
        QCOMPARE(strip.top(), top);
        QCOMPARE(strip.left(), SplashStrip::StartLeft);
        QCOMPARE(strip.pictureLefts(width), firstLefts);

        for (int i = 0; i < 20; ++i)
            strip.step();
        QCOMPARE(strip.left(), 0); // the first picture reaches the left edge

        QCOMPARE(stepUntilWrap(strip), lowestLeft);
        QCOMPARE(strip.left(), restartLeft);
        if (pictures > 0)
            QCOMPARE(strip.pictureLefts(width).front(), restartLeft);
    }

    void stepsWaitForTheSlideSpeed_data()
    {
        QTest::addColumn<int>("slideSpeed");
        QTest::addColumn<QList<qint64>>("frames"); // clock at each frame, ms
        QTest::addColumn<QList<bool>>("stepped");
        QTest::newRow("50 ms") << 50 << QList<qint64>{16, 33, 50, 66, 83, 100, 150}
                               << QList<bool>{false, false, true, false, false, true, true};
        QTest::newRow("one per second") << 1000 << QList<qint64>{500, 999, 1000, 1999, 2000}
                                        << QList<bool>{false, false, true, false, true};
        QTest::newRow("negative: every frame")
            << -1 << QList<qint64>{0, 0, 1, 1} << QList<bool>{true, true, true, true};
        QTest::newRow("default 1: every frame of a display")
            << 1 << QList<qint64>{16, 33, 50} << QList<bool>{true, true, true};
    }

    void stepsWaitForTheSlideSpeed()
    {
        QFETCH(int, slideSpeed);
        QFETCH(QList<qint64>, frames);
        QFETCH(QList<bool>, stepped);
        SplashStrip strip(640, 480, 4, 160);
        QList<bool> got;
        for (qint64 now : frames)
            got.append(strip.tick(now, slideSpeed));
        QCOMPARE(got, stepped);
        QCOMPARE(strip.left(), SplashStrip::StartLeft - int(stepped.count(true)));
    }

    void titleIsCentred()
    {
        QCOMPARE(SplashStrip::titleLeft(300, 101), 99);
        QCOMPARE(SplashStrip::titleLeft(640, 200), 220);
        QCOMPARE(SplashStrip::titleLeft(300, 301), 0); // halves toward zero
        QCOMPARE(SplashStrip::titleLeft(300, 304), -2);
    }
};

QTEST_GUILESS_MAIN(TestSplashStrip)
#include "tst_splashstrip.moc"
