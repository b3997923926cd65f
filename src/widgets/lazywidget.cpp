#include "lazywidget.h"

#include <QVBoxLayout>

LazyWidget::LazyWidget(Factory factory, QWidget *parent, Placement placement)
    : QWidget(parent)
    , m_factory(std::move(factory))
    , m_placement(placement)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QWidget *LazyWidget::build()
{
    if (m_content || !m_factory)
        return m_content;
    m_content = m_factory(m_placement == Placement::Apart ? nullptr : this);
    if (m_content) {
        layout()->addWidget(m_content);
        emit built(m_content);
    }
    return m_content;
}

void LazyWidget::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    build();
}
