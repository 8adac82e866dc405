/*
 * Tests the main window TfrmZoMain on a fixture course set up by prepare. It covers the frame,
 * menus and toolbar at start-up, the navigation items read from course data, how opening a group
 * or clicking an item picks the front panel, the left pane and toolbar toggles, the help start
 * page, page links, window placement, Ctrl+O, and start-up with a missing, damaged or
 * background-opened database. Each test builds its own course, RecordingDialogs and window. The
 * recorder captures message boxes and file requests, so expected messages can be read back and
 * unexpected ones show up as non-empty boxes.
 */
#include "app/CourseSession.h"
#include "app/GroupBar.h"
#include "app/ZoMain.h"
#include "audio/MediaPlayer.h"
#include "AudioFixtures.h"
#include "content/ContentDatabase.h"
#include "content/Statements.h"
#include "FixtureCourse.h"
#include "knowledge/KnowledgePanel.h"
#include "lessons/LessonPanel.h"
#include "RecordingDialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QToolButton>

namespace {

QStringList captions(const NavGroup* group)
{
    // Collects the item captions in display order, so a whole group can be compared in one
    // QCOMPARE.
    QStringList out;
    for (const NavItem* item : group->items())
        out.append(item->caption());
    return out;
}

QAction* action(QWidget& w, const char* name)
{
    auto* a = w.findChild<QAction*>(QString::fromLatin1(name));
    // Ends the run when the action does not exist, because every caller triggers or inspects the
    // result at once.
    if (!a)
        qFatal("no action %s", name);
    return a;
}

} // namespace

class TestZoMain : public QObject
{
    Q_OBJECT

private:
    // A course with pages for two sections only, one saved sentence and the
    // help start page.
    static void prepare(FixtureCourse& course, bool withHelp = true)
    {
        // Removing every Grammar page leaves the Grammar group with no items;
        // openingAGroupClicksItsFirstItem relies on that.
        course.course.pages.removeIf([](const CoursePage& p) { return p.section == "Grammar"; });
        // Adds a second page to the pinyin section whose file is never written, so it lists in the
        // Pinyin group but cannot be shown.
        course.course.pages.append({QStringLiteral("pinyin"), QStringLiteral("Initials"),
                                    QStringLiteral("Pages\\initials.htm"), QString(), 2});
        // The course is written first, because the files added next go into its folder and the
        // database opened below must already exist.
        course.write();
        course.addFile(QStringLiteral("Pages/tones.htm"),
                       "<html><body><h1>Tones</h1></body></html>");
        // Left out when withHelp is false, so the window starts without its start page.
        if (withHelp)
            course.addFile(QStringLiteral("Help/index.htm"),
                           "<html><body><h1>Help</h1></body></html>");
        Connection db;
        // Opened with the content database's password; the inserted sentence's category, Travel,
        // becomes a My Sentences item.
        db.open(course.databasePath(), ContentDatabase::password());
        db.exec(Sql::insertMySentence(QStringLiteral("Travel"), QString(),
                                      QStringLiteral("一路平安"), QString(), QString()));
    }

    template <typename T> static T* child(TfrmZoMain& w, const char* name)
    {
        // Returns null when no child has that name, unlike action, which ends the run.
        return w.findChild<T*>(QString::fromLatin1(name));
    }

