#include "app/CourseSession.h"

#include "app/IniFile.h"
#include "audio/MediaPlayer.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "content/Statements.h"

CourseSession::CourseSession() : m_player(std::make_unique<MediaPlayer>())
{
    m_player->setObjectName(QStringLiteral("MP"));
}

CourseSession::~CourseSession() = default;

void CourseSession::loadSettings(const IniFile& ini)
{
    m_settings.LoadSettings(ini);
    SlideSpeed = readSlideSpeed(ini);
}

void CourseSession::open()
{
    openConnection();
    openDataSets();
}

void CourseSession::openConnection()
{
    m_conn.close();
    m_inUse.release();
    m_conn.open(ContentDatabase::path(), ContentDatabase::password());
    // A course builder refuses to replace the file while this is held; the
    // program runs on whether or not it can be taken.
    m_inUse.acquire(ContentDatabase::path(), FileInUse::Mode::Shared);
}

void CourseSession::openDataSets()
{
    m_lessonDef.openTable(m_conn, Sql::lessonDefTable());
    m_phrases.open(m_conn, Sql::allPhrases());
    // "Select * from Words" in the table's own order, as a table data set:
    // random moves seek by rowid instead of counting rows up to the record.
    m_words.openTable(m_conn, Sql::wordsTable());
    m_wordsTable.openTable(m_conn, Sql::wordsTable());
}

bool CourseSession::openLessonRecording(Reopen reopen)
{
    const QString audio = m_lesson.AudioFile;
    if (audio.trimmed().isEmpty() || !CoursePaths::exists(audio))
        return false;
    const QString path = CoursePaths::join(audio);
    if (reopen == Reopen::Always || m_player->FileName() != path || !m_player->isOpen())
        m_player->Open(path);
    return true;
}
