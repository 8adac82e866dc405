#include "content/DataSet.h"

#include "content/Statement.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rows per window, and windows held after a move: a window of a table costs
// one seek, and four let a cursor go back and forth across a window's edge.
constexpr int kWindowRows = 64;
constexpr qsizetype kWindowsHeld = 4;
// A walk forward reads runs of windows that double up to this many (4096
// rows), because each statement of a command's rows scans the rows before its
// offset: the walk then costs a few dozen scans instead of one per window.
constexpr int kLongestRun = 64;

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

QString quoted(const QString& name)
{
    return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

// A condition that holds for every row whose column may equal value under
// sameValue(). The database narrows the rows with it; sameValue() decides.
SqlQuery candidates(const QString& column, const QVariant& value, Qt::CaseSensitivity cs)
{
    const QString c = quoted(column);
    if (isNumber(value)) {
        // Qt reads text as a finite number only when it holds an ASCII digit.
        const double number = value.toDouble();
        const QString text = std::isinf(number) ? QStringLiteral("typeof(%1) in ('text', 'blob')")
                                                : QStringLiteral("typeof(%1) in ('text', 'blob') "
                                                                 "and %1 glob '*[0-9]*'");
        return {(QStringLiteral("((typeof(%1) in ('integer', 'real') and cast(%1 as real) = ?) "
                                "or (") +
                 text + QStringLiteral("))"))
                    .arg(c),
                {number}};
    }
    if (value.isNull())
        return {
            QStringLiteral("(%1 is null or (typeof(%1) in ('text', 'blob') and length(%1) = 0))")
                .arg(c),
            {}};
    // The connection's NOCASE is QString::compare() without regard to case.
    // Reals and blobs read as text differently in Qt: they are all candidates.
    const QString text = value.toString();
    return {QStringLiteral("((typeof(%1) = 'text' and %1 = ? collate %2) or "
                           "(typeof(%1) = 'integer' and cast(%1 as text) = ?) or "
                           "typeof(%1) in ('real', 'blob'))")
                .arg(c, cs == Qt::CaseInsensitive ? QStringLiteral("nocase")
                                                  : QStringLiteral("binary")),
            {text, text}};
}

const QString kRowId = QStringLiteral("_rowid_");

QVariantList rowOf(const Statement& statement, int fromColumn)
{
    QVariantList row;
    row.reserve(statement.columnCount() - fromColumn);
    for (int c = fromColumn; c < statement.columnCount(); ++c)
        row.append(statement.value(c));
    return row;
}

} // namespace

void DataSet::open(Connection& conn, const SqlQuery& query)
{
    close();
    m_conn = &conn;
    m_command = query;
    load();
}

void DataSet::openTable(Connection& conn, const QString& table)
{
    close();
    m_conn = &conn;
    m_table = table;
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
    m_command = {};
    m_table.clear();
    m_filterColumn.clear();
    m_filterValue.clear();
    m_names.clear();
    m_index.clear();
    m_pos = 0;
    forgetRows();
}

void DataSet::forgetRows() const
{
    m_count = -1;
    m_windows.clear();
    m_run = 1;
    m_starts = {std::numeric_limits<qint64>::min()};
    m_startsEnd = false;
}

// Reads the field names from the command and the first window, so that a bad
// command fails here rather than at the first move.
void DataSet::load()
{
    try {
        Statement statement(*m_conn, m_command);
        QStringList names;
        QHash<QString, int> index;
        for (int c = 0; c < statement.columnCount(); ++c) {
            const QString name = statement.columnName(c);
            if (isTable() && c == 0 && name == kRowId)
                continue;
            names.append(name);
            index.insert(name.toCaseFolded(), int(names.size()) - 1);
        }
        m_names = std::move(names);
        m_index = std::move(index);
        m_textColumns.clear();
        if (isTable()) {
            Statement info(
                *m_conn,
                {QStringLiteral("pragma table_info(") + m_table + QStringLiteral(")"), {}});
            while (info.step()) {
                if (info.value(2).toString().contains(QLatin1String("text"), Qt::CaseInsensitive))
                    m_textColumns.insert(info.value(1).toString().toCaseFolded());
            }
        }
        m_pos = 0;
        forgetRows();
        window(0);
    } catch (...) {
        close();
        throw;
    }
}

SqlQuery DataSet::windowQuery(qint64 limit, qint64 offset) const
{
    // Every read of a command's rows goes through this one text with bound
    // values, so each compiles to the same program and sees the same order.
    // The line breaks keep a trailing comment in the command from swallowing
    // the wrapper.
    SqlQuery query{QStringLiteral("select * from (\n") + m_command.text +
                       QStringLiteral("\n) limit ? offset ?"),
                   m_command.params};
    query.params << limit << offset;
    return query;
}

