/*
 * Lets unsaved text go only on an explicit Yes, with No as the default button; unmodified text
 * passes without a box.
 */
#include "unsavedquestion.h"

#include "catalogue.h"
#include "dialogs.h"

bool mayDiscardUnsaved(QWidget *parent, bool modified)
{
    if (!modified)
        return true;
    return messageBox(parent, QMessageBox::Question, QStringLiteral("Confirmation"),
                      _("The source text has unsaved changes.\nDo you want to discard them ?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
