/*
 * Runs the project file dialog on a double click and passes the event to QLineEdit afterwards, so
 * the field's usual double-click handling still takes place.
 */
#include "doubleclicklocaleslineedit.h"

#include "openprofiledialog.h"

#include <startup/dialogs.h>

doubleClickLocalesLineEdit::doubleClickLocalesLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setPlaceholderText(QStringLiteral("example.pro"));
}

void doubleClickLocalesLineEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    OpenProFileDialog dialog(this);
    execDialog(dialog);
    QLineEdit::mouseDoubleClickEvent(e);
}
