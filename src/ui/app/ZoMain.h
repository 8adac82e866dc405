#pragma once

#include "content/Connection.h"
#include "content/DataSet.h"

#include <QList>
#include <QMainWindow>

class GroupBar;
class KnowledgePanel;
class MediaPlayer;
class LessonPanel;
class NavGroup;
class NavItem;
class QAction;
class QFrame;
class QLabel;
class QMenuBar;
class QStackedWidget;
class QStatusBar;
class QToolBar;
class QToolButton;
class TfrmProcess;
class TLessons;
class TLine;

// The main window: owns every feature's panel, the navigation bar, the lesson
// model, the content database and its data sets, and the run-time object
// lists, and dispatches the learner's navigation.
class TfrmZoMain final : public QMainWindow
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

    // Builds the window for the course in appFolder (the program folder).
    explicit TfrmZoMain(const QString& appFolder, QWidget* parent = nullptr);
    ~TfrmZoMain() override;

    // ---- navigation ----
    NavItem* AddGroupItem(NavGroup* group, const QString& caption, const QString& key, int tag);
    void GroupItemClick(NavItem* item);
    void LoadLessonCatalogs();
    void LoadKnowledgeGroup(NavGroup* group, const QString& section);
    void RefreshMySentenceCatalogs();
    // View menu: opens the group whose index is the action's tag.
    void actPinyinExecute(int groupIndex);

    // ---- panels ----
    void showPanel(QWidget* panel);
    QWidget* frontPanel() const;
    bool ShowPage(const QString& address);
    void ShowCatalog(const QString& name);
    void OpenMySentenceCatalog(const QString& name);
    // Plays a range (milliseconds) of the open lesson's recording.
    void PlayLessonSegment(int from, int to);
    // Opens the Add to My Sentences dialog for a lesson line.
    void AddLineToMySentences(TLine* line);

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

    static void FreeObjects(QList<QObject*>& list);

    // ---- state other features use ----
    Connection Conn;
    DataSet TblLessonDef;
    DataSet tblSLang;
    DataSet tblWords;
    DataSet tblWordsForQuery;
    QString CurrentCatalog;
    int SlideSpeed = 1;
    TLessons* lessons() const { return m_lessons; }
    // The program's one media player.
    MediaPlayer* MP = nullptr;
    TfrmProcess* frmProcess() const { return m_progress; }
    GroupBar* groupBar() const { return m_groupBar; }
    bool databaseOpen() const { return Conn.isOpen(); }

    // The run-time object lists.
    QList<QObject*> lessonNumberLabels;
    QList<QObject*> exerciseWordLabels;
    QList<QObject*> exerciseBoxes;
    QList<QObject*> languagePointFrames;
    QList<QObject*> syllableLabels;

    // Controls.
    QMenuBar* ActionMainMenuBar1 = nullptr;
    QToolBar* RzToolbar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QFrame* pnlLeft = nullptr;
    KnowledgePanel* pnlKnowledge = nullptr;
    LessonPanel* pnlLesson = nullptr;
    QWidget* pnlWisdom = nullptr;
    QWidget* pnlSearch = nullptr;
    QWidget* pnlMySentence = nullptr;

protected:
    bool event(QEvent* event) override;

private:
    void FormCreate();
    void OpenDatabase();
    void buildFrame();
    void buildActions();
    void buildNavigation();
    void openFixedItem(NavItem* item, QWidget* panel);
    void openShellLink(const QString& relative);

    TLessons* m_lessons = nullptr;
    TfrmProcess* m_progress = nullptr;
    GroupBar* m_groupBar = nullptr;
    QStackedWidget* m_panels = nullptr;
    bool m_activated = false;
};
