#pragma once

#include "content/Connection.h"

#include <memory>

struct sqlite3_stmt;

// One prepared statement with its values bound. Finalised when destroyed, so a
// reader never holds the file's lock longer than it reads.
class Statement
{
public:
    Statement(Connection& conn, const SqlQuery& query);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Advances to the next row; false when the statement is done.
    bool step();

    int columnCount() const;
    QString columnName(int column) const;
    // The value of a column of the current row: qint64, double, QString,
    // QByteArray or a null QVariant.
    QVariant value(int column) const;

private:
    struct Finalizer
    {
        void operator()(sqlite3_stmt* stmt) const;
    };

    void bind(int index, const QVariant& value);

    Connection& m_conn;
    // Owned from the moment it is prepared: a value that fails to bind throws
    // out of the constructor, where no destructor would finalise a raw handle.
    std::unique_ptr<sqlite3_stmt, Finalizer> m_stmt;
};
