/*
 * Checks what a screen reader is told about the main window built on a fixture course: the roles,
 * names, descriptions, states and press actions of the lessons group, a lesson line and its tools,
 * the toolbar and page controls, and the lesson numbers. Before every test, init builds a fresh
 * course, dialog recorder and window, and cleanup destroys them. The two helpers in the anonymous
 * namespace fetch an interface and press a control through its action interface. Controls are
 * driven the way assistive software drives them, not by synthetic mouse clicks.
 */
#include "app/GroupBar.h"
#include "app/ZoMain.h"
#include "FindControl.h"
#include "FixtureCourse.h"
#include "lessons/LessonPanel.h"
#include "lessons/LineDefs.h"
#include "RecordingDialogs.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QCheckBox>
#include <QTest>

namespace {

// Ends the whole run with qFatal when the object has no interface, so callers can use the returned
// pointer at once without a null check.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

// Acts only after checking that the interface lists the standard press action, so a control that
// reacts only to the mouse fails here instead of silently doing nothing.
void press(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

} // namespace

// What a screen reader sees of the window: names, roles and press actions of
// the controls a learner uses, on a fixture course.
class TestAccessibility : public QObject
{
    Q_OBJECT

private:
    // Created in init in the order course, recorder, window, and reset in cleanup in the reverse
    // order, so the window goes before the recorder and the course folder it was built on.
    std::unique_ptr<FixtureCourse> m_course;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<TfrmZoMain> m_main;

    // Looked up again on every call through the group bar, keyed by the window's rgLesson
    // constant, so it always refers to the current window.
    NavGroup* lessonGroup() const { return m_main->groupBar()->group(TfrmZoMain::rgLesson); }

private slots:
    void init()
    {
        m_course = std::make_unique<FixtureCourse>();
        // The course files are written before the window is built, because the window is given the
        // folder and its navigation is already filled from it when the constructor returns.
        m_course->write();
        // The recorder exists before the window, so any box raised while the window starts up is
        // captured instead of shown.
        m_dialogs = std::make_unique<RecordingDialogs>();
        m_main = std::make_unique<TfrmZoMain>(m_course->folder());
    }

    void cleanup()
    {
        m_main.reset();
        m_dialogs.reset();
        m_course.reset();
    }

    // Pressing the lessons group's caption opens it and, through its first
    // item, the first catalog's first lesson; its items read as a list.
    void navigationOpensALesson()
    {
        QAccessibleInterface* caption = accessible(lessonGroup()->captionBar());
        QCOMPARE(caption->role(), QAccessible::Button);
        QCOMPARE(caption->text(QAccessible::Name), QStringLiteral("3. Orventa"));
        QVERIFY(caption->state().collapsed);
        // The group starts collapsed, so one press opens it. Opening also selects its first item,
        // which loads that catalog's first lesson.
        press(caption);
        QVERIFY(lessonGroup()->isOpen());
        QVERIFY(caption->state().expanded);
        // Three is the line count of the first lesson of the fixture's first catalog, proof that
        // pressing the caption loaded it.
        QCOMPARE(m_main->lessons()->LineCount(), 3);

        const QList<NavItem*>& items = lessonGroup()->items();
        QCOMPARE(items.size(), 2);
        // The second item is the fixture's empty catalog. Pressing it must move the selection just
        // as a mouse click does, as seen both on the widget and in the reported state.
        QAccessibleInterface* empty = accessible(items[1]);
        QCOMPARE(empty->role(), QAccessible::ListItem);
        QCOMPARE(empty->text(QAccessible::Name), QStringLiteral("Empty"));
        QVERIFY(accessible(items[0])->state().selected);
        press(empty);
        QVERIFY(items[1]->isSelected());
        QVERIFY(empty->state().selected);
    }

    // A line reads as its Chinese, described by the Pinyin and English the
    // learner has chosen to see; its tools are buttons that act when pressed.
    void lineAndItsTools()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        // Lines(2) is the third line of the Basics catalog's first lesson; its Chinese text
        // becomes the accessible name.
        QAccessibleInterface* line = accessible(m_main->lessons()->Lines(2));
        QCOMPARE(line->role(), QAccessible::ListItem);
        QCOMPARE(line->text(QAccessible::Name), QStringLiteral("我很好，谢谢。"));
        QCOMPARE(line->text(QAccessible::Description),
                 QStringLiteral("wǒ hěn hǎo xiè xie\nI'm fine, thanks."));

