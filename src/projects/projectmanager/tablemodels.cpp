/*
 * Presents a list of rows owned elsewhere as a Qt table model, with headings taken from the
 * catalogue. Reads and edits go straight through the reference, so the list must outlive the
 * model. The two derived constructors only choose headings and whether remarks can be edited; the
 * rest of the behaviour sits in the base class.
 */
#include "tablemodels.h"

#include <startup/catalogue.h>

ProjectTableModel::ProjectTableModel(TableRows &rows, QStringList headerKeys, bool remarksEditable,
                                     QObject *parent)
    : QAbstractTableModel(parent), m_rows(rows), m_headerKeys(std::move(headerKeys)), m_editable(remarksEditable)
{
}

int ProjectTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_rows.size();
}

int ProjectTableModel::columnCount(const QModelIndex &parent) const
{
    // The first row sets the width for the whole table, so an empty list has no columns either.
    return parent.isValid() || m_rows.isEmpty() ? 0 : m_rows.first().size();
}

QVariant ProjectTableModel::data(const QModelIndex &index, int role) const
{
    // The column is checked against its own row, because rows may be shorter than the first one.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_rows.size()
        || index.column() >= m_rows.at(index.row()).size())
        return QVariant();
    return m_rows.at(index.row()).at(index.column());
}

bool ProjectTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The column is not limited to remarks here; flags() is what keeps the user's edits in column
    // 1.
    if (!m_editable || role != Qt::EditRole || !index.isValid() || index.row() >= m_rows.size()
        || index.column() >= m_rows.at(index.row()).size())
        return false;
    m_rows[index.row()][index.column()] = value;
    // Views repaint the cell only when told, so the signal follows the write.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags ProjectTableModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (m_editable && index.column() == 1)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant ProjectTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    // Row headings count from 0.
    if (orientation == Qt::Vertical)
        return QString::number(section);
    return section >= 0 && section < m_headerKeys.size() ? _(m_headerKeys.at(section)) : QVariant();
}

void ProjectTableModel::updateData(const TableRows &rows)
{
    // The new list may differ in both rows and columns, hence a full reset. The assignment goes
    // through the reference and replaces the owner's rows too.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

// Seven headings for the seven cells of an overview row, in an order of their own rather than the
// tree order.
TableModelAll::TableModelAll(TableRows &rows, QObject *parent)
    : ProjectTableModel(rows,
                        {QStringLiteral("Forms"), QStringLiteral("Programs"), QStringLiteral("Reports"),
                         QStringLiteral("Tables"), QStringLiteral("Images"), QStringLiteral("SQL"),
                         QStringLiteral("Other")},
                        false, parent)
{
}

// For Queries the headings are "Query" and "Remarks".
TableModelKind::TableModelKind(ProjectKind kind, TableRows &rows, QObject *parent)
    : ProjectTableModel(rows, {QString::fromLatin1(projectKindInfo(kind).headerKey), QStringLiteral("Remarks")},
                        true, parent),
      m_kind(kind)
{
}
