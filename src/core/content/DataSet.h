#pragma once

#include "content/Connection.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>

// A cursor over the rows of a query that holds few of them: moving to a record
// reads the window of rows around it, a walk forward reads growing runs of
// windows, and the records are counted only when asked. Every read runs one
// statement to its end, so between calls the cursor holds no lock on the file,
// which other programs share.
//
// Record numbers keep one order for the data set's life. A data set opened on a
// whole table reads its rows in rowid order and finds any window by the rowids
// that start the windows; it can be filtered and its current row deleted. Any
// other command is read through one fixed wrapper,
// "select * from (command) limit ? offset ?": the data set relies on the engine
// returning a command's rows in the same order every time it runs over the same
// data, and a read far into them costs a scan of the rows before it. The count
// and the rows held stay as read until requery(), which shows what other
// connections added or removed meanwhile.
class DataSet
{
public:
    DataSet() = default;

    void open(Connection& conn, const SqlQuery& query);
    void openTable(Connection& conn, const QString& table);
    // Reads the same command again: counts anew, drops the rows held and moves
    // to the first record.
    void requery();
    void close();
    bool isOpen() const { return m_conn != nullptr; }
    const SqlQuery& command() const { return m_command; }

    int recordCount() const;
    // 1-based number of the current record; 0 when there is none.
    int recNo() const { return isEmpty() ? 0 : m_pos + 1; }
    // Moves to record n (1-based); false, and no move, when there is no such record.
    bool moveTo(int n);
    void first();
    void next();
    bool eof() const { return !hasRecord(m_pos); }
    bool isEmpty() const { return !hasRecord(0); }

    bool hasField(const QString& name) const;
    QStringList fieldNames() const { return m_names; }
    // Field of the current record, found by name without regard to case.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;
    // Field by column number of record n (1-based) without moving the cursor,
    // as a list grid reads the rows it paints; null past the last record.
    QVariant valueAt(int n, int column) const;
    int columnOf(const QString& name) const { return column(name); }

    // Moves to the first record whose column equals value as a whole and
    // returns true; returns false and stays put when none does. Numbers are
    // compared as numbers, text as text.
    bool locate(const QString& column, const QVariant& value,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Table data sets: keep only the rows whose column equals value (the
    // database's own comparison, so without regard to case); an empty column
    // name removes the filter.
    void setFilter(const QString& columnName, const QVariant& value);
    // Table data sets: deletes the current row from the table and the cursor,
    // which then stands on the row that followed, or on the new last row.
    void deleteCurrent();

private:
    // The records of one window, as many as the rows hold; window n starts at
    // record n times the window's size.
    struct Window
    {
        int number = 0;
        QList<QVariantList> rows;
        QList<qint64> rowIds; // table data sets only
    };

    bool isTable() const { return !m_table.isEmpty(); }
    int column(const QString& name) const;
    void load();
    void forgetRows() const;
    bool hasRecord(int pos) const;
    const QVariantList& current() const;
    const QVariantList* rowAt(int pos) const;
    const Window& window(int number) const;
    QList<Window> readQueryWindows(int first, int count) const;
    QList<Window> readTableWindows(int first, int count) const;
    template <typename Done> void walkWindowStarts(Done done) const;
    SqlQuery windowQuery(qint64 limit, qint64 offset) const;
    SqlQuery tableQuery(const QString& columns, const QString& condition, const QString& tail,
                        const QVariantList& values) const;
    int countRecords() const;
    int locateInQuery(int column, const QVariant& value, Qt::CaseSensitivity cs) const;
    int locateInTable(int column, const QVariant& value, Qt::CaseSensitivity cs) const;

    Connection* m_conn = nullptr;
    SqlQuery m_command;
    QString m_table; // set for whole-table data sets
    QString m_filterColumn;
    QVariant m_filterValue;
    QStringList m_names;
    QSet<QString> m_textColumns; // table data sets: columns of text affinity, case-folded
    QHash<QString, int> m_index;
    int m_pos = 0;

    // What the cursor has learnt of the rows since it was opened or requeried.
    mutable int m_count = -1;         // unknown until counted or seen to end
    mutable QList<Window> m_windows;  // most recently used last
    mutable int m_run = 1;            // windows read by the last statement
    mutable QList<qint64> m_starts;   // tables: window n starts at the first rowid >= m_starts[n]
    mutable bool m_startsEnd = false; // tables: m_starts holds every window
};
