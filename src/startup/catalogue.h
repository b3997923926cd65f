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

// Loads the catalogue at the path and installs it. Missing file, a file of
// unknown kind: prints the reason and "abort.", exits with 1. A damaged
// catalogue throws ValueError.
TranslateFn read_gzfile_to_memory(const QString &path);

// Loads the catalogue at genv.v__app__locales (the argument is not used);
// any failure ends the process with the "handle language" report.
TranslateFn handle_language(const QString &language);
