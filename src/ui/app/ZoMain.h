#pragma once

#include "app/AppFrame.h"
#include "app/AppPath.h"

#include <memory>
#include <QList>
#include <QMainWindow>

class CourseSession;
class GroupBar;
class KnowledgePanel;
class LessonPanel;
class MySentencePanel;
class NavGroup;
class NavItem;
class QAction;
class QFrame;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QThread;
class QToolBar;
class SearchPanel;
class TfrmMsgBox;
class TfrmProcess;
class TLessons;
class WisdomPanel;

// The main window: the frame (menus, toolbar, status bar, navigation bar and
// the stacked content panels), the course session it hands to every panel,
// and the dispatch of the learner's navigation. The panels do the features'
// work; the window reaches them through their public operations only.
class TfrmZoMain final : public QMainWindow, public AppFrame
{
    Q_OBJECT

public:
    // Navigation group indexes, top to bottom.
    enum Group {
        rgSpell,
        rzWritting,
        rgLesson,
        rgSlang,
        rgWords,
        rzGrammar,
        rzCulture,
        rgMySentence
    };
    // Tags of the items built from data.
    static constexpr int TagCatalog = 0;
    static constexpr int TagMySentenceCategory = 3;
    static constexpr int TagPage = 5;

    // When the course's database is opened: during construction, or keyed on
    // another thread while the window shows (the program's choice: keying the
    // encrypted file is slow by design). Until it is open the menus are
    // disabled and the navigation is empty, so nothing reaches the database.
    enum class CourseOpening { Now, InBackground };

    // Builds the window for the course in the course root (a folder, when
    // the learner's data lives beside the course).
    explicit TfrmZoMain(const AppRoots& roots, QWidget* parent = nullptr,
                        CourseOpening opening = CourseOpening::Now);
    ~TfrmZoMain() override;

    // ---- navigation ----
    NavItem* AddGroupItem(NavGroup* group, const QString& caption, const QString& key, int tag);
    void GroupItemClick(NavItem* item);
    void LoadLessonCatalogs();
    void LoadKnowledgeGroup(NavGroup* group, const QString& section);
    void RefreshMySentenceCatalogs() override;
    void showStatusMessage(const QString& text) override;
    // View menu: opens the group whose index is the action's tag.
    void actPinyinExecute(int groupIndex);

    // ---- panels ----
    void showPanel(QWidget* panel) override;
    QWidget* frontPanel() const;
    bool ShowPage(const QString& address);
    void ShowCatalog(const QString& name);
    void OpenMySentenceCatalog(const QString& name);
    void RemoveMySentenceCatalogItem(const QString& name) override;
    void PlayMediaFile(const QString& file) override;
    void PlayLessonSegment(int from, int to) override;
    ExerciseReply ShowExerciseResult(bool isRight, const QString& message) override;
    void ShowSyllableStrip(QWidget* panel, const QString& pinyin, int size, bool transparent,
                           int top, int left, const QString& chinese) override;

    // ---- frame ----
    void actLeftExecute(); // the View menu entry: toggles pane and check mark
    void toggleLeftPane(); // the pane toggle alone (toolbar button)
    void actToolbarExecute();
    void HelpContents1Execute();
    void actAccWebsiteExecute();
    void actOnlineSupportExecute();
    void actAboutExecute();
    // Ctrl+O: pick a file and play it on the media player.
    void FileOpen1Accept();

    TfrmProcess& progress() override { return *m_progress; }
    QList<QObject*>& objects(ObjectList list) override;

    // What tests and the program's start look at.
    CourseSession& session() const { return *m_session; }
    TfrmProcess* frmProcess() const { return m_progress; }
    GroupBar* groupBar() const { return m_groupBar; }
    LessonPanel* lessonPanel() const { return pnlLesson; }
    KnowledgePanel* knowledgePanel() const { return pnlKnowledge; }
    WisdomPanel* wisdomPanel() const { return pnlWisdom; }
    MySentencePanel* mySentencePanel() const { return pnlMySentence; }
    SearchPanel* searchPanel() const { return pnlSearch; }
    TLessons* lessons() const;
    bool databaseOpen() const;

signals:
    // The course is open and the navigation filled (not raised when opening failed).
    void courseOpened();

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void openNow();
    void openInBackground();
    void buildPanelsOnce();
    void finishOpening();
    bool onScreen() const;
    void finishCreate();
    void courseNotOpened(const QString& engineText);
    void OpenDatabase();
    void buildFrame();
    void buildActions();
    void buildNavigation();
    void buildPanels();
    void openFixedItem(NavItem* item, QWidget* panel);

    std::unique_ptr<CourseSession> m_session;
    CourseOpening m_opening;
    QThread* m_opener = nullptr;
    bool m_panelsQueued = false;
    bool m_opened = false;     // the background opening has finished
    QString m_keyFailure;      // why keying failed; empty when it did not
    QList<QAction*> m_courseActions; // enabled once the course is open
    QList<QObject*> m_objects[5];
    TfrmProcess* m_progress = nullptr;
    TfrmMsgBox* frmMsgBox = nullptr;
    GroupBar* m_groupBar = nullptr;
    QStackedWidget* m_panels = nullptr;
    bool m_activated = false;

    QMenuBar* ActionMainMenuBar1 = nullptr;
    QToolBar* RzToolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* pnlLeft = nullptr;
    KnowledgePanel* pnlKnowledge = nullptr;
    LessonPanel* pnlLesson = nullptr;
    WisdomPanel* pnlWisdom = nullptr;
    SearchPanel* pnlSearch = nullptr;
    MySentencePanel* pnlMySentence = nullptr;
};
