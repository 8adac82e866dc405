/*
 * Checks that a message box and a dialog run through WidgetDialogs open centred on the window
 * given to setParentWidget. Both calls block in their own event loop. A single-shot timer armed
 * just before each call therefore finds the active modal widget, records its centre and closes it,
 * which lets the call return.
 */
#include "app/About.h"
#include "app/Fonts.h"
#include "app/WidgetDialogs.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

// The program's real boxes and dialogs open at the centre of the main window.
class TestWidgetDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void boxesOpenCentredOnTheWindow()
    {
        QWidget main;
        main.setGeometry(120, 90, 700, 500);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        WidgetDialogs dialogs;
        dialogs.setParentWidget(&main);
        const QPoint centre = main.geometry().center();

        QList<QPoint> seen;
        auto closeWhenShown = [&] {
            // 50 ms lets the box be shown and placed before its geometry is read.
            QTimer::singleShot(50, this, [&] {
                if (QWidget* box = QApplication::activeModalWidget()) {
                    seen.append(box->geometry().center());
                    box->close();
                }
            });
        };
        closeWhenShown();
        dialogs.message(QStringLiteral("Orventa"), QStringLiteral("A message."),
                        DialogService::Icon::Information);
        closeWhenShown();
        TAboutBox about(&main);
        dialogs.runDialog(about);

        // Two centres prove that both timers found a modal box; a missed one would leave its call
        // blocking.
        QCOMPARE(seen.size(), 2);
        for (const QPoint& p : seen)
            QVERIFY2((p - centre).manhattanLength() <= 4,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    }
};

QTEST_MAIN(TestWidgetDialogs)
#include "tst_widgetdialogs.moc"
