#pragma once

#include "content/Connection.h"

// Every statement the program sends to the content database. Values are bound
// parameters, never part of the text.
namespace Sql {

SqlQuery lessonCatalogs();
SqlQuery lessonsOfCatalog(const QString& catalog);
SqlQuery linesOfLesson(qint64 lessonKey);
SqlQuery languagePoints(qint64 lessonKey);
SqlQuery knowledgeSection(const QString& section);
SqlQuery allPhrases();                // the standing phrase data set
SqlQuery phrasesOfLength(int length); // phrases whose Chinese has this many characters
SqlQuery allWords();
// The phrases, or the words, whose Pinyin begins with a tab's letter.
SqlQuery phrasesOfLetter(const QString& letter);
SqlQuery wordsOfLetter(const QString& letter);
SqlQuery mySentenceCategories();
SqlQuery mySentencesOfCategory(const QString& category); // in the order they were saved
SqlQuery mySentenceDuplicate(const QString& category, const QString& chinese);
SqlQuery insertMySentence(const QString& category, const QString& spell, const QString& chinese,
                          const QString& english, const QString& audioFile);
SqlQuery renameMySentenceCategory(const QString& newName, const QString& oldName);
SqlQuery deleteMySentenceCategory(const QString& category);

// Names of the whole-table data sets.
inline QString lessonDefTable()
{
    return QStringLiteral("LessonDef");
}
inline QString wordsTable()
{
    return QStringLiteral("Words");
}
inline QString mySentenceTable()
{
    return QStringLiteral("MySentence");
}

} // namespace Sql
