#include "modes.h"

void registerAllModes()
{
    // Each subsystem adds its registration call here as it lands.
}
