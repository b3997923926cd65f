#pragma once
// Binds the widgets of an option row to the option store: the widget shows
// the store's value when built and whenever it changes, and what the user
// enters goes to the store. The row's help label marks an option that
// differs from its default and offers to reset it.
#include <QString>

class QWidget;
class QTextEdit;
class myCustomLabel;

// A line edit, check box, combo or spin box.
void bindOptionWidget(QWidget *w, const QString &option);
// The list box of a list option: one item a line.
void bindOptionList(QTextEdit *box, const QString &option);
void bindOptionLabel(myCustomLabel *label, const QString &option);
bool isBoundToOption(const QWidget *w);

// The label's context-menu entry that resets its option.
QString resetOptionText();
