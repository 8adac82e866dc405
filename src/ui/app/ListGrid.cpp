/*
 * Shows a DataSet's records in a read-only table. DataSetModel maps the requested field names to
 * data-set columns once per setDataSet and serves the cell text, ListCellDrawer paints each cell,
 * and ListGrid wires them together. ListGrid also keeps the view's current row and the data set's
 * record number in step. Record numbers count from 1 and model rows from 0, so each crossing
 * between them adds or subtracts one. Column 0 is a row counter, and field k sits in view column k
 * + 1.
 */
#include "app/ListGrid.h"

#include "app/Fonts.h"
#include "content/DataSet.h"

#include <QHeaderView>
#include <QPainter>

DataSetModel::DataSetModel(QStringList fields, QObject* parent)
    : QAbstractTableModel(parent)
    , m_fields(std::move(fields))
{
}

void DataSetModel::setDataSet(DataSet* dataSet)
{
    beginResetModel();
    // A closed data set counts as none, and the model then shows no rows.
    m_dataSet = dataSet && dataSet->isOpen() ? dataSet : nullptr;
    m_columns.clear();
    m_rows = 0;
    if (m_dataSet) {
        for (const QString& f : m_fields)
            m_columns.append(m_dataSet->columnOf(f));
        // The row count is fixed at reset: records added later only show after setDataSet is
        // called again.
        m_rows = m_dataSet->recordCount();
    }
    endResetModel();
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size()) + 1;
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_dataSet || !index.isValid() || role != Qt::DisplayRole)
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    // value() gives -1 for an index past the field list.
    const int column = m_columns.value(index.column() - 1, -1);
    // valueAt takes a 1-based record number, hence row + 1.
    return ListCellDrawer::cellText(m_dataSet->valueAt(index.row() + 1, column).toString());
}

QString ListCellDrawer::cellText(const QString& value)
{
    // Every underscore is removed, so "a_b_c" is shown as "abc".
    return QString(value).remove(u'_');
}

void ListCellDrawer::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QRect cell = option.rect;
    painter->save();
    if (selected) {
        const bool active = option.state & QStyle::State_Active;
        const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
        painter->fillRect(cell, option.palette.brush(group, QPalette::Highlight));
        painter->setPen(option.palette.color(group, QPalette::HighlightedText));
    } else {
        // Record numbers count from 1: the first row is odd.
        if (index.row() % 2 == 0)
            painter->fillRect(cell, cream());
        painter->setPen(option.palette.color(QPalette::Text));
    }
    // The clip keeps long text from spilling into the neighbouring cells; the restore below undoes
    // the clip, pen and font.
    painter->setClipRect(cell);
    painter->setFont(option.font);
    const QString text = index.data().toString();
    painter->drawText(cell.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      text);
    painter->restore();
}

ListGrid::ListGrid(const QString& name, const QStringList& fields, QWidget* parent)
    : QTableView(parent)
    , m_model(new DataSetModel(fields, this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new ListCellDrawer(this));
    setFont(pixelFont(QStringLiteral("SimSun"), 12));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setShowGrid(true);
    setWordWrap(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Every row is one line of the grid's font: the view never measures rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are the font's height plus 4: the 2-pixel top offset of the drawn text and 2 spare
    // pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setStretchLastSection(false);
    setColumnWidth(0, 30);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { emit cellClicked(index.column()); });
}

void ListGrid::setDataSet(DataSet* dataSet)
{
    m_model->setDataSet(dataSet);
    // The counter column is set back to 30 pixels after each model reset.
    setColumnWidth(0, 30);
    if (dataSet && dataSet->recNo() > 0) {
        // Column 1 is used so that the current cell is a data cell, not the counter.
        const QModelIndex i = m_model->index(dataSet->recNo() - 1, 1);
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                 | QItemSelectionModel::Rows);
    }
}

int ListGrid::currentRecord() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

void ListGrid::selectRecord(int n)
{
    // The current column is kept, but never below 1. An n outside 1..rows gives an invalid index,
    // and the selection stays as it was.
    const QModelIndex i = m_model->index(n - 1, qMax(currentIndex().column(), 1));
    if (i.isValid())
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect
                                                 | QItemSelectionModel::Rows);
}

void ListGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The data set moves only when its record differs, so selecting its own recNo in setDataSet
    // does not move it again.
    if (DataSet* ds = m_model->dataSet(); ds && ds->recNo() != current.row() + 1)
        ds->moveTo(current.row() + 1);
    // recordChanged fires on a change of row, or when there was no previous cell, and not when the
    // cursor only moves between columns of one row.
    if (current.row() != previous.row() || !previous.isValid())
        emit recordChanged(current.row() + 1);
}
