#pragma once
// The process-wide translation function and the loading of the catalogue.
#include "mocatalog.h"

#include <QString>

// Translation of a catalogue key; a key the catalogue lacks yields itself.
QString _(const QString &key);
QString _(const char *key);

// Makes the catalogue the one `_` reads from (tests install their own).
void installCatalog(MoCatalog catalog);
const MoCatalog &installedCatalog();

using TranslateFn = QString (*)(const QString &);

// What a catalogue file holds, by its first three bytes.
enum class CatalogueKind { Packed, NotPacked, Unknown };
CatalogueKind catalogueKind(const QByteArray &file);

// The catalogue in a file of a known kind; a packed one inflates to at most
// 512 MB. Throws ValueError for a damaged stream or catalogue.
MoCatalog parseCatalogueFile(const QByteArray &file, CatalogueKind kind);

// A settings language is a tag of letters, digits, "_" and "-"; anything else
// would lead the catalogue path out of its directory.
bool isLanguageTag(const QString &language);

// Prints the report of a language whose catalogue is missing and exits with 1.
[[noreturn]] void exitCatalogueMissing();

// Loads the catalogue at the path and installs it. Missing file, a file of
// unknown kind: prints the reason and "abort.", exits with 1. A damaged
// catalogue throws ValueError.
TranslateFn read_gzfile_to_memory(const QString &path);

// Loads the catalogue at genv.v__app__locales (the argument is not used);
// any failure ends the process with the "handle language" report.
TranslateFn handle_language(const QString &language);
