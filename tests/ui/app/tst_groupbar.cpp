/*
 * Checks two properties of the navigation bar, each on a 160-pixel-wide GroupBar with one open
 * group. An item whose caption is cut shows its full caption as a tooltip, while an uncut one
 * shows none. A selected item is painted in the selected fill, and an unselected one differs from
 * that fill by more than 60 in the summed red, green and blue distances. Font substitutions are
 * installed once before any bar is built.
 */
#include "app/Fonts.h"
#include "app/GroupBar.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

// The navigation bar as a learner reads it: cut captions readable as hints,
// the selected item plain to see.
class TestGroupBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { installFontSubstitutions(); }

    void cutCaptionsShowInFullAsHints()
    {
        GroupBar bar;
        bar.resize(160, 300);
        NavGroup* group = bar.addGroup(QStringLiteral("rgMySentence"), QStringLiteral("8. My Sentences"));
        NavItem* longItem = group->addItem(QStringLiteral("Manage My Categories of saved lines"), {}, 0);
        NavItem* shortItem = group->addItem(QStringLiteral("Travel"), {}, 1);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        group->setOpen(true);
        // Opening a group shows its items, but not always at once; QTRY_ waits until the long item
        // is visible.
        QTRY_VERIFY(longItem->isVisible());

        QVERIFY(longItem->isElided());
        QVERIFY(!shortItem->isElided());
        auto hintOf = [](NavItem* item) {
            // The help event is sent straight to the item, so its tooltip handling runs without
            // real hovering. The position 30,5 just has to lie inside the item.
            QHelpEvent e(QEvent::ToolTip, QPoint(30, 5), item->mapToGlobal(QPoint(30, 5)));
            QCoreApplication::sendEvent(item, &e);
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        QCOMPARE(hintOf(longItem), longItem->caption());
        // QTRY_ because the tooltip of the previous item may still be showing until events have
        // been processed.
        QTRY_VERIFY(hintOf(shortItem).isEmpty());
    }

    void theSelectedItemStandsOut()
    {
        GroupBar bar;
        bar.resize(160, 300);
        NavGroup* group = bar.addGroup(QStringLiteral("rgLesson"), QStringLiteral("3. Orventa"));
        NavItem* a = group->addItem(QStringLiteral("First Steps"), {}, 0);
        NavItem* b = group->addItem(QStringLiteral("Daily Life"), {}, 1);
        bar.show();
        group->setOpen(true);
        QTRY_VERIFY(b->isVisible());
        group->select(b);
        const QImage plain = a->grab().toImage();
        const QImage selected = b->grab().toImage();
        // Sampled 10 pixels in from the item's right edge at mid-height, where the fill shows.
        const QPoint inside(b->width() - 10, b->height() / 2);
        QCOMPARE(selected.pixelColor(inside), NavItem::selectedFill());
        const QColor background = plain.pixelColor(inside);
        // Far enough from the bar's grey to see at a glance.
        const int distance = qAbs(background.red() - NavItem::selectedFill().red())
                             + qAbs(background.green() - NavItem::selectedFill().green())
                             + qAbs(background.blue() - NavItem::selectedFill().blue());
        QVERIFY2(distance > 60, qPrintable(background.name()));
    }
};

QTEST_MAIN(TestGroupBar)
#include "tst_groupbar.moc"
