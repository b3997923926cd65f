#pragma once
// The drive list of the locales tab and the project file dialog: a tree of
// three columns (drive, available space, total size) with a coloured header.
#include <QString>

class QTreeWidget;
class QWidget;

QTreeWidget *makeDriveTree(const QString &headerColour, QWidget *parent);
// Fills the tree from load_drives(); the root path is each row's text 0.
void fillDriveTree(QTreeWidget *tree);
