#include "app/ZoMain.h"

#include "app/About.h"
#include "app/AppPath.h"
#include "app/CourseSession.h"
#include "app/DialogService.h"
#include "app/ErrorText.h"
#include "app/Fonts.h"
#include "app/Glyphs.h"
#include "app/GroupBar.h"
#include "app/IniFile.h"
#include "app/Progress.h"
#include "audio/MediaPlayer.h"
#include "audio/Recorder.h"
#include "content/CoursePaths.h"
#include "content/Statements.h"
#include "exercises/MsgBox.h"
#include "knowledge/KnowledgePanel.h"
#include "lessons/LessonPanel.h"
#include "mysentences/MySentencePanel.h"
#include "phrasebook/SyllableStrip.h"
#include "phrasebook/WisdomPanel.h"
#include "search/SearchPanel.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindow>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kLeftPaneWidth = 165;
const QColor kSkyBlue(166, 202, 240);

} // namespace

TfrmZoMain::TfrmZoMain(const AppRoots& roots, QWidget* parent, CourseOpening opening)
    : QMainWindow(parent), m_opening(opening)
{
    setObjectName(QStringLiteral("frmZoMain"));
    setAppRoots(roots);
    m_session = std::make_unique<CourseSession>();
    FormCreate();
    buildFrame();
    if (m_opening == CourseOpening::Now)
        openNow();
}

TfrmZoMain::~TfrmZoMain()
{
    if (m_opener)
        m_opener->wait();
    // The panels use the session, which goes with the window's members before
    // the base class deletes the children: the panels go first. (Closing the
    // player runs the event loop, which would paint them.)
    std::unique_ptr<QWidget> panels(takeCentralWidget());
}

QList<QObject*>& TfrmZoMain::objects(ObjectList list)
{
    return m_objects[int(list)];
}

TLessons* TfrmZoMain::lessons() const
{
    return pnlLesson->lessons();
}

bool TfrmZoMain::databaseOpen() const
{
    return m_session->isOpen();
}

// ---- creation ---------------------------------------------------------------

void TfrmZoMain::buildFrame()
{
    // The panels built here already show glyphs.
    glyphs().LoadGlyphs();
    setWindowTitle(productTitle());
    setMinimumSize(800, 600);
    resize(1014, 711);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kSkyBlue);
    setPalette(pal);
    setFont(pixelFont(QStringLiteral("SimSun"), 12));

    ActionMainMenuBar1 = new QMenuBar(this);
    ActionMainMenuBar1->setObjectName(QStringLiteral("ActionMainMenuBar1"));
    ActionMainMenuBar1->setFixedHeight(24);
    ActionMainMenuBar1->setFont(pixelFont(QStringLiteral("Tahoma"), 11));
    ActionMainMenuBar1->setEnabled(false);
    setMenuBar(ActionMainMenuBar1);

    RzToolbar1 = new QToolBar(this);
    RzToolbar1->setObjectName(QStringLiteral("RzToolbar1"));
    RzToolbar1->setFixedHeight(39);
    RzToolbar1->setMovable(false);
    RzToolbar1->setFloatable(false);
    RzToolbar1->setIconSize(QSize(24, 24));
    RzToolbar1->toggleViewAction()->setEnabled(false);
    addToolBar(Qt::TopToolBarArea, RzToolbar1);
    RzToolbar1->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(true);
    StatusBar1->setStyleSheet(QStringLiteral("QStatusBar { background: #fffbf0; }"
                                             "QStatusBar QLabel { border: 1px inset #c0c0c0; }"));
    for (int width : {200, 50, 50, 50, 50}) {
        auto* panel = new QLabel(StatusBar1);
        panel->setFixedWidth(width);
        StatusBar1->addWidget(panel);
    }
    setStatusBar(StatusBar1);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("clientArea"));
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    pnlLeft = new QFrame(central);
    pnlLeft->setObjectName(QStringLiteral("pnlLeft"));
    pnlLeft->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pnlLeft->setFixedWidth(0);
    pnlLeft->hide();
    auto* leftLayout = new QVBoxLayout(pnlLeft);
    leftLayout->setContentsMargins(1, 1, 1, 1);
    m_groupBar = new GroupBar(pnlLeft);
    leftLayout->addWidget(m_groupBar);
    layout->addWidget(pnlLeft);

    m_panels = new QStackedWidget(central);
    m_panels->setObjectName(QStringLiteral("contentPanels"));
    layout->addWidget(m_panels, 1);
    setCentralWidget(central);

    buildNavigation();
    buildActions();

    m_progress = new TfrmProcess(this);
    frmMsgBox = new TfrmMsgBox(this);

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmZoMain::buildPanels()
{
    // No panel may use the database while it is built: with the course opening
    // in the background, the panels are built while the file is being keyed.
    pnlKnowledge = new KnowledgePanel(m_panels);
    connect(pnlKnowledge, &KnowledgePanel::spellClicked, this,
            [this](const QString& syllable) { guarded([&] { PlaySpell(m_session->MP(), syllable); }); });
    pnlLesson = new LessonPanel(*m_session, *this, m_panels);
    pnlWisdom = new WisdomPanel(*m_session, *this, m_panels);
    pnlSearch = new SearchPanel(*m_session, *this, m_panels);
    connect(findChild<QAction*>(QStringLiteral("actSearch")), &QAction::triggered, pnlSearch,
            &SearchPanel::actSearchExecute);
    pnlMySentence = new MySentencePanel(*m_session, *this, m_panels);
    for (QWidget* panel : {static_cast<QWidget*>(pnlKnowledge), static_cast<QWidget*>(pnlLesson),
                           static_cast<QWidget*>(pnlWisdom), static_cast<QWidget*>(pnlSearch),
                           static_cast<QWidget*>(pnlMySentence)})
        m_panels->addWidget(panel);

    NavGroup* slang = m_groupBar->group(rgSlang);
    const auto wisdomItem = [this](NavGroup* group, const QString& caption,
                                   void (WisdomPanel::*open)()) {
        connect(group->addItem(caption, QString(), -1), &NavItem::clicked, pnlWisdom,
                [this, open] { guarded([&] { (pnlWisdom->*open)(); }); });
    };
    wisdomItem(slang, QStringLiteral("Idiomatic Phrases"), &WisdomPanel::rgSlangItems0Click);
    wisdomItem(slang, QStringLiteral("Exercise"), &WisdomPanel::rgSlangItems1Click);
    wisdomItem(m_groupBar->group(rgWords), QStringLiteral("New Words"),
               &WisdomPanel::rgWordsItems0Click);
}

