/*
 * Paints a label turned by a quarter, in layers: gradient, green edge line, text shadow, text. The
 * size hint swaps the text's width and height to match.
 */
#include "rotatedlabel.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

RotatedLabel::RotatedLabel(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setMinimumSize(40, 100);
    setMaximumWidth(40);
    QFont f(QStringLiteral("Arial"), 15);
    f.setBold(true);
    setFont(f);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize RotatedLabel::sizeHint() const
{
    const QFontMetrics fm(font());
    return QSize(fm.height(), fm.horizontalAdvance(text()));
}

void RotatedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The gradient starts at the bottom edge, so blue is below and navy on top.
    QLinearGradient gradient(0, height(), 0, 0);
    gradient.setColorAt(0, Qt::blue);
    gradient.setColorAt(1, QColor(QStringLiteral("navy")));
    painter.fillRect(rect(), gradient);

    const int parentHeight = parentWidget() ? parentWidget()->height() : height();
    painter.setPen(QPen(Qt::green, 2));
    painter.drawLine(width() - 2, 0, width() - 2, parentHeight);

    const int lineHeight = QFontMetrics(font()).height();
    // After this turn a point (x, y) lands at (y, -x). With a height of 100, the text start (-100,
    // lineHeight) falls on the bottom edge, lineHeight from the left, and runs upward.
    painter.rotate(-90);
    painter.setPen(QColor(0, 0, 0, 160));
    // The shadow must come first so that the white text covers it.
    painter.drawText(-height() + 2, lineHeight + 2, text());
    painter.setPen(Qt::white);
    painter.drawText(-height(), lineHeight, text());
}
