/*
 * Shows a form in two ways: readModal() leaves everything to execDialog(), while op_en() calls
 * show() itself and so has to test for batch mode first.
 */
#include "dbaseform.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>

dbase_TForm::dbase_TForm(QWidget *parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint)
{
    setWindowTitle(_("Main Window"));
}

void dbase_TForm::readModal()
{
    execDialog(*this);
}

void dbase_TForm::op_en()
{
    if (seam::isBatch()) {
        // Announces the title in place of a window.
        seam::announce(windowTitle(), QString());
        return;
    }
    show();
}
