/*
 * Paints a picture, a two-line instruction and the current step mark on a see-through child of the
 * main window. setAnchor hangs an event filter on the anchor, whose show and hide events only
 * schedule a repaint. paintEvent then asks isHintShown and draws nothing while the anchor is
 * unset, deleted or hidden.
 */
#include "imagehelperoverlay.h"

#include "stepmark.h"

#include <startup/catalogue.h>

#include <QEvent>
#include <QPainter>

imageHelperOverlay::imageHelperOverlay(const QString &imagePath, int x, int y, QWidget *parent)
    : QWidget(parent)
    , m_image(imagePath)
    , m_offset(x, y)
{
    if (parent)
        resize(parent->size());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    // A child made after its parent is already visible stays hidden until it is shown explicitly.
    show();
}

void imageHelperOverlay::setAnchor(QWidget *anchor)
{
    // m_anchor is a QPointer, so an anchor deleted meanwhile reads as null here.
    if (m_anchor)
        m_anchor->removeEventFilter(this);
    m_anchor = anchor;
    if (m_anchor)
        m_anchor->installEventFilter(this);
    update();
}

bool imageHelperOverlay::isHintShown() const
{
    return m_anchor && m_anchor->isVisible();
}

bool imageHelperOverlay::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_anchor && (e->type() == QEvent::Show || e->type() == QEvent::Hide))
        update();
    return QWidget::eventFilter(watched, e);
}

void imageHelperOverlay::paintEvent(QPaintEvent *)
{
    if (!isHintShown())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.drawPixmap(m_offset, m_image);
    p.setFont(QFont(QStringLiteral("Arial"), 10));
    p.setPen(Qt::black);
    p.drawText(QPoint(32, 26), _("Step:"));
    p.drawText(QPoint(32, 40), _("Select Project"));
    const StepMark &mark = stepMark();
    p.setFont(mark.font);
    p.setPen(QColor(255, 200, 0));
    p.drawText(QPoint(80, 26), mark.text);
}