void TfrmZoMain::buildNavigation()
{
    const struct
    {
        const char* name;
        const char* caption;
    } groups[] = {{"rgSpell", "1. Pinyin"},
                  {"rzWritting", "2. Chinese Character"},
                  {"rgLesson", "3. Orventa"},
                  {"rgSlang", "4. Idiomatic Phrases"},
                  {"rgWords", "5. Vocabulary"},
                  {"rzGrammar", "6. Grammar"},
                  {"rzCulture", "7. Chinese Culture"},
                  {"rgMySentence", "8. My Sentences"}};
    for (const auto& g : groups) {
        NavGroup* group =
            m_groupBar->addGroup(QString::fromLatin1(g.name), QString::fromLatin1(g.caption));
        group->setFont(pixelFont(QStringLiteral("SimSun"), 12));
    }
    m_groupBar->group(rgLesson)->setCaptionColor(Qt::white);

    // Opening a group clicks its first item, then marks it selected.
    connect(m_groupBar, &GroupBar::groupOpened, this, [](NavGroup* group) {
        if (group->items().isEmpty())
            return;
        NavItem* first = group->items().front();
        first->click();
        group->select(first);
    });
}

void TfrmZoMain::openFixedItem(NavItem* item, QWidget* panel)
{
    connect(item, &NavItem::clicked, this, [this, panel] { showPanel(panel); });
}

void TfrmZoMain::FormCreate()
{
    m_session->loadSettings(IniFile(CoursePaths::join(QStringLiteral("Config.ini"))));
    // Keying the file is the slow step of opening a course: in the background
    // it starts before the frame is built, and the frame and the panels are
    // built on this thread meanwhile.
    if (m_opening == CourseOpening::InBackground)
        openInBackground();
}

void TfrmZoMain::openNow()
{
    buildPanels();
    // A failure here (no database, wrong key, damaged file) is shown and the
    // remaining steps are skipped: the program runs without content.
    try {
        m_session->openConnection();
    } catch (const AppError& e) {
        courseNotOpened(e.message());
        return;
    }
    finishCreate();
}

void TfrmZoMain::openInBackground()
{
    // Only the keying runs on the other thread; the session is not touched
    // here until it has finished.
    auto failure = std::make_shared<QString>();
    m_opener = QThread::create([session = m_session.get(), failure] {
        // The keying gives way to the window being shown and filled: with two
        // cores, it would otherwise take the display server's turn.
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
        try {
            session->openConnection();
        } catch (const AppError& e) {
            *failure = e.message();
        } catch (const std::exception& e) {
            *failure = QString::fromLocal8Bit(e.what());
        }
    });
    m_opener->setParent(this);
    connect(m_opener, &QThread::finished, this, [this, failure] {
        m_opener->deleteLater();
        m_opener = nullptr;
        m_keyFailure = *failure;
        // A window on its way to the screen is shown first; its first paint
        // finishes the opening.
        // (A window the display does not show soon opens the course anyway.)
        if (isVisible() && !onScreen()) {
            QTimer::singleShot(500, this, &TfrmZoMain::finishOpening);
            return;
        }
        finishOpening();
    });
    m_opener->start();
}

