/*
 * Asks for a folder on a left double click and prints the answer unless the chooser was cancelled.
 */
#include "myprojectlineedit.h"

#include <startup/dialogs.h>
#include <startup/output.h>

#include <QMouseEvent>

myProjectLineEdit::myProjectLineEdit(QWidget *parent) : QLineEdit(parent) {}

void myProjectLineEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QString folder = getExistingDirectory(this, QStringLiteral("Ordner auswählen"));
        if (!folder.isEmpty())
            printLine(folder);
    }
    // Runs for any button, so the usual word selection still happens.
    QLineEdit::mouseDoubleClickEvent(event);
}
