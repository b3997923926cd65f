#pragma once
// Connects every subsystem's run modes to the command line.
void registerAllModes();