bool TfrmZoMain::onScreen() const
{
    return windowHandle() && windowHandle()->isExposed();
}

// The key is derived (or failed) and the window, if shown, is on screen.
void TfrmZoMain::finishOpening()
{
    if (m_opened)
        return;
    m_opened = true;
    buildPanelsOnce();
    if (!m_keyFailure.isEmpty()) {
        courseNotOpened(m_keyFailure);
        return;
    }
    finishCreate();
}

// The panels and the help page need no database: once the frame is on screen
// they are built while the key is still being derived, whichever comes first.
void TfrmZoMain::buildPanelsOnce()
{
    if (pnlKnowledge)
        return;
    buildPanels();
    showPanel(pnlKnowledge);
    ShowPage(QStringLiteral("Help\\index.htm"));
}

void TfrmZoMain::finishCreate()
{
    if (!guarded([this] { OpenDatabase(); }))
        return;

    actLeftExecute();
    actToolbarExecute();
    ActionMainMenuBar1->setEnabled(true);
    for (QAction* a : std::as_const(m_courseActions))
        a->setEnabled(true);

    if (m_opening == CourseOpening::Now) {
        showPanel(pnlKnowledge);
        ShowPage(QStringLiteral("Help\\index.htm"));
    }
    emit courseOpened();
}

// Without a course the frame still serves: Exit, Help, About and opening a
// sound file work, and the message says which file failed and what to do.
void TfrmZoMain::courseNotOpened(const QString& engineText)
{
    ActionMainMenuBar1->setEnabled(true);
    actToolbarExecute();
    showPanel(pnlKnowledge);
    ShowPage(QStringLiteral("Help\\index.htm"));
    showError(m_session->openFailureText(engineText));
}

void TfrmZoMain::OpenDatabase()
{
    m_session->openDataSets();

    LoadLessonCatalogs();
    LoadKnowledgeGroup(m_groupBar->group(rgSpell), QStringLiteral("PinYin"));
    LoadKnowledgeGroup(m_groupBar->group(rzWritting), QStringLiteral("Writing"));
    LoadKnowledgeGroup(m_groupBar->group(rzGrammar), QStringLiteral("Grammar"));
    LoadKnowledgeGroup(m_groupBar->group(rzCulture), QStringLiteral("Culture"));
    RefreshMySentenceCatalogs();
}

// ---- navigation -------------------------------------------------------------

NavItem* TfrmZoMain::AddGroupItem(NavGroup* group, const QString& caption, const QString& key,
                                  int tag)
{
    NavItem* item = group->addItem(caption, key, tag);
    connect(item, &NavItem::clicked, this, &TfrmZoMain::GroupItemClick);
    return item;
}

void TfrmZoMain::GroupItemClick(NavItem* item)
{
    const QString key = item->key();
    switch (item->tag()) {
    case TagCatalog:
        guarded([&] { ShowCatalog(key); });
        break;
    case TagMySentenceCategory:
        guarded([&] { OpenMySentenceCatalog(key); });
        break;
    case TagPage:
        showPanel(pnlKnowledge);
        ShowPage(key);
        break;
    default:
        break;
    }
}

void TfrmZoMain::LoadLessonCatalogs()
{
    DataSet catalogs;
    catalogs.open(m_session->Conn(), Sql::lessonCatalogs());
    NavGroup* group = m_groupBar->group(rgLesson);
    for (catalogs.first(); !catalogs.eof(); catalogs.next()) {
        const QString name = catalogs.text(QStringLiteral("LCatalog"));
        AddGroupItem(group, name, name, TagCatalog);
    }
}

void TfrmZoMain::LoadKnowledgeGroup(NavGroup* group, const QString& section)
{
    DataSet pages;
    pages.open(m_session->Conn(), Sql::knowledgeSection(section));
    for (pages.first(); !pages.eof(); pages.next())
        AddGroupItem(group, pages.text(QStringLiteral("KTitle")),
                     pages.text(QStringLiteral("KURL")), TagPage);
}

void TfrmZoMain::RefreshMySentenceCatalogs()
{
    NavGroup* group = m_groupBar->group(rgMySentence);
    group->clearItems();
    connect(group->addItem(QStringLiteral("Manage My Categories"), QString(), -1),
            &NavItem::clicked, this,
            [this] { guarded([this] { pnlMySentence->rgMySentenceItems0Click(); }); });
    DataSet categories;
    categories.open(m_session->Conn(), Sql::mySentenceCategories());
    for (categories.first(); !categories.eof(); categories.next()) {
        const QString name = categories.text(QStringLiteral("LCatalog"));
        AddGroupItem(group, name, name, TagMySentenceCategory);
    }
}

