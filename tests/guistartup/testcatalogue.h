#pragma once
// Catalogues for tests: the one the build made, and small ones made here.
#include <startup/mocatalog.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>

// A little-endian .mo file holding the pairs (key, translation).
QByteArray buildMo(QVector<std::pair<QString, QString>> pairs);

// The catalogue the build merged from every .po fragment.
MoCatalog builtCatalogue();

// The build's _internal directory and the repository's data folder.
QString builtInternal();
QString sourceData();
