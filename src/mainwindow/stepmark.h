#pragma once
// The step hint's mark: the circled digit one, 16 points bold. Wingdings
// keeps it at code 129, outside Unicode, and is missing on most systems; so
// the mark is drawn from its own code point (U+2460) in the first installed
// font that holds that glyph, and a substitute font cannot turn it into an
// empty box.
#include <QFont>
#include <QString>

struct StepMark
{
    QFont font;
    QString text;
};

// Chosen once; later calls return the same mark.
const StepMark &stepMark();

// True when the font the toolkit picks for `font` has a glyph of its own
// for the character.
bool fontHasGlyph(const QFont &font, char32_t character);
