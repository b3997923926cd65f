/*
 * Gives a line edit its shared style and limits: at least 26 pixels high, at most 250 wide.
 */
#include "mylineedit.h"

#include <startup/catalogue.h>

myLineEdit::myLineEdit(const QString &text, const QString &name, QWidget *parent)
    : QLineEdit(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    setMinimumHeight(26);
    setMaximumWidth(250);
    setText(text);
    setStyleSheet(_("edit_css"));
}
