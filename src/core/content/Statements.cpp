/*
 * Builds each SqlQuery the program runs against the content database: a text with "?"
 * placeholders, plus the values for them in placeholder order. Nothing is executed here; Statement
 * prepares and binds the pair. The letter queries take their condition from
 * Phrasebook::letterCondition, applied to the spelling column of a mode, and append its text and
 * values after "where".
 */
#include "content/Statements.h"

#include "phrasebook/Phrasebook.h"

namespace Sql {

SqlQuery lessonCatalogs()
{
    // A query with no placeholders carries an empty value list, so Statement's count check passes.
    return {QStringLiteral("Select ID, LCataID, LCatalog, LComment, LOrder from LessonCatalog "
                           "order by LOrder"),
            {}};
}

SqlQuery lessonsOfCatalog(const QString& catalog)
{
    return {QStringLiteral("Select * from View_Lesson where LCatalog = ? order by LessonID"),
            {catalog}};
}

SqlQuery linesOfLesson(qint64 lessonKey)
{
    return {QStringLiteral("Select * from Contents where LessonID = ? order by LCOrder"),
            {lessonKey}};
}

SqlQuery languagePoints(qint64 lessonKey)
{
    return {QStringLiteral("Select * from LessonKnowledge where LessonID = ?"), {lessonKey}};
}

SqlQuery knowledgeSection(const QString& section)
{
    return {QStringLiteral("Select ID, KTitle, KURL, KComment, KOrder from Knowledge "
                           "where KCatalog=? order by KOrder"),
            {section}};
}

SqlQuery allPhrases()
{
    return {QStringLiteral("Select * from SLang"), {}};
}

SqlQuery phrasesOfLength(int length)
{
    // Len is applied to SChinese by the database, and PhraseChoice passes a length it counts
    // itself, so the two counts must agree. SQLite matches table names without regard to case, so
    // "Slang" and "SLang" name the same table.
    return {QStringLiteral("Select * from Slang where Len(SChinese)=?"), {length}};
}

SqlQuery allWords()
{
    return {QStringLiteral("Select * from Words"), {}};
}

namespace {

SqlQuery ofLetter(const QString& head, Phrasebook::Mode mode, const QString& letter)
{
    // The condition's values are passed on unchanged, so its placeholders must be the only ones in
    // the final text; a head must contain none.
    const SqlQuery condition = Phrasebook::letterCondition(Phrasebook::spellColumn(mode), letter);
    return {head + QStringLiteral(" where ") + condition.text, condition.params};
}

} // namespace

SqlQuery phrasesOfLetter(const QString& letter)
{
    return ofLetter(QStringLiteral("Select * from Slang"), Phrasebook::Mode::Phrases, letter);
}

SqlQuery wordsOfLetter(const QString& letter)
{
    return ofLetter(QStringLiteral("Select * from Words"), Phrasebook::Mode::Words, letter);
}

SqlQuery mySentenceCategories()
{
    // Group by yields each category once. Because a category exists only through its sentences,
    // one with no sentences left does not appear. There is no order clause, so the engine decides
    // the order.
    return {QStringLiteral("Select LCatalog from MySentence Group by LCatalog"), {}};
}

SqlQuery mySentencesOfCategory(const QString& category)
{
    return {QStringLiteral("Select * from MySentence where LCatalog = ? order by ID"), {category}};
}

SqlQuery mySentenceDuplicate(const QString& category, const QString& chinese)
{
    // Returns the rows that already hold this exact Chinese text in this category; an empty result
    // means there is no duplicate.
    return {QStringLiteral("Select * from MySentence where LCatalog = ? and LChinese = ?"),
            {category, chinese}};
}

SqlQuery insertMySentence(const QString& category, const QString& spell, const QString& chinese,
                          const QString& english, const QString& audioFile)
{
    return {QStringLiteral("Insert into MySentence (LCatalog, LSpell, LChinese, LEnglish, "
                           "LAudioFile) values (?, ?, ?, ?, ?)"),
            {category, spell, chinese, english, audioFile}};
}

SqlQuery renameMySentenceCategory(const QString& newName, const QString& oldName)
{
    // newName is listed first because its placeholder comes first in the text; swapping the two
    // values would rename in the opposite direction.
    return {QStringLiteral("update MySentence Set LCatalog = ? where LCatalog = ?"),
            {newName, oldName}};
}

SqlQuery deleteMySentenceCategory(const QString& category)
{
    // Deleting every sentence of a category also removes the category itself from
    // mySentenceCategories.
    return {QStringLiteral("Delete from MySentence where LCatalog = ?"), {category}};
}

} // namespace Sql
