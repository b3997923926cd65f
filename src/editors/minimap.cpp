/*
 * Shows a text in a framed label pinned to the top left, 100 to 200 pixels wide; each new text
 * replaces the old one.
 */
#include "minimap.h"

#include <QLabel>
#include <QVBoxLayout>

MiniMap::MiniMap(QWidget *parent) : QFrame(parent), m_label(new QLabel(this))
{
    setFrameShape(QFrame::Box);
    setMinimumWidth(100);
    setMaximumWidth(200);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
}

void MiniMap::set_text(const QString &text)
{
    m_label->setText(text);
    m_label->adjustSize();
}
