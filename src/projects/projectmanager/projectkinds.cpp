/*
 * Keeps one static table with the keys of each project kind and finds a row by using the enum
 * value as its index. The row order must therefore match the enum order: Tables has the value 3
 * and reads the fourth row, "Desktop Tables".
 */
#include "projectkinds.h"

const QVector<ProjectKindInfo> &projectKinds()
{
    static const QVector<ProjectKindInfo> kinds = {
        {ProjectKind::Forms, "Forms", "Forms", "Forms", "Form", "Forms"},
        {ProjectKind::Reports, "Reports", "Reports", "Reports", "Report", "Reports"},
        {ProjectKind::Programs, "Programs", "Programs", "Programs", "Program", "Programs"},
        {ProjectKind::Tables, "Desktop Tables", "Tables", "Tables", "Tables", "Tables"},
        {ProjectKind::Queries, "SQL", "SQL", "SQL", "SQL", "Query"},
        {ProjectKind::Images, "Images", "Images", "Images", "Image", "Images"},
        {ProjectKind::Others, "Others", "Other", "Other", "Other", "Other"},
    };
    return kinds;
}

const ProjectKindInfo &projectKindInfo(ProjectKind kind)
{
    return projectKinds().at(static_cast<int>(kind));
}
