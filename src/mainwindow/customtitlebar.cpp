#include "customtitlebar.h"

#include "framegeometry.h"

#include <startup/catalogue.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
enum class Glyph { Minimize, Maximize, Close };

// The three button images are drawn here rather than read from files: they
// must match the bar's colours at either end, whatever pictures lie beside
// the program.
QIcon glyphIcon(Glyph glyph)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    switch (glyph) {
    case Glyph::Minimize: p.drawLine(QPointF(3, 12), QPointF(13, 12)); break;
    case Glyph::Maximize: p.drawRect(QRectF(3, 3, 10, 10)); break;
    case Glyph::Close:
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        break;
    }
    return QIcon(pixmap);
}

// The title runs over black, yellow and red: a dark outline keeps the white
// letters readable on every part of the gradient. The outline is the text
// drawn shifted round a small circle: stroking the text's outline path cost
// a sixth of the whole start.
class OutlinedLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(font());
        const QRect area = contentsRect();
        const QFontMetrics metrics(font());
        const QPointF base(area.left(), area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2.0);
        p.setPen(QColor(20, 20, 20));
        static const QPointF around[] = {{-1.5, 0}, {1.5, 0},   {0, -1.5},  {0, 1.5},
                                         {-1, -1},  {1, -1},    {-1, 1},    {1, 1}};
        for (const QPointF &shift : around)
            p.drawText(base + shift, text());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(base, text());
    }
};
} // namespace

CustomTitleBar::CustomTitleBar(const QString &text, QWidget *parent)
    : QWidget(parent)
    , title(text)
{
    setFixedHeight(30);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    title_label = new OutlinedLabel(title, this);
    title_label->setStyleSheet(_("DialogTitleBar"));
    layout->addWidget(title_label);
    layout->addStretch();
    minimize_button = makeButton(glyphIcon(Glyph::Minimize), QStringLiteral("Minimize"));
    maximize_button = makeButton(glyphIcon(Glyph::Maximize), QStringLiteral("Maximize"));
    close_button = makeButton(glyphIcon(Glyph::Close), QStringLiteral("Close"));
    layout->addWidget(minimize_button);
    layout->addWidget(maximize_button);
    layout->addWidget(close_button);
}

QPushButton *CustomTitleBar::makeButton(const QIcon &icon, const QString &name)
{
    auto *button = new QPushButton(this);
    // A picture alone: the name is what a screen reader and the tool tip say.
    button->setAccessibleName(name);
    button->setToolTip(name);
    button->setIcon(icon);
    button->setIconSize(QSize(16, 16));
    button->setFixedSize(30, 30);
    button->setStyleSheet(QStringLiteral("background: transparent;"));
    // A raised button under that sheet draws its bevel from a transparent
    // colour, which comes out as a black square; flat, the bar shows through.
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void CustomTitleBar::paintEvent(QPaintEvent *)
{
    QLinearGradient gradient(0, 0, width(), 0);
    for (int i = 0; i < 64; ++i) {
        const double t = i / 63.0;
        gradient.setColorAt(t, frame::titleGradientColor(t));
    }
    QPainter p(this);
    p.fillRect(rect(), gradient);
}

void CustomTitleBar::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit dragStarted(e->globalPos());
}

void CustomTitleBar::mouseMoveEvent(QMouseEvent *e)
{
    if (e->buttons() == Qt::LeftButton)
        emit dragged(e->globalPos());
}

void CustomTitleBar::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        emit doubleClicked();
}
