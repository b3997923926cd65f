/*
 * Locates the build's outputs and the source data by paths fixed at compile time; the catalogue is
 * read and parsed anew on each call.
 */
#include "testcatalogue.h"

#include <support/programcopy.h>


MoCatalog builtCatalogue()
{
    return MoCatalog::parse(readFile(QStringLiteral(KESTROM_BUILD_DIR "/catalogue/kestrom.mo")));
}

QString builtInternal()
{
    return QStringLiteral(KESTROM_BUILD_DIR "/_internal");
}

QString sourceData()
{
    return QStringLiteral(KESTROM_SOURCE_DIR "/data");
}