SqlQuery DataSet::tableQuery(const QString& columns, const QString& condition, const QString& tail,
                             const QVariantList& values) const
{
    SqlQuery query{QStringLiteral("select ") + columns + QStringLiteral(" from ") + m_table, {}};
    QStringList where;
    if (!m_filterColumn.isEmpty()) {
        // Column names come from the program's code; the value is bound.
        where.append(m_filterColumn + QStringLiteral(" = ?"));
        query.params.append(m_filterValue);
    }
    if (!condition.isEmpty())
        where.append(condition);
    if (!where.isEmpty())
        query.text += QStringLiteral(" where ") + where.join(QStringLiteral(" and "));
    query.text += u' ' + tail;
    query.params += values;
    return query;
}

int DataSet::countRecords() const
{
    const SqlQuery query = isTable() ? tableQuery(QStringLiteral("count(*)"), {}, {}, {})
                                     : SqlQuery{QStringLiteral("select count(*) from (\n") +
                                                    m_command.text + QStringLiteral("\n)"),
                                                m_command.params};
    Statement statement(*m_conn, query);
    return statement.step() ? int(statement.value(0).toLongLong()) : 0;
}

int DataSet::recordCount() const
{
    if (!m_conn)
        return 0;
    if (m_count < 0)
        m_count = countRecords();
    return m_count;
}

bool DataSet::hasRecord(int pos) const
{
    if (!m_conn || pos < 0)
        return false;
    if (m_count >= 0)
        return pos < m_count;
    const Window& w = window(pos / kWindowRows);
    return pos - w.number * kWindowRows < w.rows.size();
}

const DataSet::Window& DataSet::window(int number) const
{
    for (qsizetype i = 0; i < m_windows.size(); ++i) {
        if (m_windows[i].number == number) {
            if (i + 1 < m_windows.size())
                m_windows.append(m_windows.takeAt(i));
            return m_windows.back();
        }
    }
    const bool onward = std::any_of(m_windows.cbegin(), m_windows.cend(),
                                    [number](const Window& w) { return w.number == number - 1; });
    m_run = onward ? std::min(m_run * 2, kLongestRun) : 1;
    QList<Window> run =
        isTable() ? readTableWindows(number, m_run) : readQueryWindows(number, m_run);
    // A short run ends the rows; an empty one past the first window proves
    // only that they end somewhere before it.
    qsizetype rows = 0;
    for (const Window& w : run)
        rows += w.rows.size();
    if (m_count < 0 && rows < qsizetype(m_run) * kWindowRows && (number == 0 || rows > 0))
        m_count = number * kWindowRows + int(rows);
    const qsizetype held = std::max(kWindowsHeld, run.size() + 1);
    while (!m_windows.isEmpty() && m_windows.size() + run.size() > held)
        m_windows.removeFirst();
    // The window asked for goes last, as the most recently used.
    std::reverse(run.begin(), run.end());
    for (Window& w : run)
        m_windows.append(std::move(w));
    return m_windows.back();
}

QList<DataSet::Window> DataSet::readQueryWindows(int first, int count) const
{
    Statement statement(*m_conn,
                        windowQuery(qint64(count) * kWindowRows, qint64(first) * kWindowRows));
    QList<Window> run{Window{first, {}, {}}};
    while (statement.step()) {
        if (run.back().rows.size() == kWindowRows)
            run.append(Window{run.back().number + 1, {}, {}});
        run.back().rows.append(rowOf(statement, 0));
    }
    return run;
}

// Extends m_starts from its last entry, one rowid step at a time, until done()
// holds or the rows end. Only the rowids are read.
template <typename Done> void DataSet::walkWindowStarts(Done done) const
{
    if (m_startsEnd || done())
        return;
    const int from = int(m_starts.size()) - 1;
    Statement statement(*m_conn, tableQuery(QStringLiteral("rowid"), QStringLiteral("rowid >= ?"),
                                            QStringLiteral("order by rowid"), {m_starts.back()}));
    for (int seen = 0; !done(); ++seen) {
        if (!statement.step()) {
            m_startsEnd = true;
            if (m_count < 0 && (seen > 0 || from == 0))
                m_count = from * kWindowRows + seen;
            return;
        }
        if (seen > 0 && seen % kWindowRows == 0)
            m_starts.append(statement.value(0).toLongLong());
    }
}

