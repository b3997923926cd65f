#pragma once
// The table models of the project page: one family over a row list that the
// project widget owns (a reference, not a copy, so edits outlive the model).
// The kind models make column 1 (the remark) editable; the overview model is
// read-only.
#include <QAbstractTableModel>
#include <QStringList>

#include "projectkinds.h"
#include "projectrows.h"

class ProjectTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ProjectTableModel(TableRows &rows, QStringList headerKeys, bool remarksEditable, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the rows inside a model reset.
    void updateData(const TableRows &rows);

private:
    TableRows &m_rows;
    QStringList m_headerKeys;
    bool m_editable;
};

// The overview of "Project Files": seven read-only columns.
class TableModelAll : public ProjectTableModel
{
    Q_OBJECT
public:
    explicit TableModelAll(TableRows &rows, QObject *parent = nullptr);
};

// A kind's table (name, remark); the class per kind is TableModelForms and so on.
class TableModelKind : public ProjectTableModel
{
    Q_OBJECT
public:
    TableModelKind(ProjectKind kind, TableRows &rows, QObject *parent = nullptr);
    ProjectKind kind() const { return m_kind; }

private:
    ProjectKind m_kind;
};

template <ProjectKind K>
class TableModelOf : public TableModelKind
{
public:
    explicit TableModelOf(TableRows &rows, QObject *parent = nullptr) : TableModelKind(K, rows, parent) {}
};

using TableModelForms = TableModelOf<ProjectKind::Forms>;
using TableModelReports = TableModelOf<ProjectKind::Reports>;
using TableModelPrograms = TableModelOf<ProjectKind::Programs>;
using TableModelTables = TableModelOf<ProjectKind::Tables>;
using TableModelQueries = TableModelOf<ProjectKind::Queries>;
using TableModelImages = TableModelOf<ProjectKind::Images>;
using TableModelOthers = TableModelOf<ProjectKind::Others>;
