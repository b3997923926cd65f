/*
 * Builds the drive table and refills it on demand. makeDriveTree() returns it without rows;
 * fillDriveTree() clears it before adding them, so it can be called again to refresh the list
 * without doubling it.
 */
#include "drivetree.h"

#include "driveinfo.h"

#include <startup/catalogue.h>

#include <QHeaderView>
#include <QTreeWidget>

QTreeWidget *makeDriveTree(const QString &headerColour, QWidget *parent)
{
    auto *tree = new QTreeWidget(parent);
    tree->setColumnCount(3);
    tree->setHeaderLabels({_("Drive"), _("Available Space"), _("Total Size")});
    tree->setRootIsDecorated(false);
    tree->header()->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1 }").arg(headerColour));
    return tree;
}

void fillDriveTree(QTreeWidget *tree)
{
    tree->clear();
    for (const DriveInfo &drive : load_drives())
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList{drive.root, drive.available, drive.total}));
    tree->resizeColumnToContents(0);
}
