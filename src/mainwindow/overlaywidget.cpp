#include "overlaywidget.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <platform/platform.h>

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QStyleOption>
#include <QVBoxLayout>

#include <algorithm>

// No parent widget: a note must not inherit the side-bar picture's style
// (its image and border). It goes when the widget it belongs to goes.
OverlayWidget::OverlayWidget(const QString &text, QWidget *owner)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint)
{
    if (owner)
        connect(owner, &QObject::destroyed, this, [this] { delete this; });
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
}

// Every side-bar entry has a note, few are ever shown: the rest is done
// before the first show.
void OverlayWidget::setVisible(bool visible)
{
    if (visible && !m_prepared)
        prepare();
    QWidget::setVisible(visible);
}

void OverlayWidget::prepare()
{
    m_prepared = true;
    const bool translucent = platform::windowsCanBeTranslucent();
    if (translucent)
        setAttribute(Qt::WA_TranslucentBackground);
    ensurePolished();
    label->ensurePolished();
    if (!translucent) {
        // Without a compositor the clear parts would show black: the note's
        // own colour, made opaque, fills them instead.
        QColor fill = label->palette().color(label->backgroundRole());
        fill.setAlpha(255);
        setStyleSheet(styleSheet() + QStringLiteral("\nOverlayWidget { background-color: %1; }").arg(fill.name()));
    }
    // Long notes grow the window downwards instead of losing their first lines.
    const QMargins m = layout()->contentsMargins();
    const int textHeight = label->heightForWidth(width() - m.left() - m.right());
    resize(width(), std::max(height(), textHeight + m.top() + m.bottom()));
}

void OverlayWidget::showEvent(QShowEvent *e)
{
    // Sent before the window is mapped: keep the whole note on its screen.
    QScreen *s = QGuiApplication::screenAt(pos());
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (s) {
        const QRect area = s->availableGeometry();
        QPoint p = pos();
        p.setX(std::max(area.left(), std::min(p.x(), area.right() + 1 - width())));
        p.setY(std::max(area.top(), std::min(p.y(), area.bottom() + 1 - height())));
        move(p);
    }
    QWidget::showEvent(e);
}

void OverlayWidget::paintEvent(QPaintEvent *)
{
    // A plain QWidget draws its style-sheet background only when asked to.
    QStyleOption option;
    option.initFrom(this);
    QPainter p(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &p, this);
}
