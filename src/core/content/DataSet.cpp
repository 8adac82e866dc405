#include "content/DataSet.h"

#include "content/Statement.h"

namespace {

bool isNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool sameValue(const QVariant& field, const QVariant& value, Qt::CaseSensitivity cs)
{
    if (isNumber(value)) {
        bool ok = false;
        const double f = field.toDouble(&ok);
        return ok && !field.isNull() && f == value.toDouble();
    }
    if (field.isNull())
        return value.isNull();
    return QString::compare(field.toString(), value.toString(), cs) == 0;
}

const QString kRowId = QStringLiteral("_rowid_");

} // namespace

void DataSet::open(Connection& conn, const SqlQuery& query)
{
    m_conn = &conn;
    m_command = query;
    m_table.clear();
    m_filterColumn.clear();
    m_filterValue.clear();
    load();
}

void DataSet::openTable(Connection& conn, const QString& table)
{
    m_conn = &conn;
    m_table = table;
    m_filterColumn.clear();
    m_filterValue.clear();
    // The table name is one of the program's own constants, never user text.
    m_command = {QStringLiteral("Select rowid as _rowid_, * from ") + table, {}};
    load();
}

void DataSet::requery()
{
    if (m_conn)
        load();
}

void DataSet::close()
{
    m_conn = nullptr;
    m_names.clear();
    m_index.clear();
    m_rows.clear();
    m_rowIds.clear();
    m_pos = 0;
}

void DataSet::load()
{
    SqlQuery query = m_command;
    if (!m_table.isEmpty() && !m_filterColumn.isEmpty()) {
        // Column names come from the program's code; the value is bound.
        query.text += QStringLiteral(" where ") + m_filterColumn + QStringLiteral(" = ?");
        query.params.append(m_filterValue);
    }
    Statement statement(*m_conn, query);
    QStringList names;
    QHash<QString, int> index;
    int rowIdColumn = -1;
    for (int c = 0; c < statement.columnCount(); ++c) {
        const QString name = statement.columnName(c);
        if (!m_table.isEmpty() && c == 0 && name == kRowId) {
            rowIdColumn = c;
            continue;
        }
        names.append(name);
        index.insert(name.toCaseFolded(), int(names.size()) - 1);
    }
    QList<QVariantList> rows;
    QList<qint64> ids;
    while (statement.step()) {
        QVariantList row;
        row.reserve(names.size());
        for (int c = 0; c < statement.columnCount(); ++c) {
            if (c == rowIdColumn)
                ids.append(statement.value(c).toLongLong());
            else
                row.append(statement.value(c));
        }
        rows.append(std::move(row));
    }
    m_names = std::move(names);
    m_index = std::move(index);
    m_rows = std::move(rows);
    m_rowIds = std::move(ids);
    m_pos = 0;
}

bool DataSet::moveTo(int n)
{
    if (n < 1 || n > m_rows.size())
        return false;
    m_pos = n - 1;
    return true;
}

void DataSet::first()
{
    m_pos = 0;
}

void DataSet::next()
{
    if (m_pos < m_rows.size())
        ++m_pos;
}

int DataSet::column(const QString& name) const
{
    return m_index.value(name.toCaseFolded(), -1);
}

bool DataSet::hasField(const QString& name) const
{
    return column(name) >= 0;
}

const QVariantList& DataSet::current() const
{
    if (eof())
        throw DbError(QStringLiteral("No current record"));
    return m_rows[m_pos];
}

QVariant DataSet::value(const QString& name) const
{
    const int c = column(name);
    if (c < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(name));
    return current()[c];
}

QString DataSet::text(const QString& name) const
{
    return value(name).toString();
}

qint64 DataSet::integer(const QString& name) const
{
    const QVariant v = value(name);
    bool ok = false;
    const qint64 i = v.toLongLong(&ok);
    if (ok)
        return i;
    return qint64(v.toString().trimmed().toDouble());
}

bool DataSet::locate(const QString& columnName, const QVariant& value, Qt::CaseSensitivity cs)
{
    const int c = column(columnName);
    if (c < 0)
        throw DbError(QStringLiteral("Field '%1' not found").arg(columnName));
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        if (sameValue(m_rows[i][c], value, cs)) {
            m_pos = i;
            return true;
        }
    }
    return false;
}

void DataSet::setFilter(const QString& columnName, const QVariant& value)
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("Only a table can be filtered"));
    m_filterColumn = columnName;
    m_filterValue = value;
    load();
}

void DataSet::deleteCurrent()
{
    if (m_table.isEmpty())
        throw DbError(QStringLiteral("Only rows of a table can be deleted"));
    current();
    m_conn->exec({QStringLiteral("Delete from ") + m_table + QStringLiteral(" where rowid = ?"),
                  {m_rowIds[m_pos]}});
    m_rows.removeAt(m_pos);
    m_rowIds.removeAt(m_pos);
    if (m_pos >= m_rows.size() && m_pos > 0)
        --m_pos;
}
