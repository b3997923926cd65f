/*
 * Builds a picture button with a text below it, usable by mouse, keyboard and screen reader. All
 * three ways of pressing end in the label's pressed signal, which the button sends on as picked
 * with its mode. The button does not select itself on a press: its look changes to selected only
 * when setSelected is called. Focus steps travel the same way, from label to button to whoever
 * listens.
 */
#include "myiconbutton.h"

#include "overlaywidget.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/styletemplate.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCursor>
#include <QKeyEvent>
#include <QPainter>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {
// A screen reader sees the picture as the button it is, with its press.
class IconLabelAccessible : public QAccessibleWidget
{
public:
    explicit IconLabelAccessible(myIconLabel *label)
        : QAccessibleWidget(label, QAccessible::Button)
    {
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    // Emits the same signal as a mouse or key press, so assistive tools take the same path as
    // other input.
    void doAction(const QString &name) override
    {
        if (name == pressAction())
            emit static_cast<myIconLabel *>(widget())->pressed();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface *iconLabelAccessible(const QString &className, QObject *object)
{
    // The name check is what makes the cast valid; null tells Qt that this factory does not handle
    // the object.
    if (className == QLatin1String("myIconLabel") && object && object->isWidgetType())
        return new IconLabelAccessible(static_cast<myIconLabel *>(object));
    return nullptr;
}
} // namespace

myIconButton::myIconButton(QWidget *parent, int entryMode, const QString &label, const QString &note,
                           const QString &base)
    : QWidget(parent)
    , mode(entryMode)
    , caption(note)
{
    // The two pictures differ only in the digit after the base name: 1 fills the template's fg, 2
    // its bg.
    image_fg = base + QLatin1Char('1') + genv.v__app__img_ext__;
    image_bg = base + QLatin1Char('2') + genv.v__app__img_ext__;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    pix_label = new myIconLabel(this, mode, caption);
    pix_label->setObjectName(QStringLiteral("lbl-image"));
    pix_label->setFixedSize(79, 79);
    pix_label->setAccessibleName(label);
    pix_label->setAccessibleDescription(note);
    pix_label->setToolTip(QString());
    txt_label = new QLabel(label, this);
    txt_label->setObjectName(QStringLiteral("lbl-text"));
    txt_label->setAlignment(Qt::AlignCenter);
    QFont font(genv.v__app__font, 10);
    font.setBold(true);
    txt_label->setFont(font);
    layout->addWidget(pix_label, 0, Qt::AlignHCenter);
    layout->addWidget(txt_label);

    set_style();
    // The mode is added here so that one listener can tell several buttons apart.
    connect(pix_label, &myIconLabel::pressed, this, [this] { emit picked(mode); });
    connect(pix_label, &myIconLabel::focusStepRequested, this, [this](int step) { emit focusStepRequested(mode, step); });
}

void myIconButton::set_style()
{
    pix_label->setStyleSheet(fillStyleTemplate(_("labelico_css"),
                                               {{QStringLiteral("fg"), styleImagePath(image_fg)},
                                                {QStringLiteral("bg"), styleImagePath(image_bg)},
                                                {QStringLiteral("bc"), bordercolor}}));
}

// Deselecting gives lightgray even under the pointer; the hover gray returns with the next enter
// event.
void myIconButton::setSelected(bool selected)
{
    state = selected ? 2 : 0;
    bordercolor = selected ? QStringLiteral("lime") : QStringLiteral("lightgray");
    set_style();
}

// Covers the whole button, text included, while the label's own enter event handles the overlay
// for the picture alone.
void myIconButton::enterEvent(QEvent *e)
{
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("gray");
    setCursor(Qt::PointingHandCursor);
    set_style();
    QWidget::enterEvent(e);
}

void myIconButton::leaveEvent(QEvent *e)
{
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("lightgray");
    setCursor(Qt::ArrowCursor);
    set_style();
    QWidget::leaveEvent(e);
}

myIconLabel::myIconLabel(myIconButton *button, int entryMode, const QString &note)
    : QLabel(button)
    , parent(button)
    , mode(entryMode)
    , caption(note)
    , overlay(new OverlayWidget(note, this))
{
    // A function-local static runs its initializer once, so the factory is installed a single time
    // however many labels are made.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(iconLabelAccessible);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::StrongFocus);
}

void myIconLabel::keyPressEvent(QKeyEvent *e)
{
    // Keys with Shift, Ctrl or Alt go to the base class. The keypad flag is let through because
    // the keypad's Enter carries it.
    if (e->modifiers() & ~Qt::KeypadModifier) {
        QLabel::keyPressEvent(e);
        return;
    }
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        emit pressed();
        return;
    // Steps are signed: negative for Up and Home, positive for Down and End. The label moves no
    // focus itself and does not check whether a neighbour exists.
    case Qt::Key_Up:
        emit focusStepRequested(-1);
        return;
    case Qt::Key_Down:
        emit focusStepRequested(1);
        return;
    case Qt::Key_Home:
        emit focusStepRequested(-1000);
        return;
    case Qt::Key_End:
        emit focusStepRequested(1000);
        return;
    default:
        QLabel::keyPressEvent(e);
    }
}

void myIconLabel::paintEvent(QPaintEvent *e)
{
    // The base class paints first, so the focus mark lies on top of the picture.
    QLabel::paintEvent(e);
    if (!hasFocus())
        return;
    // The border colours tell selection and pointer; the focus gets a mark
    // of its own inside them, in the palette's highlight.
    QPainter p(this);
    QPen pen(palette().color(QPalette::Highlight), 2, Qt::DashLine);
    p.setPen(pen);
    // drawRect puts its right and bottom lines one pixel beyond the rectangle, hence -6 against 5.
    // On the 79-pixel label the lines run at 5 and 73, each 5 from the outermost pixel (0 and 78).
    p.drawRect(rect().adjusted(5, 5, -6, -6));
}

void myIconLabel::mousePressEvent(QMouseEvent *e)
{
    // The base class is not called, so the event stays accepted and does not travel on to the
    // button, whichever mouse button was used.
    if (e->button() == Qt::LeftButton)
        emit pressed();
}

void myIconLabel::show_overlay(QPoint globalPos)
{
    // Placed before it is shown, so it does not appear at its old position first. A pointer at
    // (100, 200) puts it at (150, 200).
    overlay->move(globalPos + QPoint(50, 0));
    overlay->show();
}

void myIconLabel::hide_overlay()
{
    overlay->hide();
}

void myIconLabel::enterEvent(QEvent *e)
{
    // Enter events from the pointer carry its position; a synthetic one
    // falls back to where the cursor is now.
    const auto *enter = dynamic_cast<QEnterEvent *>(e);
    show_overlay(enter ? enter->globalPos() : QCursor::pos());
    QLabel::enterEvent(e);
}

void myIconLabel::leaveEvent(QEvent *e)
{
    hide_overlay();
    QLabel::leaveEvent(e);
}
