/*
 * Checks how error messages become shown text. errorDisplayText ends a message with a full stop
 * unless its last character already is one or sorts below it. showError puts that text in one
 * error box with the product title as caption, as seen through a RecordingDialogs recorder.
 */
#include "app/AppError.h"
#include "app/ErrorText.h"
#include "RecordingDialogs.h"

#include <QTest>

class TestErrorText : public QObject
{
    Q_OBJECT

private slots:
    // The rows follow character order. '!' and ',' come before '.', so they count as an ending.
    // '/' and '?' come after it and get a '.' added, as letters, digits and Chinese do. An empty
    // message stays empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Cannot create x"
                                << "Cannot create x.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("question") << "Why?"
                                  << "Why?.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Please record your voice first!"
                                     << "Please record your voice first!";
        QTest::newRow("comma is below the full stop") << "a,"
                                                      << "a,";
        QTest::newRow("slash is above") << "a/"
                                        << "a/.";
        QTest::newRow("chinese") << QStringLiteral("错误") << QStringLiteral("错误.");
        QTest::newRow("empty") << ""
                               << "";
    }

    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(errorDisplayText(message), shown);
    }

    void errorBoxCaptionAndIcon()
    {
        RecordingDialogs dialogs;
        showError(AppError(QStringLiteral("file is not a database")));
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].caption, productTitle());
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("file is not a database."));
        QCOMPARE(dialogs.boxes[0].icon, DialogService::Icon::Error);
    }
};

QTEST_GUILESS_MAIN(TestErrorText)
#include "tst_errortext.moc"
