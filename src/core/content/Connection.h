#pragma once

#include "app/AppError.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

// A failure of the database engine; the message is the engine's own text.
class DbError : public AppError
{
public:
    using AppError::AppError;
};

// SQL text with its values. Values are never written into the text: each "?"
// is bound to the value of the same position, so an apostrophe or a "%" in a
// value cannot break or change a statement.
struct SqlQuery
{
    QString text;
    QVariantList params;
};

// The one connection to an encrypted content database.
//
// Text comparison on this connection ignores letter case for every alphabet
// ("=" on text columns, GROUP BY, ORDER BY), "like" matches "%" and "_"
// without regard to case ('ā%' finds 'Āyí'), and Len() counts characters.
// Several programs may have the same file open: a writer waits for another's
// lock instead of failing.
class Connection
{
public:
    enum class OpenMode { Existing, CreateIfMissing };

    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens and keys the file; throws DbError with the engine's text when the
    // file is missing, the key does not match or the file is damaged. An empty
    // key opens a plain, unencrypted SQLite file.
    void open(const QString& fileName, const QString& key, OpenMode mode = OpenMode::Existing);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    // Adds another encrypted file to this connection, read only, under the
    // schema name given (a plain identifier of the program's own). Statements
    // find its tables by their plain names where this file has none of the
    // same name. Throws DbError when it cannot be opened or keyed.
    void attachReadOnly(const QString& fileName, const QString& schema, const QString& key);
    const QString& fileName() const { return m_fileName; }

    // Starts a transaction that will write: the write lock is taken at once
    // (IMMEDIATE), unless a read-only file is attached, where the engine
    // would want that lock on every file; the first change takes it on this
    // connection's own file then.
    void beginWrite();

    // Runs one statement to completion.
    void exec(const SqlQuery& query);
    // Runs a script of statements without values (schema definitions).
    void execScript(const QString& sql);

    // Hands back the memory of the engine's page cache for this connection;
    // pages are read again when needed.
    void releaseMemory();

    qint64 lastInsertRowId() const;
    int changes() const;

    sqlite3* handle() const { return m_db; }
    // Throws the engine's current error text.
    [[noreturn]] void fail() const;

private:
    void registerFunctions();

    sqlite3* m_db = nullptr;
    QString m_fileName;
    bool m_readOnlyAttached = false;
};

// Runs fn inside one transaction, rolled back when it throws.
template <typename Fn> void inTransaction(Connection& conn, Fn&& fn)
{
    conn.beginWrite();
    try {
        fn();
    } catch (...) {
        conn.execScript(QStringLiteral("ROLLBACK"));
        throw;
    }
    conn.execScript(QStringLiteral("COMMIT"));
}
