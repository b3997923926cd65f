/*
 * Takes its label from the message catalogue and starts out checked.
 */
#include "editorcheckbox.h"

#include <startup/catalogue.h>

EditorCheckBox::EditorCheckBox(QWidget *)
{
    setText(_("   Run as DOS Application"));
    setChecked(true);
}
