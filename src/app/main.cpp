// kestrom: start-up, then exactly one run mode.
#include "modes.h"

#include <startup/commandline.h>
#include <startup/dialogs.h>
#include <startup/startupsequence.h>

#include <QStringList>
#include <QtPlugin>

// Pictures named by a file are decoded when first drawn.
Q_IMPORT_PLUGIN(LazyIconPlugin)

int main(int argc, char **argv)
{
    setProcessArguments(argc, argv);
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (answerInformationRequest(args))
        return 0;
    runStartupSequence();
    registerAllModes();
    dispatchCommandLine(args);
}
