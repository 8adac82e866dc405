#pragma once

#include <QString>
#include <QStringList>

class Connection;

// The learner's categories of saved sentences. A category is a distinct value
// of MySentence.LCatalog: it exists while one row carries its name. Names are
// bound values, so any text (apostrophes, SQL, blanks) is matched and stored
// exactly; the connection compares them without regard to letter case.
namespace MySentenceCategories {

// The category names in the order the database groups them.
QStringList names(Connection& conn);
int sentenceCount(Connection& conn, const QString& category);

// Gives every sentence of oldName the name newName, as typed (blanks kept).
// A newName that is already a category merges the two: every sentence of both
// stays, under the one name. Throws AppError("Please input category name!")
// when newName is blank; one transaction. Returns the rows changed.
int rename(Connection& conn, const QString& oldName, const QString& newName);

// Deletes every sentence of the category in one transaction; returns how many.
int remove(Connection& conn, const QString& name);

// Widths of the sentence grid's Chinese and English columns for a grid
// gridWidth wide: 40 % (halves to even) and the rest less 60.
struct SentenceColumns
{
    int chinese;
    int english;
};
SentenceColumns sentenceColumns(int gridWidth);

} // namespace MySentenceCategories
