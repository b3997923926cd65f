#include "modes.h"

#include "workbenchpages.h"

#include <editors/editorspages.h>
#include <helpdoc/helpmodes.h>
#include <locales/localespage.h>
#include <mainwindow/registration.h>
#include <startup/guistartup.h>
#include <translators/translatormodes.h>

void registerAllModes()
{
    // Each subsystem adds its registration call here as it lands.
    registerGuiMode();
    registerMainWindow(workbenchPages());
    registerHelpModes();
    registerTranslatorModes();
    registerEditors();
    registerLocales();
}
