#pragma once
// The kinds of file an application project lists, in tree order, with the
// keys each one uses in a project file. Pure data, shared by the store, the
// tree and the tables.
#include <QString>
#include <Qt>
#include <QStringList>
#include <QVector>

// Item data role of a kind's tree item: the kind as a number.
constexpr int ProjectKindRole = Qt::UserRole + 1;

enum class ProjectKind { Forms, Reports, Programs, Tables, Queries, Images, Others };

struct ProjectKindInfo
{
    ProjectKind kind;
    const char *treeKey;   // catalogue key of the tree item
    const char *pathKey;   // folder in [paths]
    const char *listKey;   // names in [dBaseProject]
    const char *folderKey; // key written into [dBaseProject] when a folder is chosen
    const char *headerKey; // catalogue key of the table's first column
};

// The seven kinds in tree order: Forms, Reports, Programs, Tables, SQL, Images, Others.
const QVector<ProjectKindInfo> &projectKinds();
const ProjectKindInfo &projectKindInfo(ProjectKind kind);
