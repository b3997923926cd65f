/*
 * Takes its label from the message catalogue and starts out checked.
 */
#include "editorsavebbox.h"

#include <startup/catalogue.h>

EditorSavebBox::EditorSavebBox(QWidget *)
{
    setText(_("  Save before Run"));
    setChecked(true);
}
