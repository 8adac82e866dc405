#pragma once

#include "app/CourseSession.h"
#include "content/DataSet.h"
#include "lessons/LessonLabels.h"

#include <QLabel>
#include <QWidget>

class AppFrame;
class CourseSession;
class QCheckBox;
class QFrame;
class QScrollArea;
class LineDetailPanel;
class QTimer;
class QToolButton;
class SentenceExercise;
class ShadowingKeys;
class TLessons;
class TLine;
class WordExercise;

// The lesson panel: the header with the catalog and lesson titles, the lesson
// number labels and the page labels, and the scroll box in which the Text,
// Language Points and Exercise pages lie at one place. It opens catalogs and
// lessons from the session's database into the session's lesson, shows the
// lines (TLessons), plays their ranges and runs Play All.
class LessonPanel final : public QWidget
{
    Q_OBJECT

public:
    LessonPanel(CourseSession& session, AppFrame& frame, QWidget* parent = nullptr);

    TLessons* lessons() const { return m_lessons; }
    // The two exercises of the Exercise page.
    SentenceExercise* sentenceExercise() const { return m_sentenceExercise; }
    WordExercise* wordExercise() const { return m_wordExercise; }

    void ShowCatalog(const QString& name);
    void SelectLesson(LessonNumberLabel* label);
    void LoadLesson(qint64 key);
    void LoadLessonDef(qint64 key);
    void ShowLessonPage(PageLabel* label);
    void FitScrollBox(QWidget* page);
    void BuildLanguagePoints();
    // Play All: the whole recording with the line being heard in red.
    void sbPlayAllClick();
    void sbPauseClick();
    void sbStopAllClick();
    void TimerPlayAllTimer();
    bool playAllStarted() const;
    // Plays a range (milliseconds) of the lesson's recording; while Play All
    // runs, only when the learner agrees to stop it.
    void PlayLessonSegment(int from, int to);
    // Opens the Add to My Sentences dialog for a line.
    void AddLineToMySentences(TLine* line);
    // Shows the line's recording against its range of the lesson recording.
    void CompareLine(TLine* line);
    // The Text page's keys (Up, Down, Space, R, P, C).
    ShadowingKeys* shadowingKeys() const { return m_keys; }

    // Shared handler of the Pinyin and English check boxes: by tag, 0 Pinyin, 1 English.
    void chbEnglishClick(QCheckBox* box);

    LessonNumberLabel* currentLabel() const { return m_current; }
    QList<LessonNumberLabel*> numberLabels() const;
    // The picture shown on the exercise pages; null when the lesson has none.
    QImage background() const { return m_background; }

signals:
    // A lesson was opened: its exercises are to be made.
    void exercisesRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controls; from outside they are reached by their object names.
    // Header.
    QWidget* Panel3 = nullptr;
    QLabel* lblCatalog = nullptr;
    QLabel* lblLessonTitle = nullptr;
    PageLabel* rzlblText = nullptr;
    PageLabel* rzlblLanguagePoints = nullptr;
    PageLabel* rzlblExercise = nullptr;
    // Pages.
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* pageArea = nullptr; // the scroll box's content
    QFrame* shpBG = nullptr;     // shadow behind the page
    QWidget* pnlLessons = nullptr;
    QWidget* pnlLanguagePoints = nullptr;
    QWidget* pnlExercise = nullptr;
    QWidget* pnlExercise1 = nullptr;
    QWidget* pnlExercise2 = nullptr;
    QLabel* imgExerciseBG = nullptr;
    QLabel* Image2 = nullptr;
    // The Text page's top row.
    QCheckBox* chbPinyin = nullptr;
    QCheckBox* chbEnglish = nullptr;
    QToolButton* sbPlayAll = nullptr;
    QToolButton* sbPause = nullptr;
    QToolButton* sbStopAll = nullptr;
    QFrame* Shape2 = nullptr;
    QTimer* TimerPlayAll = nullptr;
    LineDetailPanel* rzpnlDetail = nullptr;

    DataSet tblLessonKnowledge;

    void layoutNumberLabels();
    bool openRecording(CourseSession::Reopen reopen);
    void applyPlainLook(LessonNumberLabel* label);
    void applyCurrentLook(LessonNumberLabel* label);
    void alignPages();

    CourseSession& m_session;
    AppFrame& m_frame;
    TLessons* m_lessons = nullptr;
    SentenceExercise* m_sentenceExercise = nullptr;
    WordExercise* m_wordExercise = nullptr;
    ShadowingKeys* m_keys = nullptr;
    LessonNumberLabel* m_current = nullptr;
    QImage m_background;
    bool m_toldNoRecording = false;
};
