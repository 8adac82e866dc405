/*
 * Lists, counts, renames and deletes the learner's sentence categories through the connection.
 * rename and remove each run their one statement inside inTransaction and read conn.changes()
 * there. sentenceColumns only works out grid widths and never touches the database.
 */
#include "mysentences/MySentenceCategories.h"

#include "app/AppError.h"
#include "content/Connection.h"
#include "content/DataSet.h"
#include "content/Statements.h"

#include <cmath>

namespace MySentenceCategories {

QStringList names(Connection& conn)
{
    QStringList out;
    DataSet set;
    set.open(conn, Sql::mySentenceCategories());
    for (set.first(); !set.eof(); set.next())
        out.append(set.text(QStringLiteral("LCatalog")));
    return out;
}

int sentenceCount(Connection& conn, const QString& category)
{
    DataSet set;
    set.open(conn, Sql::mySentencesOfCategory(category));
    return set.recordCount();
}

int rename(Connection& conn, const QString& oldName, const QString& newName)
{
    if (newName.trimmed().isEmpty())
        throw AppError(QStringLiteral("Please input category name!"));
    int changed = 0;
    inTransaction(conn, [&] {
        conn.exec(Sql::renameMySentenceCategory(newName, oldName));
        // Read straight after exec, still inside the transaction, so the count is this statement's
        // rows.
        changed = conn.changes();
    });
    return changed;
}

int remove(Connection& conn, const QString& name)
{
    int changed = 0;
    inTransaction(conn, [&] {
        conn.exec(Sql::deleteMySentenceCategory(name));
        changed = conn.changes();
    });
    return changed;
}

SentenceColumns sentenceColumns(int gridWidth)
{
    // nearbyint rounds halves to the even integer in the default mode.
    const int chinese = int(std::nearbyint(gridWidth * 0.4));
    // For a 500-pixel grid, Chinese gets 500 × 0.4 = 200 and English gets 500 − 200 − 60 = 240.
    return {chinese, gridWidth - chinese - 60};
}

} // namespace MySentenceCategories
