/*
 * Lays out a fixed-height title bar above a column of check boxes and lets the mouse drag the
 * whole frame. A left press stores the grab point in m_grab and sets m_dragging, each move while
 * it is set shifts the frame, and the left release clears it. Events that are not part of a drag
 * go on to QFrame.
 */
#include "mysqldialog.h"

#include "closelabelx.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

MySQLDialog::MySQLDialog(const QString &title, QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setContentsMargins(1, 1, 1, 1);
    setMouseTracking(true);
    setMaximumSize(100, 200);
    setStyleSheet(QStringLiteral("background-color:white;color:black;"));

    auto *bar = new QWidget;
    bar->setMaximumHeight(21);
    bar->setMinimumHeight(21);
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("border:1px solid black;background-color:yellow;color:black;"));
    title_label = new QLabel(title, bar);
    title_label->move(3, 3);
    title_label->setStyleSheet(QStringLiteral("border:0px solid yellow;"));
    QFont bold(QStringLiteral("Arial"), 10);
    bold.setBold(true);
    title_label->setFont(bold);
    close_btn = new QWidget(bar);
    close_btn->setAttribute(Qt::WA_StyledBackground);
    close_btn->setStyleSheet(QStringLiteral("background-color:red;color:white;border:0px;"));
    close_btn->setGeometry(74, 2, 20, 20);
    new closeLabelX(QStringLiteral(" X "), this, close_btn);

    // Adding a widget to this layout makes it a child of the window, which is why the bar and the
    // boxes can be created without a parent.
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(bar);
    layout->addWidget(new QCheckBox(QStringLiteral("FiELD A")));
    layout->addWidget(new QCheckBox(QStringLiteral("FiELD B")));
    // The empty widget has the only stretch factor, so it takes the spare height and the boxes
    // stay close under the bar.
    layout->addWidget(new QWidget, 1);
}

void MySQLDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QFrame::mousePressEvent(event);
    m_dragging = true;
    m_grab = event->pos();
}

void MySQLDialog::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return QFrame::mouseMoveEvent(event);
    // mapToGlobal(m_grab) is where the grabbed point lies now, so the difference is the step still
    // to go. With that point at (110, 60) and the pointer at (115, 62) the frame moves by (5, 2).
    move(pos() + event->globalPos() - mapToGlobal(m_grab));
}

void MySQLDialog::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
    QFrame::mouseReleaseEvent(event);
}
