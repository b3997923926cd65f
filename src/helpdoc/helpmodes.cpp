/*
 * Registers a handler whose whole work is constructing parserDoxyGen for the file.
 */
#include "helpmodes.h"

#include "interpreter_doxygen.h"

#include <startup/commandline.h>

void registerHelpModes()
{
    registerMode(QStringLiteral("--doxygen"), [](const QString &file) { parserDoxyGen mode(file); });
}
