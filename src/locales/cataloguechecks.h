#pragma once
// What "msgfmt -c" checks of an entry, run on the entries a translator
// edited before they are saved: both texts beginning and ending with a
// newline alike, C format directives matching in number and type, and as many
// plural forms as the header's nplurals. Texts are the entry's bytes.
#include "pluralforms.h"

#include <startup/mofile.h>

#include <QStringList>

// The problems of one entry, in msgfmt's words; empty when it passes. An
// untranslated entry (every form empty) passes.
QStringList checkEntry(const MoEntry &entry, const PluralForms &plural);
