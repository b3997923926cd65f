#pragma once
// The table-structure grid of a dBase project: one row per field with name,
// dBase type, length, precision and primary-key flag, in six columns inside
// a scroll area. Each grid keeps its own rows and columns.
#include <QVector>
#include <QWidget>

class QVBoxLayout;

class scrollBoxTableCreatorDBF : public QWidget
{
    Q_OBJECT
public:
    // Builds the grid with one row.
    explicit scrollBoxTableCreatorDBF(QWidget *parent = nullptr);

    // The dBase field types, in list order (catalogue keys).
    static const QStringList &fieldTypes();

    void appendRow();
    int rowCount() const { return f_edit.size(); }

    QVector<QWidget *> f_edit, t_edit, l_edit, p_edit, k_edit, d_push;

private:
    QVBoxLayout *column(int i) const { return m_columns.at(i); }

    QVector<QVBoxLayout *> m_columns;
};
