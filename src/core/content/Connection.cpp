#include "content/Connection.h"

#include "content/Statement.h"

#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

namespace {

QString engineText(sqlite3* db)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    // The file was replaced under the open connection (a course rebuilt by
    // hand while the program ran): nothing can be saved into it any more.
    if (sqlite3_extended_errcode(db) == SQLITE_READONLY_DBMOVED)
        return text + QStringLiteral(". The course file was replaced while Velmora was running; "
                                     "restart Velmora to save again");
    return text;
}

QString utf8Arg(sqlite3_value* value)
{
    const auto* bytes = sqlite3_value_text(value);
    if (!bytes)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(bytes), sqlite3_value_bytes(value));
}

// Case-insensitive comparison for every alphabet. Registered under the name of
// the engine's built-in NOCASE, which folds only ASCII letters, so the schema
// stays readable by any SQLCipher client while this program compares 'Ā' and
// 'ā' as equal.
int compareNoCase(void*, int n1, const void* s1, int n2, const void* s2)
{
    const QString a = QString::fromUtf8(static_cast<const char*>(s1), n1);
    const QString b = QString::fromUtf8(static_cast<const char*>(s2), n2);
    const int c = QString::compare(a, b, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// like(pattern, text[, escape]): "%" matches any run of characters, "_" one
// character; letters match without regard to case.
bool likeMatch(const QList<uint>& p, const QList<uint>& t, uint escape)
{
    qsizetype pi = 0, ti = 0;
    qsizetype starP = -1, starT = 0;
    while (ti < t.size()) {
        if (pi < p.size()) {
            uint pc = p[pi];
            if (escape && pc == escape && pi + 1 < p.size()) {
                if (p[pi + 1] == t[ti]) {
                    pi += 2;
                    ++ti;
                    continue;
                }
            } else if (pc == u'%') {
                starP = pi++;
                starT = ti;
                continue;
            } else if (pc == u'_' || pc == t[ti]) {
                ++pi;
                ++ti;
                continue;
            }
        }
        if (starP < 0)
            return false;
        pi = starP + 1;
        ti = ++starT;
    }
    while (pi < p.size() && p[pi] == u'%')
        ++pi;
    return pi == p.size();
}

void likeFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    uint escape = 0;
    if (argc == 3) {
        const QList<uint> e = utf8Arg(argv[2]).toUcs4();
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.front();
    }
    const QList<uint> pattern = utf8Arg(argv[0]).toCaseFolded().toUcs4();
    const QList<uint> text = utf8Arg(argv[1]).toCaseFolded().toUcs4();
    sqlite3_result_int(ctx, likeMatch(pattern, text, escape) ? 1 : 0);
}

void lenFunction(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, utf8Arg(argv[0]).toUcs4().size());
}

} // namespace

Connection::~Connection()
{
    close();
}

void Connection::open(const QString& fileName, const QString& key, OpenMode mode)
{
    close();
    // URI names are what lets attachReadOnly ask for a read-only file; an
    // absolute path never starts with "file:".
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | SQLITE_OPEN_URI;
    if (mode == OpenMode::CreateIfMissing)
        flags |= SQLITE_OPEN_CREATE;
    sqlite3* db = nullptr;
    const QByteArray name = QFileInfo(fileName).absoluteFilePath().toUtf8();
    int rc = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = db ? engineText(db) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DbError(text);
    }
    m_db = db;
    m_fileName = fileName;
    try {
        // Without a key the file is plain SQLite, as other programs read it.
        if (!key.isEmpty()) {
            const QByteArray k = key.toUtf8();
            if (sqlite3_key(m_db, k.constData(), int(k.size())) != SQLITE_OK)
                fail();
        }
        // Another program may hold the file's lock for a moment.
        sqlite3_busy_timeout(m_db, 10000);
        registerFunctions();
        // Reading the schema is what proves the key: a wrong key or a damaged
        // file fails here with the engine's "file is not a database".
        execScript(QStringLiteral("SELECT count(*) FROM sqlite_master"));
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_fileName.clear();
    m_readOnlyAttached = false;
}

void Connection::attachReadOnly(const QString& fileName, const QString& schema, const QString& key)
{
    const QByteArray path =
        QUrl::toPercentEncoding(QFileInfo(fileName).absoluteFilePath(), QByteArrayLiteral("/"));
    const QString uri =
        QStringLiteral("file:") + QString::fromLatin1(path) + QStringLiteral("?mode=ro");
    exec({QStringLiteral("ATTACH DATABASE ? AS ") + schema + QStringLiteral(" KEY ?"), {uri, key}});
    // As open() does: reading the schema proves the key.
    try {
        execScript(QStringLiteral("SELECT count(*) FROM ") + schema +
                   QStringLiteral(".sqlite_master"));
    } catch (const DbError&) {
        sqlite3_exec(m_db, ("DETACH DATABASE " + schema.toUtf8()).constData(), nullptr, nullptr,
                     nullptr);
        throw;
    }
    m_readOnlyAttached = true;
}

void Connection::beginWrite()
{
    execScript(m_readOnlyAttached ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN IMMEDIATE"));
}

void Connection::registerFunctions()
{
    const int text = SQLITE_UTF8;
    if (sqlite3_create_collation_v2(m_db, "NOCASE", text, nullptr, compareNoCase, nullptr) !=
            SQLITE_OK ||
        sqlite3_create_function(m_db, "like", 2, text | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(m_db, "like", 3, text | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                                nullptr, nullptr) != SQLITE_OK ||
        sqlite3_create_function(m_db, "Len", 1, text | SQLITE_DETERMINISTIC, nullptr, lenFunction,
                                nullptr, nullptr) != SQLITE_OK)
        fail();
}

void Connection::exec(const SqlQuery& query)
{
    Statement statement(*this, query);
    while (statement.step()) {
    }
}

void Connection::execScript(const QString& sql)
{
    if (!m_db)
        throw DbError(QStringLiteral("Database is not open"));
    char* error = nullptr;
    const QByteArray bytes = sql.toUtf8();
    if (sqlite3_exec(m_db, bytes.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString text = error ? QString::fromUtf8(error) : engineText(m_db);
        sqlite3_free(error);
        throw DbError(text);
    }
}

qint64 Connection::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}

int Connection::changes() const
{
    return m_db ? sqlite3_changes(m_db) : 0;
}

void Connection::fail() const
{
    throw DbError(m_db ? engineText(m_db) : QStringLiteral("Database is not open"));
}

void Connection::releaseMemory()
{
    if (m_db)
        sqlite3_db_release_memory(m_db);
}
