#include "modes.h"

#include <helpdoc/helpmodes.h>

void registerAllModes()
{
    // Each subsystem adds its registration call here as it lands.
    registerHelpModes();
}
