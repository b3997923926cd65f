/*
 * Closes a window on a mouse press; the guarded pointer turns null if the window is destroyed
 * first.
 */
#include "closelabelx.h"

closeLabelX::closeLabelX(const QString &text, QWidget *window, QWidget *closeButton)
    : QLabel(text, closeButton)
    , m_window(window)
{
    setStyleSheet(QStringLiteral("color: white;font-weight:bold;"));
}

void closeLabelX::mousePressEvent(QMouseEvent *)
{
    if (m_window)
        m_window->close();
}
