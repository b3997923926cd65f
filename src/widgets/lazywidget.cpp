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

namespace {
bool takesTab(const QWidget *w)
{
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}
} // namespace

// Made last, the content would come last in the window's Tab order too; its
// controls take the place's turn instead, in the order they had.
void LazyWidget::takeThePlacesTurn(QWidget *content)
{
    const auto inside = [content](const QWidget *w) { return w == content || content->isAncestorOf(w); };
    QWidget *before = previousInFocusChain();
    while (before != this && (inside(before) || !takesTab(before) || before->isWindow()))
        before = before->previousInFocusChain();
    if (before == this)
        return; // nothing to follow: the content's turn is as good as any
    QList<QWidget *> controls;
    QWidget *w = content;
    do {
        if (w != content && inside(w) && takesTab(w))
            controls << w;
        w = w->nextInFocusChain();
    } while (w != content);
    for (QWidget *control : controls) {
        QWidget::setTabOrder(before, control);
        before = control;
    }
}

QWidget *LazyWidget::build()
{
    if (m_content || !m_factory)
        return m_content;
    m_content = m_factory(m_placement == Placement::Apart ? nullptr : this);
    if (m_content) {
        layout()->addWidget(m_content);
        takeThePlacesTurn(m_content);
        emit built(m_content);
    }
    return m_content;
}

void LazyWidget::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    build();
}
