#include "modes.h"

#include "workbenchpages.h"

#include <helpdoc/helpmodes.h>
#include <mainwindow/registration.h>
#include <startup/guistartup.h>
#include <translators/translatormodes.h>
#include <widgets/editorcheckheadermode.h>

void registerAllModes()
{
    // Each subsystem adds its registration call here as it lands.
    registerGuiMode();
    registerMainWindow(workbenchPages());
    registerHelpModes();
    registerTranslatorModes();
    // Until the editors page provides the switch, the editor's box is it.
    registerEditorCheckHeaderMode();
}
