#pragma once
// Catalogues for tests: the one the build made, and small ones made here.
#include <startup/mocatalog.h>
#include <support/mobuilder.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>


// The catalogue the build merged from every .po fragment.
MoCatalog builtCatalogue();

// The build's _internal directory and the repository's data folder.
QString builtInternal();
QString sourceData();
