/*
 * Empties the tree for the next project, first nulling selected_item where it points into a row
 * about to be deleted.
 */
#include "clearchildtreeitems.h"

#include "applicationprojectwidget.h"

void clearChildTreeItems::remove()
{
    for (ProjectKind kind : {ProjectKind::Forms, ProjectKind::Reports, ProjectKind::Programs, ProjectKind::Images,
                             ProjectKind::Tables, ProjectKind::Queries, ProjectKind::Others}) {
        QStandardItem *item = m_widget.kindItem(kind);
        // A file name item clicked last is about to go.
        if (m_widget.selected_item && m_widget.selected_item->parent() == item)
            m_widget.selected_item = nullptr;
        // Deletes the children but keeps the kind item itself, so kindItem() stays valid.
        item->removeRows(0, item->rowCount());
    }
}
