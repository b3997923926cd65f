#pragma once
// One Doxyfile value put into one settings widget, taken as Doxygen takes
// it: a line edit holds any text; a check box takes "yes" or "no"; a combo
// box takes one of its items (any letter case, like Doxygen's enum values);
// a spin box takes a whole number inside its range; an empty value leaves a
// combo or spin box as it is (the option store gives it the default).
#include <QString>

class QWidget;

// Sets the widget and returns an empty text; for a value the widget cannot
// hold, leaves the widget as it was and returns the parse-error report's
// text ("for checkbox", "for combobox", "for spinbox").
QString setOptionWidgetValue(QWidget *w, const QString &value);
