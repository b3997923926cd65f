#pragma once
// Connects the "--doxygen" mode of the command line to the Doxyfile reader.
void registerHelpModes();
