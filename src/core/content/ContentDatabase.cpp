/*
 * Names the course and learner database files, gives the key used to open them, and creates their
 * tables and views on a Connection. createSchema is meant for an empty course file and creates the
 * learner table there as well, while createLearnerSchema may run on a file that already has its
 * table.
 */
#include "content/ContentDatabase.h"

#include "app/AppPath.h"

namespace ContentDatabase {

QString fileName()
{
    return QStringLiteral("China.bin");
}

// The same fixed key comes back on every call; a file keyed with a different text fails when
// Connection::open reads its schema.
QString password()
{
    return QStringLiteral("K4T9WQ2ZB7XN1PR5MD3H");
}

QString path()
{
    // Plain concatenation: any separator between folder and name has to come from AppPath's
    // result.
    return AppPath() + fileName();
}

QString learnerFileName()
{
    return QStringLiteral("Learner.bin");
}

QString learnerPath()
{
    // As path(): any separator must come from LearnerPath's result.
    return LearnerPath() + learnerFileName();
}

void createLearnerSchema(Connection& conn)
{
    // IF NOT EXISTS lets this run on every open; an existing MySentence table is kept as it is,
    // without checking its columns.
    conn.execScript(QStringLiteral(R"sql(
CREATE TABLE IF NOT EXISTS MySentence (
    ID INTEGER PRIMARY KEY,
    LCatalog TEXT COLLATE NOCASE,
    LSpell TEXT COLLATE NOCASE,
    LChinese TEXT COLLATE NOCASE,
    LEnglish TEXT COLLATE NOCASE,
    LAudioFile TEXT COLLATE NOCASE);
)sql"));
}

// The course tables are created without IF NOT EXISTS, so on a file that already has them
// execScript throws DbError, and statements run before the failing one stay in the file.
// View_LessonContents matches Contents.LessonID against LessonDef.ID, and its LChinese1 is
// LChinese with every underscore removed.
void createSchema(Connection& conn)
{
    // Text columns compare without regard to case (the connection's NOCASE
    // folds every alphabet). The views deliver the columns the program reads;
    // lesson titles and catalogs are joined through LCataID.
    conn.execScript(QStringLiteral(R"sql(
CREATE TABLE LessonCatalog (
    ID INTEGER PRIMARY KEY,
    LCataID INTEGER NOT NULL,
    LCatalog TEXT COLLATE NOCASE NOT NULL,
    LComment TEXT COLLATE NOCASE,
    LOrder INTEGER NOT NULL DEFAULT 0);
CREATE TABLE LessonDef (
    ID INTEGER PRIMARY KEY,
    LCataID INTEGER NOT NULL,
    Lesson TEXT COLLATE NOCASE NOT NULL,
    LessonID INTEGER NOT NULL,
    LessonFileNameC TEXT COLLATE NOCASE,
    LessonBG TEXT COLLATE NOCASE);
CREATE TABLE Contents (
    ID INTEGER PRIMARY KEY,
    LessonID INTEGER NOT NULL,
    LCOrder INTEGER NOT NULL,
    LChinese TEXT COLLATE NOCASE,
    LSpell TEXT COLLATE NOCASE,
    LEnglish TEXT COLLATE NOCASE,
    LStartChinese INTEGER NOT NULL DEFAULT 0,
    LEndChinese INTEGER NOT NULL DEFAULT 0);
CREATE INDEX ContentsByLesson ON Contents (LessonID, LCOrder);
CREATE TABLE LessonKnowledge (
    ID INTEGER PRIMARY KEY,
    LessonID INTEGER NOT NULL,
    LKTitle TEXT COLLATE NOCASE,
    LKComment TEXT COLLATE NOCASE);
CREATE INDEX LessonKnowledgeByLesson ON LessonKnowledge (LessonID);
CREATE TABLE Knowledge (
    ID INTEGER PRIMARY KEY,
    KCatalog TEXT COLLATE NOCASE NOT NULL,
    KTitle TEXT COLLATE NOCASE,
    KURL TEXT COLLATE NOCASE,
    KComment TEXT COLLATE NOCASE,
    KOrder INTEGER NOT NULL DEFAULT 0);
CREATE TABLE Slang (
    ID INTEGER PRIMARY KEY,
    SNO TEXT COLLATE NOCASE,
    SChinese TEXT COLLATE NOCASE,
    SSpell TEXT COLLATE NOCASE,
    SEnglish TEXT COLLATE NOCASE,
    SExampleC1 TEXT COLLATE NOCASE,
    SExampleE1 TEXT COLLATE NOCASE);
CREATE INDEX SlangBySpell ON Slang (SSpell);
CREATE TABLE Words (
    ID INTEGER PRIMARY KEY,
    WChinese TEXT COLLATE NOCASE,
    WSpell TEXT COLLATE NOCASE,
    WEnglish TEXT COLLATE NOCASE,
    WComment TEXT COLLATE NOCASE,
    WSound TEXT COLLATE NOCASE);
CREATE INDEX WordsByID ON Words (ID);
CREATE INDEX WordsByChinese ON Words (WChinese);
CREATE INDEX WordsBySpell ON Words (WSpell);
CREATE VIEW View_Lesson AS
    SELECT d.ID AS ID, c.LCatalog AS LCatalog, d.Lesson AS Lesson, d.LessonID AS LessonID
    FROM LessonDef d JOIN LessonCatalog c ON c.LCataID = d.LCataID;
CREATE VIEW View_LessonContents AS
    SELECT t.ID AS ID, t.LessonID AS LessonID, t.LCOrder AS LCOrder,
           t.LSpell AS LSpell, t.LChinese AS LChinese,
           replace(t.LChinese, '_', '') AS LChinese1,
           t.LEnglish AS LEnglish, t.LStartChinese AS LStartChinese,
           t.LEndChinese AS LEndChinese, d.LessonFileNameC AS LessonFileNameC
    FROM Contents t JOIN LessonDef d ON d.ID = t.LessonID;
)sql"));
    // The course file keeps the saved sentences where the learner's data is
    // not apart from the course (see AppRoots).
    createLearnerSchema(conn);
}

} // namespace ContentDatabase
