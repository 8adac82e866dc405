#pragma once

#include "app/RandomGenerator.h"
#include "content/Connection.h"
#include "content/DataSet.h"
#include "content/FileInUse.h"
#include "lessons/Lesson.h"
#include "lessons/LessonSettings.h"

#include <memory>

class IniFile;
class MediaPlayer;

// What every feature of the program shares for one course: the connection to
// the content database and its standing data sets, the lesson catalog opened
// last, the open lesson, the one media player, the lesson settings and the
// random generator. The main window owns one and hands it to every panel.
class CourseSession
{
public:
    CourseSession();
    ~CourseSession();
    CourseSession(const CourseSession&) = delete;
    CourseSession& operator=(const CourseSession&) = delete;

    // Reads the settings file's lesson section and the splash speed.
    void loadSettings(const IniFile& ini);

    // Opens the course's content database and its standing data sets; throws
    // DbError with the engine's text when it cannot (AppError when the
    // learner's folder cannot be made). Where the learner's data lives apart
    // from the course (AppRoots), the connection's own file is the learner's
    // database and the course is attached to it, read only.
    void open();
    // The two steps of open(): keying the file (slow, by design of the
    // cipher; safe on another thread while nothing else uses the session) and
    // opening the data sets (on the thread that uses them).
    void openConnection();
    void openDataSets();
    bool isOpen() const { return m_conn.isOpen(); }
    // What to tell the learner when opening failed with engineText: which
    // file could not be opened and what to do.
    QString openFailureText(const QString& engineText) const;

    Connection& Conn() { return m_conn; }
    DataSet& TblLessonDef() { return m_lessonDef; }
    DataSet& tblSLang() { return m_phrases; }
    DataSet& tblWords() { return m_words; }
    DataSet& tblWordsForQuery() { return m_wordsTable; }

    // The lesson catalog opened last: the default category of a saved line.
    QString CurrentCatalog;
    int SlideSpeed = 1;

    MediaPlayer& MP() { return *m_player; }
    LessonSettings& settings() { return m_settings; }
    const LessonSettings& settings() const { return m_settings; }
    RandomGenerator& random() { return m_random; }
    Lesson& lesson() { return m_lesson; }
    const Lesson& lesson() const { return m_lesson; }

    // Opens the open lesson's recording on the player: afresh, or only when
    // the player does not hold it already. False, with the player as it was,
    // when the lesson has no recording or its file is missing.
    enum class Reopen { Always, WhenNeeded };
    bool openLessonRecording(Reopen reopen);

private:
    Connection m_conn;
    FileInUse m_inUse; // tells the course builder the file is open
    QString m_failedFile; // the file being opened when opening failed
    DataSet m_lessonDef;
    DataSet m_phrases;
    DataSet m_words;
    DataSet m_wordsTable;
    std::unique_ptr<MediaPlayer> m_player;
    LessonSettings m_settings;
    RandomGenerator m_random;
    Lesson m_lesson;
};
