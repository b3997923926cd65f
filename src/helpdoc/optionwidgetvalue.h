#pragma once
// One Doxyfile value put into one settings widget, taken as Doxygen takes
// it: a line edit holds any text; a check box takes "yes" or "no"; a combo
// box takes one of its items (any letter case, like Doxygen's enum values);
// a spin box takes a whole number inside its range; an empty value gives a
// combo or spin box its option's default.
#include <QString>

class QWidget;

// The property of a combo or spin box that holds its option's default, which
// an empty value stands for.
inline constexpr char kOptionDefault[] = "optionDefault";

// Sets the widget and returns an empty text; for a value the widget cannot
// hold, leaves the widget as it was and returns the parse-error report's
// text ("for checkbox", "for combobox", "for spinbox").
QString setOptionWidgetValue(QWidget *w, const QString &value);