        auto* pinyin = findControl<QCheckBox>(m_main.get(), "chbPinyin");
        auto* english = findControl<QCheckBox>(m_main.get(), "chbEnglish");
        // Each click flips one check box. English off leaves only the Pinyin, Pinyin off leaves an
        // empty description, and English on again leaves only the English. The same interface
        // reports each change without being queried anew.
        english->click();
        QCOMPARE(line->text(QAccessible::Description), QStringLiteral("wǒ hěn hǎo xiè xie"));
        pinyin->click();
        QCOMPARE(line->text(QAccessible::Description), QString());
        english->click();
        QCOMPARE(line->text(QAccessible::Description), QStringLiteral("I'm fine, thanks."));

        QStringList names;
        // Each tool must point back to the line through parent and indexOfChild, so a screen
        // reader can walk from the line to its tools and back. Each tool's description repeats the
        // line's Chinese.
        for (int i = 0; i < line->childCount(); ++i) {
            QAccessibleInterface* tool = line->child(i);
            QCOMPARE(tool->role(), QAccessible::Button);
            QCOMPARE(tool->parent(), line);
            QCOMPARE(line->indexOfChild(tool), i);
            QCOMPARE(tool->text(QAccessible::Description), QStringLiteral("我很好，谢谢。"));
            names << tool->text(QAccessible::Name);
        }
        QCOMPARE(names, QStringList({"Listen.", "Add to my sentences.", "Detail.",
                                     "Replay my recording.", "Record my voice.",
                                     "Compare my recording."}));
        // Compare waits for the learner's take.
        QVERIFY(line->child(5)->state().invisible);

        // Replay before any recording: the same answer as a click.
        press(line->child(3));
        // Pressing Replay through the interface reaches the same handler as a click, so the
        // recorder holds exactly the one prompt text.
        QCOMPARE(m_dialogs->texts(), QStringList{"Please record your voice first!"});
    }

    void controls_data()
    {
        // One row per control: the object name to look up, the role it should report and its
        // accessible name. The description is only required to be non-empty.
        QTest::addColumn<QString>("objectName");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::newRow("search") << "sbSearch" << QAccessible::Button << "Search";
        QTest::newRow("left menu") << "sbLeftMenu" << QAccessible::Button << "Left menu";
        QTest::newRow("help") << "sbHelpContents" << QAccessible::Button << "Help Contents";
        QTest::newRow("exit") << "sbExit" << QAccessible::Button << "Exit";
        QTest::newRow("pinyin") << "chbPinyin" << QAccessible::CheckBox << "Pinyin";
        QTest::newRow("english") << "chbEnglish" << QAccessible::CheckBox << "English";
        QTest::newRow("play all") << "sbPlayAll" << QAccessible::Button << "Play All";
        QTest::newRow("pause") << "sbPause" << QAccessible::Button << "Pause";
        QTest::newRow("stop") << "sbStopAll" << QAccessible::Button << "Stop";
        QTest::newRow("text page") << "rzlblText" << QAccessible::PageTab << "Text";
        QTest::newRow("points page") << "rzlblLanguagePoints" << QAccessible::PageTab
                                     << "Language Points";
        QTest::newRow("exercise page") << "rzlblExercise" << QAccessible::PageTab << "Exercise";
    }

    // Every picture button, check box and page label has a name, a role that
    // fits and a description.
    void controls()
    {
        QFETCH(QString, objectName);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        // findChild searches recursively, so controls inside toolbars and panels are found by
        // object name alone.
        auto* control = m_main->findChild<QWidget*>(objectName);
        QVERIFY(control);
        QAccessibleInterface* iface = accessible(control);
        QCOMPARE(iface->role(), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QVERIFY(!iface->text(QAccessible::Description).isEmpty());
    }

    // A lesson number reads as its hint and opens its lesson when pressed.
    void lessonNumbers()
    {
        m_main->ShowCatalog(QStringLiteral("Basics"));
        const QList<LessonNumberLabel*> labels = m_main->lessonPanel()->numberLabels();
        // The Basics catalog of the fixture has two lessons, hence two number labels.
        QCOMPARE(labels.size(), 2);
        QAccessibleInterface* second = accessible(labels[1]);
        QCOMPARE(second->role(), QAccessible::Button);
        QCOMPARE(second->text(QAccessible::Name), QStringLiteral("Lesson 2  Numbers"));
        // Pressing the second label loads lesson 2, whose first line reads 一二三, and brings the
        // Text page forward as selected.
        press(second);
        QCOMPARE(accessible(m_main->lessons()->Lines(0))->text(QAccessible::Name),
                 QStringLiteral("一二三"));
        QAccessibleInterface* text = accessible(findControl<QWidget>(m_main.get(), "rzlblText"));
        QVERIFY(text->state().selected);
    }
};

// Creates the application the widgets need and runs each private slot in turn, with init before
// and cleanup after each test.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
