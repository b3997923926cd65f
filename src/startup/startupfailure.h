#pragma once
// A start-up that cannot go on. Its lines go to standard output as always;
// since a program started from a desktop has no terminal to read, the same
// text also appears in a message box when a display is there (through the
// batch seam in scripted runs), with the place to look at and what to do.
#include <QString>

enum class StartupFix {
    Settings,     // the settings file is broken: correct or remove it
    Folder,       // a folder cannot be used: make it the user's
    Installation, // the program's own data is missing or damaged
};

// The advice paragraph of the box, naming the place.
QString startupAdvice(StartupFix fix, const QString &place);

// Prints `printed` (whole lines), shows the box and ends with exit code 1.
[[noreturn]] void failStartup(const QString &printed, const QString &place, StartupFix fix);

// A box before the main window exists: through the seam in scripted runs,
// else a plain toolkit box where a display can be reached, else the
// system's own box (on Linux a stand-in on standard error).
void showStartupBox(const QString &text);
