#pragma once
// What runs once before the command line is looked at: environment clean-up,
// terminal and window detection, kestrom.ini, language, catalogue, OS lines,
// log file, application id. Any failure prints its lines and ends the process.
#include <QString>

void runStartupSequence();

// The bytes of a first-start kestrom.ini.
QString defaultSettingsText();
// The same with a [doxygen] section naming the folders of the tools found
// on PATH (path: Doxygen, hhc: the help compiler); empty: not found.
QString firstStartSettingsText(const QString &doxygenFolder, const QString &helpCompilerFolder);

// "Linux", "Windows", "Darwin" or the kernel's own name.
QString operatingSystemName();
