/*
 * Sets the title, font and size limits of the dialog, 400 to 600 pixels wide.
 */
#include "adddatasourcedialog.h"

addDataSourceDialog::addDataSourceDialog(QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Add Data Source..."));
    setMinimumWidth(400);
    setMaximumWidth(600);
    setMaximumHeight(400);
    setFont(QFont(QStringLiteral("Arial"), 10));
}
