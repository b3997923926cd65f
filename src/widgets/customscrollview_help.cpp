/*
 * Fixes the height by giving the minimum and maximum the same value.
 */
#include "customscrollview_help.h"

#include <startup/genv.h>

customScrollView_help::customScrollView_help(QWidget *parent)
    : QTextEdit(parent)
{
    setFont(QFont(genv.v__app__font, 11));
    setMinimumHeight(100);
    setMaximumHeight(100);
}
