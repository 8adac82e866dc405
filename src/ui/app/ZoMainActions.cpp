// The window's menus, their shortcuts and the toolbar.
#include "app/ZoMain.h"

#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/Glyphs.h"
#include "mysentences/MySentenceCategories.h"
#include "mysentences/MySentencePanel.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

// Builds the File, Edit, View and Help menus and the toolbar. ActionMainMenuBar1 and RzToolbar1
// must already exist, because every menu and button is attached to them. Actions that read the
// course are collected in m_courseActions and left disabled when the method ends.
void TfrmZoMain::buildActions()
{
    // Each action gets an object name so it can be found by name. It is added to the window
    // itself, so its shortcut works without any visible menu entry.
    const auto action = [this](const char* name, const QString& text) {
        auto* a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        addAction(a); // shortcuts work whether or not a menu shows the entry
        return a;
    };

    // Menus appear on the bar in the order they are added: File, Edit, View, Help.
    QMenu* file = ActionMainMenuBar1->addMenu(QStringLiteral("&File"));
    QAction* open = action("FileOpen1", QStringLiteral("&Open..."));
    open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    connect(open, &QAction::triggered, this, &TfrmZoMain::FileOpen1Accept);
    // The File menu's entry is hidden; a hidden action would lose its
    // shortcut, so the entry is a twin of the window's action.
    QAction* openEntry = file->addAction(open->text());
    // The menu entry only forwards to the window's Open action. Menu and Ctrl+O therefore end in
    // the same single FileOpen1Accept call, and there is one handler to change.
    openEntry->setObjectName(QStringLiteral("FileOpen1Entry"));
    openEntry->setVisible(false);
    connect(openEntry, &QAction::triggered, open, &QAction::trigger);
    QAction* exportSentences =
        action("actExportMySentences", QStringLiteral("Export My Sentences..."));
    // The category names are read from the session's connection when the entry is clicked, not
    // when the menu is built, so categories added since start are exported too.
    connect(exportSentences, &QAction::triggered, this, [this] {
        guarded([this] {
            pnlMySentence->ExportMySentences(MySentenceCategories::names(m_session->Conn()));
        });
    });
    file->addAction(exportSentences);
    file->addSeparator();
    // Exit calls QWidget::close, so the window's usual close handling runs, the same as closing it
    // from the title bar.
    QAction* exit = action("FileExit1", QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    file->addAction(exit);

    QMenu* edit = ActionMainMenuBar1->addMenu(QStringLiteral("&Edit"));
    QAction* search = action("actSearch", QStringLiteral("&Search"));
    search->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    edit->addAction(search);
    // Search has a shortcut and a menu entry here but no handler; the toolbar's Search button
    // below is wired to this action.
    m_courseActions.append(search);

    QMenu* view = ActionMainMenuBar1->addMenu(QStringLiteral("&View"));
    const struct
    {
        const char* name;
        const char* text;
    } groups[] = {{"actPinyin", "&Pinyin"},
                  {"actChineseCharacter", "&Chinese Character"},
                  {"actVelmora", "&Orventa"},
                  {"actIdiomaticPhrases", "&Idiomatic Phrases"},
                  {"actVocabulary", "&Vocabulary"},
                  {"actGrammar", "&Grammar"},
                  {"actChineseCulture", "C&hinese Cultrue"},
                  {"actMySentence", "My Sentences"}};
    // Each View action's tag is its position in the table, and the table follows the Group enum:
    // the first entry gets 0 (rgSpell) and the last gets 7 (rgMySentence). Reordering the table
    // without the enum would open the wrong group.
    int tag = 0;
    for (const auto& g : groups) {
        QAction* a = action(g.name, QString::fromUtf8(g.text));
        a->setData(tag++);
        // The tag is read back from the action when it fires, so actPinyinExecute receives the
        // index set on the line above.
        connect(a, &QAction::triggered, this, [this, a] { actPinyinExecute(a->data().toInt()); });
        view->addAction(a);
        m_courseActions.append(a);
    }
    view->addSeparator();
    QAction* left = action("actLeft", QStringLiteral("&Left"));
    left->setCheckable(true);
    // A checkable action flips its own check mark when triggered. The handler called here is
    // toggleLeftPane, which changes only the pane.
    connect(left, &QAction::triggered, this, [this] { toggleLeftPane(); });
    view->addAction(left);
    QAction* toolbar = action("actToolbar", QStringLiteral("&Toolbar"));
    toolbar->setCheckable(true);
    // The toolbar's visibility follows the checked state that triggered passes in.
    connect(toolbar, &QAction::triggered, this,
            [this](bool checked) { RzToolbar1->setVisible(checked); });
    view->addAction(toolbar);

    QMenu* help = ActionMainMenuBar1->addMenu(QStringLiteral("&Help"));
    QAction* contents = action("HelpContents1", QStringLiteral("&Contents"));
    connect(contents, &QAction::triggered, this, &TfrmZoMain::HelpContents1Execute);
    help->addAction(contents);
    help->addSeparator();
    QAction* website = action("actAccWebsite", QStringLiteral("Acc&ess website..."));
    connect(website, &QAction::triggered, this, &TfrmZoMain::actAccWebsiteExecute);
    help->addAction(website);
    QAction* support = action("actOnlineSupport", QStringLiteral("&Online Support..."));
    connect(support, &QAction::triggered, this, &TfrmZoMain::actOnlineSupportExecute);
    help->addAction(support);
    help->addSeparator();
    QAction* about = action("actAbout", QStringLiteral("&About ..."));
    connect(about, &QAction::triggered, this, &TfrmZoMain::actAboutExecute);
    help->addAction(about);

    // A picture button is read by its hint and what it does.
    const auto button = [this](const char* name, const QString& tip, ToolbarIcon icon,
                               const QString& does) {
        // Each button belongs to the toolbar and is fixed at 36 × 36 with a 24 × 24 icon. The tip
        // serves as both tooltip and accessible name; the description tells a screen reader what
        // the button does.
        auto* b = new QToolButton(RzToolbar1);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        b->setAccessibleName(tip);
        b->setAccessibleDescription(does);
        b->setAutoRaise(true);
        b->setFixedSize(36, 36);
        b->setIcon(toolbarIcon(icon));
        b->setIconSize(QSize(24, 24));
        RzToolbar1->addWidget(b);
        return b;
    };
    QToolButton* sbSearch = button("sbSearch", QStringLiteral("Search"), ToolbarIcon::Search,
                                 QStringLiteral("Searches the course for a word"));
    // This link is made before the loop below disables the course actions. The button is therefore
    // disabled together with Search; making the link after that loop would leave the button
    // enabled.
    connect(sbSearch, &QToolButton::clicked, search, &QAction::trigger);
    connect(search, &QAction::enabledChanged, sbSearch, &QWidget::setEnabled);
    // What reads the course waits for it to be open.
    for (QAction* a : std::as_const(m_courseActions))
        a->setEnabled(false);
    // The toolbar button toggles the pane without touching the menu's check mark.
    connect(button("sbLeftMenu", QStringLiteral("Left menu"), ToolbarIcon::LeftMenu,
                   QStringLiteral("Shows or hides the navigation")),
            &QToolButton::clicked, this, &TfrmZoMain::toggleLeftPane);
    // The Help and Exit buttons reuse the menus' handlers. Exit goes through the FileExit1 action,
    // so both paths end in QWidget::close.
    connect(button("sbHelpContents", QStringLiteral("Help Contents"), ToolbarIcon::Help,
                   QStringLiteral("Shows the help")),
            &QToolButton::clicked, this, &TfrmZoMain::HelpContents1Execute);
    // Hint "Exit|Quits the application": the part before the bar is the tooltip.
    connect(button("sbExit", QStringLiteral("Exit"), ToolbarIcon::Exit,
                   QStringLiteral("Quits the application")), &QToolButton::clicked,
            exit, &QAction::trigger);
}