QList<DataSet::Window> DataSet::readTableWindows(int first, int count) const
{
    QList<Window> run{Window{first, {}, {}}};
    walkWindowStarts([&] { return m_starts.size() > first; });
    if (m_starts.size() <= first)
        return run;
    // One row more than the run tells where the next window starts.
    Statement statement(*m_conn, tableQuery(QStringLiteral("rowid as _rowid_, *"),
                                            QStringLiteral("rowid >= ?"),
                                            QStringLiteral("order by rowid limit ?"),
                                            {m_starts[first], count * kWindowRows + 1}));
    while (statement.step()) {
        const qint64 id = statement.value(0).toLongLong();
        if (run.back().rows.size() == kWindowRows) {
            const int next = run.back().number + 1;
            if (m_starts.size() == next)
                m_starts.append(id);
            if (next == first + count)
                return run;
            run.append(Window{next, {}, {}});
        }
        run.back().rows.append(rowOf(statement, 1));
        run.back().rowIds.append(id);
    }
    // Nothing follows the run: any later starts are out of date.
    m_starts.resize(run.back().number + 1);
    m_startsEnd = true;
    return run;
}

bool DataSet::moveTo(int n)
{
    if (n < 1 || !hasRecord(n - 1))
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
    if (hasRecord(m_pos))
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

const QVariantList* DataSet::rowAt(int pos) const
{
    if (!hasRecord(pos))
        return nullptr;
    const Window& w = window(pos / kWindowRows);
    const int i = pos - w.number * kWindowRows;
    // The window may be shorter than the count when another connection
    // removed rows since.
    return i < w.rows.size() ? &w.rows[i] : nullptr;
}

const QVariantList& DataSet::current() const
{
    if (const QVariantList* row = rowAt(m_pos))
        return *row;
    throw DbError(QStringLiteral("No current record"));
}

QVariant DataSet::valueAt(int n, int column) const
{
    const QVariantList* row = rowAt(n - 1);
    if (!row || column < 0 || column >= row->size())
        return {};
    return (*row)[column];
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
    const int pos = isTable() ? locateInTable(c, value, cs) : locateInQuery(c, value, cs);
    if (pos < 0 || !hasRecord(pos))
        return false;
    m_pos = pos;
    return true;
}

// The command's rows in their one order, comparing only the column asked for.
int DataSet::locateInQuery(int column, const QVariant& value, Qt::CaseSensitivity cs) const
{
    Statement statement(*m_conn, windowQuery(-1, 0));
    for (int pos = 0; statement.step(); ++pos) {
        if (sameValue(statement.value(column), value, cs))
            return pos;
    }
    return -1;
}

// The first matching rowid comes from the database; its record number from
// the window that holds it.
int DataSet::locateInTable(int column, const QVariant& value, Qt::CaseSensitivity cs) const
{
    // A column of text affinity holds text (or nothing): text is looked up
    // with a plain comparison, which an index on the column serves; the
    // case-insensitive comparison finds every candidate, the rule below
    // decides.
    const bool textLookup = !isNumber(value) && !value.isNull() &&
                            m_textColumns.contains(m_names[column].toCaseFolded());
    const SqlQuery match =
        textLookup ? SqlQuery{quoted(m_names[column]) + QStringLiteral(" = ? collate nocase"),
                              {value.toString()}}
                   : candidates(m_names[column], value, cs);
    qint64 found = 0;
    {
        Statement statement(*m_conn,
                            tableQuery(QStringLiteral("rowid, ") + quoted(m_names[column]),
                                       match.text, QStringLiteral("order by rowid"), match.params));
        bool any = false;
        while (!any && statement.step()) {
            any = sameValue(statement.value(1), value, cs);
            found = statement.value(0).toLongLong();
        }
        if (!any)
            return -1;
    }
    walkWindowStarts([&] { return m_starts.back() > found; });
    const int number =
        int(std::upper_bound(m_starts.begin(), m_starts.end(), found) - m_starts.begin()) - 1;
    const Window& w = window(number);
    const qsizetype i = w.rowIds.indexOf(found);
    return i < 0 ? -1 : number * kWindowRows + int(i);
}

void DataSet::setFilter(const QString& columnName, const QVariant& value)
{
    if (!isTable())
        throw DbError(QStringLiteral("Only a table can be filtered"));
    m_filterColumn = columnName;
    m_filterValue = value;
    load();
}

void DataSet::deleteCurrent()
{
    if (!isTable())
        throw DbError(QStringLiteral("Only rows of a table can be deleted"));
    current();
    const int number = m_pos / kWindowRows;
    const Window& w = window(number);
    m_conn->exec({QStringLiteral("Delete from ") + m_table + QStringLiteral(" where rowid = ?"),
                  {w.rowIds[m_pos - number * kWindowRows]}});
    // Every later record moves up by one: the windows from this one on are
    // read again, and the later starts found again. This window's start stays
    // right even when it was the deleted row.
    m_windows.removeIf([number](const Window& held) { return held.number >= number; });
    if (m_starts.size() > number + 1) {
        m_starts.resize(number + 1);
        m_startsEnd = false;
    }
    if (m_count > 0)
        --m_count;
    if (!hasRecord(m_pos) && m_pos > 0)
        --m_pos;
}
