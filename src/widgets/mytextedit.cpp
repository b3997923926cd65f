/*
 * Opens a link on release when the press before it hit one. The press stores the address in anchor
 * and overrides the application's cursor; the release uses up the address and restores the cursor.
 */
#include "mytextedit.h"

#include "systemopen.h"

#include <startup/catalogue.h>

#include <QApplication>
#include <QMouseEvent>

myTextEdit::myTextEdit(const QString &text, QWidget *parent)
    : QTextEdit(parent)
{
    setStyleSheet(_("text_css"));
    setText(text);
}

myTextEdit::~myTextEdit()
{
    // A widget destroyed between press and release must not leave the
    // application's cursor overridden.
    endPointing();
}

void myTextEdit::mousePressEvent(QMouseEvent *e)
{
    anchor = anchorAt(e->pos());
    // Qt stacks override cursors, so a second press before the release must not push another.
    if (!anchor.isEmpty() && !m_pointing) {
        QApplication::setOverrideCursor(Qt::PointingHandCursor);
        m_pointing = true;
    }
    QTextEdit::mousePressEvent(e);
}

void myTextEdit::mouseReleaseEvent(QMouseEvent *e)
{
    QTextEdit::mouseReleaseEvent(e);
    if (anchor.isEmpty())
        return;
    const QString link = anchor;
    anchor.clear();
    endPointing();
    openWithSystem(link);
}

void myTextEdit::endPointing()
{
    if (m_pointing) {
        QApplication::restoreOverrideCursor();
        m_pointing = false;
    }
}
