#pragma once
// The one place where modal UI meets scripted runs. With KESTROM_BATCH=1 in
// the environment (or when no display exists at all) every dialog, message
// box, chooser and console prints itself and returns at once, with the
// affirmative answer or the next one scripted in KESTROM_ANSWERS (answers
// separated by "|", one per dialog in order; empty means cancel).
#include <QString>

#include <optional>

namespace seam {

bool isBatch();
// Prints "[title]" and the text on standard error.
void announce(const QString &title, const QString &text);
// The next scripted answer, or nothing once the script is used up.
std::optional<QString> nextAnswer();
// Reads KESTROM_BATCH and KESTROM_ANSWERS again (tests change them).
void reload();

} // namespace seam
