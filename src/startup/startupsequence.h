#pragma once
// What runs once before the command line is looked at: environment clean-up,
// terminal and window detection, kestrom.ini, language, catalogue, OS lines,
// log file, application id. Any failure prints its lines and ends the process.
#include <QString>

void runStartupSequence();

// The bytes of a first-start kestrom.ini.
QString defaultSettingsText();

// "Linux", "Windows", "Darwin" or the kernel's own name.
QString operatingSystemName();
