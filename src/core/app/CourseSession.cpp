#include "app/CourseSession.h"

#include "app/AppPath.h"
#include "app/IniFile.h"
#include "audio/MediaPlayer.h"
#include "content/ContentDatabase.h"
#include "content/CoursePaths.h"
#include "content/Statements.h"

#include <QDir>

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
    m_failedFile.clear();
    if (appRoots().apart()) {
        // An installed course is shared by every learner of the computer and
        // replaced by each update of the package: the saved sentences are
        // kept in the learner's own file, and the course is attached to it
        // read only. Statements name MySentence as before and find the
        // learner's table first; every other table is the course's.
        try {
            m_failedFile = ContentDatabase::learnerPath();
            if (!QDir().mkpath(LearnerPath()))
                throw AppError(QStringLiteral("Cannot create ") +
                               QDir::toNativeSeparators(LearnerPath()));
            m_conn.open(m_failedFile, ContentDatabase::password(),
                        Connection::OpenMode::CreateIfMissing);
            ContentDatabase::createLearnerSchema(m_conn);
            m_failedFile = ContentDatabase::path();
            m_conn.attachReadOnly(m_failedFile, QStringLiteral("course"),
                                  ContentDatabase::password());
        } catch (...) {
            m_conn.close();
            throw;
        }
    } else {
        m_failedFile = ContentDatabase::path();
        m_conn.open(m_failedFile, ContentDatabase::password());
    }
    m_failedFile.clear();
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

QString CourseSession::openFailureText(const QString& engineText) const
{
    const QString file = QDir::toNativeSeparators(m_failedFile);
    if (m_failedFile == ContentDatabase::learnerPath() && appRoots().apart())
        return engineText + QStringLiteral("\n\nYour saved sentences in \"%1\" could not be "
                                           "opened. Move the file away to start with an empty "
                                           "list, then start Velmora again.")
                                .arg(file);
    if (appRoots().apart())
        return engineText + QStringLiteral("\n\nThe course database \"%1\" could not be opened. "
                                           "Install Velmora again or open another course folder "
                                           "with --course.")
                                .arg(file);
    return engineText + QStringLiteral("\n\nThe course database \"%1\" could not be opened. "
                                       "Build the course again (./run.sh builds it beside the "
                                       "program) or open another course folder with --course.")
                            .arg(file);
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
