/*
 * Wraps one SQLite prepared statement. The constructor prepares the query text as UTF-8 on an open
 * connection, checks that the placeholder count matches the values, and binds each value according
 * to its QVariant type. step() then walks the result rows, and value() turns the current row's
 * columns back into QVariants. Every SQLite error code from preparing, binding or stepping is
 * handed to the connection's fail(). The Finalizer releases the handle when m_stmt goes away.
 */
#include "content/Statement.h"

#include <sqlite3.h>

namespace {
// The engine copies bound text and blobs (SQLITE_TRANSIENT, spelled without
// the C-style cast of its macro).
const sqlite3_destructor_type kCopy = reinterpret_cast<sqlite3_destructor_type>(intptr_t(-1));
} // namespace

void Statement::Finalizer::operator()(sqlite3_stmt* stmt) const
{
    sqlite3_finalize(stmt);
}

Statement::Statement(Connection& conn, const SqlQuery& query) : m_conn(conn)
{
    if (!conn.isOpen())
        throw DbError(QStringLiteral("Database is not open"));
    const QByteArray sql = query.text.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc =
        sqlite3_prepare_v2(conn.handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
    // The handle is taken into m_stmt before rc is checked, so whatever sqlite3_prepare_v2
    // returned is finalised however the constructor is left.
    m_stmt.reset(stmt);
    if (rc != SQLITE_OK)
        conn.fail();
    // Placeholders are counted from the prepared text. For example, "where LCatalog = ? and
    // LChinese = ?" needs exactly two values, so passing one or three throws here, before anything
    // is bound.
    if (sqlite3_bind_parameter_count(m_stmt.get()) != query.params.size())
        throw DbError(
            QStringLiteral("Wrong number of values for the statement: %1").arg(query.text));
    // SQLite numbers its parameters from 1, so params[0] binds to the first "?".
    for (int i = 0; i < query.params.size(); ++i)
        bind(i + 1, query.params[i]);
}

void Statement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    // Bool and every integer type bind as 64-bit integers, with true bound as 1. A type not
    // listed, such as QString or QDate, falls to the default branch and binds as its toString()
    // text in UTF-8.
    switch (value.typeId()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        rc = sqlite3_bind_null(m_stmt.get(), index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        rc = sqlite3_bind_int64(m_stmt.get(), index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        rc = sqlite3_bind_double(m_stmt.get(), index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // bytes, like text below, ends with its block. The copying destructor keeps the bound
        // value valid after this buffer is gone.
        rc = sqlite3_bind_blob(m_stmt.get(), index, bytes.constData(), int(bytes.size()), kCopy);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        rc = sqlite3_bind_text(m_stmt.get(), index, text.constData(), int(text.size()), kCopy);
        break;
    }
    }
    if (rc != SQLITE_OK)
        m_conn.fail();
}

bool Statement::step()
{
    const int rc = sqlite3_step(m_stmt.get());
    // SQLITE_ROW and SQLITE_DONE are the only outcomes treated as success. Any other code, such as
    // busy or a constraint failure, goes to the connection's fail().
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    m_conn.fail();
}

int Statement::columnCount() const
{
    return sqlite3_column_count(m_stmt.get());
}

QString Statement::columnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_stmt.get(), column));
}

QVariant Statement::value(int column) const
{
    // The storage class of this row's cell decides the QVariant type, so one column can yield
    // qint64 in one row and QString in another. SQLITE_NULL falls to the default branch and gives
    // a null QVariant.
    switch (sqlite3_column_type(m_stmt.get(), column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(m_stmt.get(), column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt.get(), column);
    case SQLITE_TEXT:
        return QString::fromUtf8(
            reinterpret_cast<const char*>(sqlite3_column_text(m_stmt.get(), column)),
            sqlite3_column_bytes(m_stmt.get(), column));
    case SQLITE_BLOB:
        // A zero-length blob comes back as a null pointer with size 0, which gives an empty
        // QByteArray.
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt.get(), column)),
                          sqlite3_column_bytes(m_stmt.get(), column));
    default:
        return {};
    }
}
