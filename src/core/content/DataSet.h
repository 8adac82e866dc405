#pragma once

#include "content/Connection.h"

#include <QHash>
#include <QList>
#include <QStringList>

// A static cursor over the rows of a query: all rows are read when it opens,
// so it holds no lock on the file, counts its records and moves freely.
//
// A data set opened on a whole table also knows each row's identity, so it can
// be filtered and its current row deleted.
class DataSet
{
public:
    DataSet() = default;

    void open(Connection& conn, const SqlQuery& query);
    void openTable(Connection& conn, const QString& table);
    // Reads the same command again.
    void requery();
    void close();
    bool isOpen() const { return m_conn != nullptr; }
    const SqlQuery& command() const { return m_command; }

    int recordCount() const { return int(m_rows.size()); }
    // 1-based number of the current record; 0 when there is none.
    int recNo() const { return m_rows.isEmpty() ? 0 : m_pos + 1; }
    // Moves to record n (1-based); false, and no move, when there is no such record.
    bool moveTo(int n);
    void first();
    void next();
    bool eof() const { return m_pos >= m_rows.size(); }
    bool isEmpty() const { return m_rows.isEmpty(); }

    bool hasField(const QString& name) const;
    QStringList fieldNames() const { return m_names; }
    // Field of the current record, found by name without regard to case.
    QVariant value(const QString& name) const;
    QString text(const QString& name) const;
    qint64 integer(const QString& name) const;

    // Moves to the first record whose column equals value as a whole and
    // returns true; returns false and stays put when none does. Numbers are
    // compared as numbers, text as text.
    bool locate(const QString& column, const QVariant& value,
                Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Table data sets: keep only the rows whose column equals value (the
    // database's own comparison, so without regard to case); an empty column
    // name removes the filter.
    void setFilter(const QString& column, const QVariant& value);
    // Table data sets: deletes the current row from the table and the cursor.
    void deleteCurrent();

private:
    int column(const QString& name) const;
    void load();
    const QVariantList& current() const;

    Connection* m_conn = nullptr;
    SqlQuery m_command;
    QString m_table; // set for whole-table data sets
    QString m_filterColumn;
    QVariant m_filterValue;
    QStringList m_names;
    QHash<QString, int> m_index;
    QList<QVariantList> m_rows;
    QList<qint64> m_rowIds; // table data sets only
    qsizetype m_pos = 0;
};
