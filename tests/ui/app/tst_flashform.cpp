/*
 * Tests the splash window against a temporary course folder that init writes before each test. The
 * folder holds four solid-coloured 160×110 bitmaps in Images, one text file that is not a picture,
 * and a Config.ini giving a 300×200 window and a slide speed of -1. setAppPath points the program
 * at this folder, so every TfrmFlashForm built afterwards reads it.
 */
#include "app/AppPath.h"
#include "app/FlashForm.h"

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The splash window on a small course folder: its size from the settings,
// the centred title, the strip drawn where the strip arithmetic puts it, and
// the click that ends it.
class TestFlashForm : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so the folder that init fills stays on disk while each
    // test runs.
    QTemporaryDir m_dir;
    const QList<QColor> m_colours{Qt::red, Qt::blue, Qt::yellow, Qt::magenta};

    void writeFile(const QString& name, const QByteArray& content)
    {
        QFile f(m_dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void init()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("Images"));
        for (int i = 0; i < m_colours.size(); ++i) {
            QImage picture(160, 110, QImage::Format_RGB32);
            picture.fill(m_colours[i]);
            QVERIFY(
                picture.save(m_dir.filePath(QStringLiteral("Images/strip%1.bmp").arg(i)), "BMP"));
        }
        // A file in Images that must not be counted; the expected picture count of 4 covers only
        // the bitmaps.
        writeFile(QStringLiteral("Images/notes.txt"), "not a picture");
        writeFile(QStringLiteral("Config.ini"),
                  "[SplashForm]\nWidth=300\nHeight=200\n[Tolvane]\nSlideSpeed=-1\n");
        setAppPath(m_dir.path() + u'/');
    }

    void sizeTitleAndStripFollowTheCourse()
    {
        TfrmFlashForm splash;
        QCOMPARE(splash.size(), QSize(300, 200));
        QCOMPARE(splash.pictureCount(), 4);
        QCOMPARE(splash.slideSpeed(), -1);
        QCOMPARE(splash.strip().top(), 132);
        QCOMPARE(splash.RzLabel6->text(), QStringLiteral("Orventa"));
        QVERIFY(splash.RzLabel6->font().italic());
        QCOMPARE(splash.RzLabel6->y(), 64);
        QCOMPARE(splash.RzLabel6->x(), (300 - splash.RzLabel6->width()) / 2);
        // Drawn once per frame of the display, not every few milliseconds.
        QVERIFY(splash.Timer1->interval() >= 4);
    }

    void theStripIsDrawnWhereItStands()
    {
        TfrmFlashForm splash;
        // With the timer stopped, the ten direct calls to Timer1Timer are the only frames, so the
        // frame count and the strip position are exact.
        splash.Timer1->stop();
        for (int i = 0; i < 10; ++i)
            splash.Timer1Timer();
        QCOMPARE(splash.frames(), 10);
        QCOMPARE(splash.strip().left(), 10);
        // The frame on screen was composed before the tenth step: left 11.
        const QImage frame = splash.grab().toImage();
        // Half-way down a 110-pixel picture whose top is at the strip's top of 132.
        const int y = 132 + 50;
        // Pictures stand 170 pixels apart, 160 of picture and a 10-pixel gap. With the strip's
        // left at 11, the point at 13 falls in the first picture (red) and 183 in the second
        // (blue).
        QCOMPARE(QColor(frame.pixel(11 + 2, y)), QColor(Qt::red));
        QCOMPARE(QColor(frame.pixel(11 + 170 + 2, y)), QColor(Qt::blue));
        // At 11 + 165 = 176 the point lies in the gap between the first picture's end at 171 and
        // the second's start at 181, so it shows neither colour.
        const QColor gap(frame.pixel(11 + 165, y));
        QVERIFY(gap != QColor(Qt::red) && gap != QColor(Qt::blue));
        QVERIFY(QColor(frame.pixel(11 + 2, 132 - 3)) != QColor(Qt::red)); // above the strip
    }

    void aClickEndsIt()
    {
        TfrmFlashForm splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QSignalSpy clicked(&splash, &TfrmFlashForm::clicked);
        // The click lands at the top of the window, above the strip. One click must emit clicked
        // once, hide the window and stop the timer.
        QTest::mouseClick(&splash, Qt::LeftButton, {}, QPoint(150, 20));
        QCOMPARE(clicked.size(), 1);
        QVERIFY(!splash.isVisible());
        QVERIFY(!splash.Timer1->isActive());
    }
};

QTEST_MAIN(TestFlashForm)
#include "tst_flashform.moc"
