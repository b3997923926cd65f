#pragma once
// The rows behind a project widget's tables: the overview and one list of
// (name, remark) rows per kind. Each widget holds its own, so an edit on one
// page never shows on another; the models keep references into them.
#include <QVariant>
#include <QVector>

#include "projectkinds.h"

using TableRows = QVector<QVector<QVariant>>;

struct ProjectRows
{
    ProjectRows();

    TableRows data_all;
    TableRows data_forms, data_reports, data_programs, data_tables, data_queries, data_images, data_others;

    TableRows &rows(ProjectKind kind);
};
