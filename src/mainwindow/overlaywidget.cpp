#include "overlaywidget.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <QLabel>
#include <QPainter>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

OverlayWidget::OverlayWidget(const QString &text, QWidget *parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setGeometry(100, 100, 250, 120);
    setStyleSheet(_("overlaycss"));
    auto *layout = new QVBoxLayout(this);
    label = new QLabel(text, this);
    label->setMinimumHeight(100);
    label->setAlignment(Qt::AlignBottom | Qt::AlignLeft);
    label->setWordWrap(true);
    QFont font(genv.v__app__font, 11);
    font.setBold(true);
    label->setFont(font);
    layout->addWidget(label);
    // Long notes grow the window downwards instead of losing their first lines.
    ensurePolished();
    const QMargins m = layout->contentsMargins();
    const int textHeight = label->heightForWidth(width() - m.left() - m.right());
    resize(width(), std::max(height(), textHeight + m.top() + m.bottom()));
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget draws its style-sheet background only when asked to.
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}