    // The file the knowledge panel shows, empty when it shows none.
    static QString shownFile(TfrmZoMain& w) { return w.knowledgePanel()->currentFile(); }

private slots:
    void startUpBuildsTheFrame()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());

        QCOMPARE(w.windowTitle(), QStringLiteral("Orventa"));
        // A readable database and a present help page: start-up raises no box.
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(child<QMenuBar>(w, "ActionMainMenuBar1")->isEnabled());
        QVERIFY(!child<QToolBar>(w, "RzToolbar1")->isHidden());
        QVERIFY(action(w, "actToolbar")->isChecked());
        QVERIFY(action(w, "actLeft")->isChecked());
        QVERIFY(!child<QFrame>(w, "pnlLeft")->isHidden());
        // 165 is the left pane's open width. Closing the pane sets it to 0 instead of hiding it,
        // as paneAndToolbarToggles shows.
        QCOMPARE(child<QFrame>(w, "pnlLeft")->maximumWidth(), 165);
        QCOMPARE(w.frontPanel(), static_cast<QWidget*>(w.knowledgePanel()));
        // The knowledge panel is in front and shows the help start page.
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Help/index.htm")));

        QStringList groups;
        for (const NavGroup* g : w.groupBar()->groups()) {
            groups.append(g->caption());
            // Every group starts closed.
            QVERIFY(!g->isOpen());
        }
        QCOMPARE(groups, QStringList({"1. Pinyin", "2. Chinese Character", "3. Orventa",
                                      "4. Idiomatic Phrases", "5. Vocabulary", "6. Grammar",
                                      "7. Chinese Culture", "8. My Sentences"}));
        QCOMPARE(w.groupBar()->group(TfrmZoMain::rgMySentence)->objectName(),
                 QStringLiteral("rgMySentence"));

        QStringList menus;
        for (QAction* a : child<QMenuBar>(w, "ActionMainMenuBar1")->actions())
            menus.append(a->text());
        QCOMPARE(menus, QStringList({"&File", "&Edit", "&View", "&Help"}));
        QStringList view;
        // The third menu is View; separators are listed as "-" so their positions are checked too.
        for (QAction* a : child<QMenuBar>(w, "ActionMainMenuBar1")->actions()[2]->menu()->actions())
            view.append(a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(view, QStringList({"&Pinyin", "&Chinese Character", "&Orventa",
                                    "&Idiomatic Phrases", "&Vocabulary", "&Grammar",
                                    "C&hinese Cultrue", "My Sentences", "-", "&Left", "&Toolbar"}));
        // The File entry is hidden, while its action keeps Ctrl+O; ctrlOPlaysTheChosenFile uses
        // that shortcut.
        QVERIFY(!action(w, "FileOpen1Entry")->isVisible());
        QCOMPARE(action(w, "FileOpen1")->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
        QCOMPARE(action(w, "actSearch")->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));

        QStringList tips;
        for (QToolButton* b : child<QToolBar>(w, "RzToolbar1")
                                  ->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            // Only direct toolbar buttons whose names start with sb are listed, each as
            // name=tooltip.
            if (b->objectName().startsWith(QLatin1String("sb")))
                tips.append(b->objectName() + u'=' + b->toolTip());
        }
        QCOMPARE(tips, QStringList({"sbSearch=Search", "sbLeftMenu=Left menu",
                                    "sbHelpContents=Help Contents", "sbExit=Exit"}));
    }

    void itemsComeFromData()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        GroupBar* bar = w.groupBar();

        // One item per catalog, including Empty, which has no lessons.
        QCOMPARE(captions(bar->group(TfrmZoMain::rgLesson)), QStringList({"Basics", "Empty"}));
        QCOMPARE(bar->group(TfrmZoMain::rgLesson)->items()[1]->key(), QStringLiteral("Empty"));
        // Catalog items carry the catalog name as key and TagCatalog as tag; item clicks dispatch
        // on this tag.
        QCOMPARE(bar->group(TfrmZoMain::rgLesson)->items()[1]->tag(), TfrmZoMain::TagCatalog);
        // Sections compare without regard to case; pages in KOrder.
        QCOMPARE(captions(bar->group(TfrmZoMain::rgSpell)), QStringList({"Tones", "Initials"}));
        const NavItem* tones = bar->group(TfrmZoMain::rgSpell)->items()[0];
        // A page's key keeps the backslash path from the course data, not the file system's form.
        QCOMPARE(tones->key(), QStringLiteral("Pages\\tones.htm"));
        QCOMPARE(tones->tag(), TfrmZoMain::TagPage);
        // Empty because prepare removed every Grammar page.
        QVERIFY(bar->group(TfrmZoMain::rzGrammar)->items().isEmpty());
        QCOMPARE(captions(bar->group(TfrmZoMain::rgSlang)),
                 QStringList({"Idiomatic Phrases", "Exercise"}));
        QCOMPARE(captions(bar->group(TfrmZoMain::rgWords)), QStringList({"New Words"}));
        // A fixed management item comes first, followed by one item per saved category, here the
        // Travel sentence that prepare inserted.
        QCOMPARE(captions(bar->group(TfrmZoMain::rgMySentence)),
                 QStringList({"Manage My Categories", "Travel"}));
        QCOMPARE(bar->group(TfrmZoMain::rgMySentence)->items()[1]->tag(),
                 TfrmZoMain::TagMySentenceCategory);
    }

    void openingAGroupClicksItsFirstItem()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        GroupBar* bar = w.groupBar();

        // Triggering the View action opens the lessons group and clicks its first item, loading
        // Basics into the lesson panel and the session.
        action(w, "actVelmora")->trigger();
        NavGroup* lessons = bar->group(TfrmZoMain::rgLesson);
        QVERIFY(lessons->isOpen());
        QCOMPARE(w.frontPanel(), static_cast<QWidget*>(w.lessonPanel()));
        QCOMPARE(child<QLabel>(w, "lblCatalog")->text(), QStringLiteral("Basics"));
        QCOMPARE(w.session().CurrentCatalog, QStringLiteral("Basics"));
        QCOMPARE(lessons->selectedItem(), lessons->items()[0]);

        // Opening My Sentences closes the lessons group and brings its panel forward.
        action(w, "actMySentence")->trigger();
        QVERIFY(!lessons->isOpen());
        QCOMPARE(bar->openGroup(), bar->group(TfrmZoMain::rgMySentence));
        QCOMPARE(w.frontPanel(), child<QWidget>(w, "pnlMySentence"));

        // A group without items only opens.
        action(w, "actGrammar")->trigger();
        QVERIFY(bar->group(TfrmZoMain::rzGrammar)->isOpen());
        // Grammar has no items, so opening it leaves the My Sentences panel in front.
        QCOMPARE(w.frontPanel(), child<QWidget>(w, "pnlMySentence"));

        // Pages: the first Pinyin page is shown at once.
        action(w, "actPinyin")->trigger();
        QCOMPARE(w.frontPanel(), static_cast<QWidget*>(w.knowledgePanel()));
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Pages/tones.htm")));
    }

    void itemClicksDispatchByTag()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        GroupBar* bar = w.groupBar();
        w.show();

        NavItem* empty = bar->group(TfrmZoMain::rgLesson)->items()[1];
        // A direct click on the second catalog item switches the session's catalog to Empty, even
        // though the group is closed.
        empty->click();
        QCOMPARE(w.session().CurrentCatalog, QStringLiteral("Empty"));
        QCOMPARE(w.frontPanel(), static_cast<QWidget*>(w.lessonPanel()));

        // A page whose file is missing leaves the view as it was.
        NavItem* initials = bar->group(TfrmZoMain::rgSpell)->items()[1];
        // Initials has no file, so its click must leave the earlier file shown.
        const QString before = shownFile(w);
        initials->click();
        QCOMPARE(w.frontPanel(), static_cast<QWidget*>(w.knowledgePanel()));
        QCOMPARE(shownFile(w), before);

        NavItem* tones = bar->group(TfrmZoMain::rgSpell)->items()[0];
        // A real mouse click reaches the item only once its group is open and the window is
        // exposed.
        bar->group(TfrmZoMain::rgSpell)->setOpen(true);
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::mouseClick(tones, Qt::LeftButton);
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Pages/tones.htm")));

        NavItem* travel = bar->group(TfrmZoMain::rgMySentence)->items()[1];
        // A category item brings the My Sentences panel forward without raising any box.
        travel->click();
        QCOMPARE(w.frontPanel(), child<QWidget>(w, "pnlMySentence"));
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void captionClickClosesTheOthers()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        GroupBar* bar = w.groupBar();
        // Opening Pinyin first gives the caption click an open group to close.
        action(w, "actPinyin")->trigger();
        NavGroup* culture = bar->group(TfrmZoMain::rzCulture);
        QTest::mouseClick(culture->captionBar(), Qt::LeftButton);
        QVERIFY(culture->isOpen());
        QVERIFY(!bar->group(TfrmZoMain::rgSpell)->isOpen());
        // The group closed by another caption's click also drops its caption image.
        QVERIFY(!bar->group(TfrmZoMain::rgSpell)->hasCaptionImage());
        // A second click on the open group's caption closes it and leaves no group open.
        QTest::mouseClick(culture->captionBar(), Qt::LeftButton);
        QVERIFY(!culture->isOpen());
        QCOMPARE(bar->openGroup(), nullptr);
    }

    void paneAndToolbarToggles()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        QAction* left = action(w, "actLeft");

        // actLeft collapses the pane to width 0, keeping it shown, and unchecks itself.
        left->trigger();
        QCOMPARE(child<QFrame>(w, "pnlLeft")->maximumWidth(), 0);
        QVERIFY(!child<QFrame>(w, "pnlLeft")->isHidden());
        QVERIFY(!left->isChecked());
        left->trigger();
        QCOMPARE(child<QFrame>(w, "pnlLeft")->maximumWidth(), 165);
        QVERIFY(left->isChecked());

        auto* button = w.findChild<QToolButton*>(QStringLiteral("sbLeftMenu"));
        // The toolbar button toggles the pane width too but leaves actLeft checked, so the button
        // and the action do not keep one shared state.
        button->click();
        QCOMPARE(child<QFrame>(w, "pnlLeft")->maximumWidth(), 0);
        QVERIFY(left->isChecked());
        button->click();
        QCOMPARE(child<QFrame>(w, "pnlLeft")->maximumWidth(), 165);

        QAction* toolbar = action(w, "actToolbar");
        // The toolbar action hides the toolbar itself, unlike the pane toggle, which only narrows.
        toolbar->trigger();
        QVERIFY(!toolbar->isChecked());
        QVERIFY(child<QToolBar>(w, "RzToolbar1")->isHidden());
        toolbar->trigger();
        QVERIFY(!child<QToolBar>(w, "RzToolbar1")->isHidden());
    }

    void helpContentsReturnsToTheStartPage()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        action(w, "actPinyin")->trigger();
        QVERIFY(shownFile(w).endsWith(QStringLiteral("tones.htm")));
        // Help Contents brings back the start page after a course page was shown.
        w.findChild<QToolButton*>(QStringLiteral("sbHelpContents"))->click();
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Help/index.htm")));
        // ShowPage returns false for a page without a file and keeps the current view.
        QVERIFY(!w.ShowPage(QStringLiteral("Pages\\missing.htm")));
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Help/index.htm")));
    }

    // Pages link to other pages and to syllables, which sound when clicked.
    void pageLinksOpenPagesAndSoundSyllables()
    {
        FixtureCourse course;
        prepare(course);
        // Replaces the tones page with three links: a spell: link to a syllable, a link to an
        // existing page and a link to a page that does not exist.
        course.addFile(QStringLiteral("Pages/tones.htm"),
                       QStringLiteral("<html><body><p><a href=\"spell:mā\">mā</a></p>"
                                      "<p><a href=\"initials.htm\">Initials</a></p>"
                                      "<p><a href=\"nowhere.htm\">Nowhere</a></p></body></html>")
                           .toUtf8());
        course.addFile(QStringLiteral("Pages/initials.htm"), "<html><body>b p m f</body></html>");
        QDir().mkpath(course.folder() + QStringLiteral("Sound"));
        // A 300 ms tone saved as Sound/ma1.mp3, the file the syllable mā should open.
        QVERIFY(AudioFixtures::writeTone(course.folder() + QStringLiteral("Sound/ma1.mp3"), 300,
                                         22050, AudioFixtures::Kind::Mp3));
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.ShowPage(QStringLiteral("Pages\\tones.htm")));
        QTextBrowser* view = w.knowledgePanel()->WebBrowser;
        // Finds the link text and clicks one character into it, so the click lands inside the link
        // rather than on its edge.
        auto click = [view](const QString& text) {
            const QTextCursor at = view->document()->find(text);
            QVERIFY2(!at.isNull(), qPrintable(text));
            QTextCursor inside = at;
            inside.setPosition(at.selectionStart() + 1);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->cursorRect(inside).center());
        };
        click(QStringLiteral("mā"));
        // The syllable link opens ma1.mp3 in the session's player, compared without regard to
        // case, and the page stays as it was.
        QVERIFY(w.session().MP().FileName().endsWith(QStringLiteral("ma1.mp3"), Qt::CaseInsensitive));
        QVERIFY(shownFile(w).endsWith(QStringLiteral("tones.htm")));
        click(QStringLiteral("Nowhere")); // a missing page leaves the view as it was
        QVERIFY(shownFile(w).endsWith(QStringLiteral("tones.htm")));
        click(QStringLiteral("Initials"));
        QVERIFY(shownFile(w).endsWith(QStringLiteral("initials.htm")));
        // No link, not even the missing page, raised a box.
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void firstActivationMovesToTopLeft()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        // The window is placed away from 0,0 first, so the move on activation can be seen.
        w.move(200, 150);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // On first activation the window moves to 0,0; QTRY_ because activation is handled through
        // events.
        QTRY_COMPARE(w.pos(), QPoint(0, 0));
        w.move(50, 60);
        // A later activation, sent directly, leaves the position unchanged.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&w, &activate);
        QCOMPARE(w.pos(), QPoint(50, 60));
    }

    void ctrlOPlaysTheChosenFile()
    {
        FixtureCourse course;
        prepare(course);
        const QString sound = course.folder() + QStringLiteral("tone.wav");
        QVERIFY(AudioFixtures::writeTone(sound, 400, 11025, AudioFixtures::Kind::Wav16));
        // A file the device cannot play, for the error path below.
        course.addFile(QStringLiteral("notes.txt"), "not a sound");
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));

        // The entry is hidden; the shortcut still works.
        dialogs.fileToOpen = sound;
        QTest::keyClick(&w, Qt::Key_O, Qt::ControlModifier);
        // The request the shortcut makes, with a filter written as description|pattern pairs and a
        // default extension of .txt, even though the chosen file is a sound.
        QCOMPARE(dialogs.fileRequests.size(), 1);
        QCOMPARE(dialogs.fileRequests[0].title, QStringLiteral("Open Lesson"));
        QCOMPARE(dialogs.fileRequests[0].filter, QStringLiteral("TXT File|*.txt|ALL File|*.*"));
        QCOMPARE(dialogs.fileRequests[0].defaultExtension, QStringLiteral(".txt"));
        QCOMPARE(w.session().MP().FileName(), sound);
        QVERIFY(w.session().MP().isOpen());
        QVERIFY(dialogs.boxes.isEmpty());

        // A file the device cannot play: the device's error text, nothing open.
        dialogs.fileToOpen = course.folder() + QStringLiteral("notes.txt");
        // The device's error comes back as one Error box, and the player stays closed.
        action(w, "FileOpen1")->trigger();
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, DialogService::Icon::Error);
        QVERIFY(!w.session().MP().isOpen());

        // Cancelled: nothing happens.
        dialogs.fileToOpen.clear();
        // The recorder's cleared fileToOpen answers the request as cancelled: no box and no change
        // to the player.
        action(w, "FileOpen1")->trigger();
        QCOMPARE(dialogs.boxes.size(), 1);
    }

    void missingHelpPageLeavesTheViewEmpty()
    {
        FixtureCourse course;
        prepare(course, false);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        // A missing help file is not an error at start-up: no box, no file shown and an empty
        // browser.
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(shownFile(w).isEmpty());
        QVERIFY(w.knowledgePanel()->WebBrowser->toPlainText().isEmpty());
    }

    void unreadableDatabaseSkipsTheRestOfStartUp_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no database file
        // Two unreadable states: no database file at all, or 4096 bytes of 'z' written to
        // China.bin.
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("damaged") << QByteArray(4096, 'z');
    }

    void unreadableDatabaseSkipsTheRestOfStartUp()
    {
        QFETCH(QByteArray, content);
        FixtureCourse course;
        prepare(course);
        // The fixture's database is removed in both rows; the damaged row then writes its content
        // to China.bin.
        QFile::remove(course.databasePath());
        if (!content.isEmpty())
            course.addFile(QStringLiteral("China.bin"), content);
        RecordingDialogs dialogs;
        TfrmZoMain w(course.folder());
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].caption, QStringLiteral("Orventa"));
        QCOMPARE(dialogs.boxes[0].icon, DialogService::Icon::Error);
        // The engine's text, then which file and what to do.
        const QString text = dialogs.boxes[0].text;
        // The message names the database file in native separators and points to ./run.sh.
        QVERIFY2(text.contains(QDir::toNativeSeparators(course.databasePath())), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("./run.sh")));
        QVERIFY(text.endsWith(u'.'));
        QVERIFY(!w.databaseOpen());
        // The left pane is hidden and the lessons group has no items, so nothing built from the
        // course is offered.
        QVERIFY(child<QFrame>(w, "pnlLeft")->isHidden());
        QVERIFY(w.groupBar()->group(TfrmZoMain::rgLesson)->items().isEmpty());
        // The frame still serves: Exit, Help, About, opening a sound; nothing
        // that reads the course.
        QVERIFY(child<QMenuBar>(w, "ActionMainMenuBar1")->isEnabled());
        for (const char* name : {"FileExit1", "HelpContents1", "actAbout", "FileOpen1"})
            QVERIFY2(child<QAction>(w, name)->isEnabled(), name);
        for (const char* name : {"actSearch", "actVelmora", "actMySentence"})
            QVERIFY2(!child<QAction>(w, name)->isEnabled(), name);
        QVERIFY(!child<QToolButton>(w, "sbSearch")->isEnabled());
        // The help start page still shows; it is read from a file, not from the database.
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Help/index.htm")));
    }

    // The program keys the database on another thread while its window shows:
    // until then nothing the learner can click reaches the database.
    void openingInTheBackground()
    {
        FixtureCourse course;
        prepare(course);
        RecordingDialogs dialogs;
        // With InBackground, construction returns before the database is open, and courseOpened is
        // emitted once the course is ready.
        TfrmZoMain w(course.folder(), nullptr, TfrmZoMain::CourseOpening::InBackground);
        QSignalSpy opened(&w, &TfrmZoMain::courseOpened);
        w.show(); // the panels may come before the key, once the frame is painted
        // Until then the menu bar and Search are disabled and the navigation is empty.
        QVERIFY(!child<QMenuBar>(w, "ActionMainMenuBar1")->isEnabled());
        QVERIFY(!child<QAction>(w, "actSearch")->isEnabled()); // Ctrl+S waits too
        QVERIFY(w.groupBar()->group(TfrmZoMain::rgLesson)->items().isEmpty());
        // QTRY_ runs the event loop until courseOpened has come once; afterwards the menu bar,
        // Search and the lesson items are there.
        QTRY_COMPARE(opened.size(), 1);
        QVERIFY(child<QMenuBar>(w, "ActionMainMenuBar1")->isEnabled());
        QVERIFY(child<QAction>(w, "actSearch")->isEnabled());
        QVERIFY(!w.groupBar()->group(TfrmZoMain::rgLesson)->items().isEmpty());
        QVERIFY(shownFile(w).endsWith(QStringLiteral("Help/index.htm")));
        QVERIFY(dialogs.boxes.isEmpty());

        // A damaged file: the message, and a frame without the course.
        QFile::remove(course.databasePath());
        course.addFile(QStringLiteral("China.bin"), QByteArray(4096, 'x'));
        // A second window on a damaged file; its error box arrives after construction, hence QTRY_
        // on the recorder.
        TfrmZoMain broken(course.folder(), nullptr, TfrmZoMain::CourseOpening::InBackground);
        QTRY_COMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, DialogService::Icon::Error);
        // After a failed background open, Search stays disabled and the lessons group stays empty,
        // as with a failed open at start-up.
        QVERIFY(!child<QAction>(broken, "actSearch")->isEnabled());
        QVERIFY(broken.groupBar()->group(TfrmZoMain::rgLesson)->items().isEmpty());
    }
};

// Creates the application the window needs and runs each private slot; there is no init, so each
// test sets up its own course and window.
QTEST_MAIN(TestZoMain)
#include "tst_zomain.moc"