void TfrmZoMain::actPinyinExecute(int groupIndex)
{
    m_groupBar->openGroupAt(groupIndex);
}

// ---- panels -----------------------------------------------------------------

void TfrmZoMain::showStatusMessage(const QString& text)
{
    StatusBar1->showMessage(text, 8000);
}

void TfrmZoMain::showPanel(QWidget* panel)
{
    m_panels->setCurrentWidget(panel);
}

QWidget* TfrmZoMain::frontPanel() const
{
    return m_panels->currentWidget();
}

bool TfrmZoMain::ShowPage(const QString& address)
{
    return pnlKnowledge->ShowPage(address);
}

void TfrmZoMain::ShowCatalog(const QString& name)
{
    pnlLesson->ShowCatalog(name);
}

void TfrmZoMain::PlayLessonSegment(int from, int to)
{
    pnlLesson->PlayLessonSegment(from, to);
}

AppFrame::ExerciseReply TfrmZoMain::ShowExerciseResult(bool isRight, const QString& message)
{
    return ::ShowExerciseResult(*frmMsgBox, isRight, message);
}

void TfrmZoMain::ShowSyllableStrip(QWidget* panel, const QString& pinyin, int size,
                                   bool transparent, int top, int left, const QString& chinese)
{
    SyllableStrip::show(objects(ObjectList::Syllables), *m_session, panel, pinyin, size,
                        transparent, top, left, chinese);
}

void TfrmZoMain::OpenMySentenceCatalog(const QString& name)
{
    pnlMySentence->OpenMySentenceCatalog(name);
}

void TfrmZoMain::RemoveMySentenceCatalogItem(const QString& name)
{
    NavGroup* group = m_groupBar->group(rgMySentence);
    const QList<NavItem*> items = group->items();
    for (qsizetype i = 1; i < items.size(); ++i) {
        if (items[i]->caption().compare(name, Qt::CaseInsensitive) == 0) {
            group->removeItem(items[i]);
            break;
        }
    }
    if (!group->items().isEmpty())
        group->items().front()->click();
}

void TfrmZoMain::PlayMediaFile(const QString& file)
{
    ::PlayMediaFile(m_session->MP(), file);
}

// ---- frame ------------------------------------------------------------------

void TfrmZoMain::actLeftExecute()
{
    if (auto* a = findChild<QAction*>(QStringLiteral("actLeft")))
        a->trigger(); // flips the check mark and toggles the pane
}

void TfrmZoMain::toggleLeftPane()
{
    // The pane's width is fixed, so its maximum is the width it has.
    pnlLeft->setFixedWidth(pnlLeft->maximumWidth() == 0 ? kLeftPaneWidth : 0);
    pnlLeft->show();
}

void TfrmZoMain::actToolbarExecute()
{
    if (auto* a = findChild<QAction*>(QStringLiteral("actToolbar")))
        a->trigger();
}

void TfrmZoMain::HelpContents1Execute()
{
    showPanel(pnlKnowledge);
    ShowPage(QStringLiteral("Help\\index.htm"));
}

void TfrmZoMain::actAccWebsiteExecute()
{
    KnowledgePanel::openShellLink(QStringLiteral("Help\\AccessWebsite.url"));
}

void TfrmZoMain::actOnlineSupportExecute()
{
    KnowledgePanel::openShellLink(QStringLiteral("Help\\OnlineSupport.url"));
}

void TfrmZoMain::actAboutExecute()
{
    TAboutBox box(this);
    dialogs().runDialog(box);
}

void TfrmZoMain::FileOpen1Accept()
{
    DialogService::FileRequest request;
    request.title = QStringLiteral("Open Lesson");
    request.filter = QStringLiteral("TXT File|*.txt|ALL File|*.*");
    request.defaultExtension = QStringLiteral(".txt");
    request.folder = AppPath();
    const QString file = dialogs().openExistingFile(request);
    if (file.isEmpty())
        return;
    // A file the device cannot play ends with the device's own error text.
    guarded([&] {
        MediaPlayer& player = m_session->MP();
        player.Open(file);
        player.Play();
    });
}

bool TfrmZoMain::event(QEvent* event)
{
    if (event->type() == QEvent::Paint && m_opening == CourseOpening::InBackground
        && !m_panelsQueued && onScreen()) {
        // On screen: the panels come next, while the key may still be derived.
        m_panelsQueued = true;
        QTimer::singleShot(0, this, [this] {
            if (m_opener)
                buildPanelsOnce();
            else
                finishOpening();
        });
    }
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        move(0, 0);
    }
    return QMainWindow::event(event);
}
