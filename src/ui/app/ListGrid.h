#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>

class DataSet;

// The rows of a data set as a read-only table: column 0 is the record number
// (counted from 1), the others the named fields as text. Cells are read from
// the data set's windows when painted, without moving its current record, so
// a list of any length costs what is on screen.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DataSetModel(QStringList fields, QObject* parent = nullptr);

    // Shows the rows of dataSet (or none); call again after the data set was
    // reopened, filtered or requeried.
    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const { return m_dataSet; }
    const QStringList& fields() const { return m_fields; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    DataSet* m_dataSet = nullptr;
    QStringList m_fields;
    QList<int> m_columns; // the data set's column of each field
    int m_rows = 0;
};

// Draws one cell of a list grid: the record number or the field's text with
// every "_" removed, at 2 pixels right of and below the cell's corner, clipped
// to the cell; rows with an odd record number that are not selected on cream.
class ListCellDrawer : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static QColor cream() { return QColor(255, 251, 240); }
    // The text a cell shows for a field's value.
    static QString cellText(const QString& value);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// A list grid over a data set: read-only, whole rows selected, the selection
// kept visible, no title row and no row indicator, SimSun 12 px, the cells
// drawn by ListCellDrawer, column 0 the record number 30 px wide. Selecting a
// row makes it the data set's current record.
class ListGrid : public QTableView
{
    Q_OBJECT
public:
    ListGrid(const QString& name, const QStringList& fields, QWidget* parent);

    DataSetModel* dataModel() const { return m_model; }
    // Shows the data set's rows and selects its current record.
    void setDataSet(DataSet* dataSet);
    // 1-based record number of the selected row; 0 when none.
    int currentRecord() const;
    // Selects record n and makes it the data set's current record.
    void selectRecord(int n);
    // The rectangle of a cell in the grid's viewport, for tests and hit-tests.
    QRect cellRect(int recNo, int column) const { return visualRect(m_model->index(recNo - 1, column)); }

signals:
    // A row was clicked with the mouse; column is the clicked column.
    void cellClicked(int column);
    // The current record changed, by mouse or keyboard.
    void recordChanged(int recNo);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    DataSetModel* m_model;
};
