/*
 * Hands the first .mo name of a --gui command line to the Locales page and returns the other
 * arguments in their order.
 */
#include "guicatalogue.h"

#include <locales/localespage.h>

QStringList takeGuiCatalogues(const QStringList &arguments)
{
    // value(0) yields an empty string for an empty list, which is returned unchanged.
    if (arguments.value(0) != QLatin1String("--gui"))
        return arguments;
    QStringList rest;
    QString catalogue;
    for (const QString &argument : arguments) {
        if (catalogue.isEmpty() && argument.endsWith(QLatin1String(".mo"), Qt::CaseInsensitive))
            catalogue = argument;
        else
            rest << argument;
    }
    // A scripted run that names a page keeps it.
    if (!catalogue.isEmpty())
        openCatalogueAtStart(catalogue, !qEnvironmentVariableIsSet("KESTROM_PAGE"));
    return rest;
}
