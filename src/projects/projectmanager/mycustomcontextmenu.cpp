/*
 * Builds a menu whose whole content is one widget action: a holder with the rotated label on the
 * left and a column of rows on the right. The constructor sets up that frame, and later calls to
 * addMenuAction and addMenuSeparator append to the column through m_entries, so rows appear in
 * call order. A click on a row's button triggers the caller's QAction.
 */
#include "mycustomcontextmenu.h"

#include "rotatedlabel.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

namespace {
// The normal and hover colours are separate arguments, so a greyed row can keep the same look
// under the mouse.
QString buttonStyle(const QString &text, const QString &hoverBg, const QString &hoverText)
{
    return QStringLiteral("QPushButton{text-align:left;padding:5px;border:none;font:italic bold 11pt \"Arial\";"
                          "background-color:navy;color:%1;}"
                          "QPushButton:hover{background-color:%2;color:%3;}")
        .arg(text, hoverBg, hoverText);
}
} // namespace

myCustomContextMenu::myCustomContextMenu(QWidget *parent, const QString &itemText) : QMenu(parent)
{
    setStyleSheet(QStringLiteral(
        "QMenu{background-color:navy;color:yellow;font:italic 11pt \"Arial\";border:2px outset grey;}"
        "QMenu::item{background-color:navy;font:bold italic;}"
        "QMenu::item:selected{background-color:green;color:yellow;}"));
    setMinimumWidth(284);

    auto *holder = new QWidget(this);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 8);
    row->setSpacing(0);
    // "Forms" becomes "Forms..." and 20 spaces, 28 characters in all; the padding lengthens the
    // label.
    auto *label = new RotatedLabel(itemText + QStringLiteral("...") + QString(20, QLatin1Char(' ')), holder);
    label->setStyleSheet(QStringLiteral("font: bold 15pt;"));
    row->addWidget(label, 0, Qt::AlignBottom);
    m_entries = new QVBoxLayout;
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
    row->addLayout(m_entries);

    auto *widgetAction = new QWidgetAction(this);
    // The action takes ownership of holder, and with it the label and all rows added later.
    widgetAction->setDefaultWidget(holder);
    addAction(widgetAction);
}

QPair<QPushButton *, QCheckBox *> myCustomContextMenu::addMenuAction(QAction *action, bool checked, bool enabled,
                                                                    const QString &shortcut)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    // The row's widgets start without a parent; adding the line to m_entries below gives them to
    // holder.
    auto *check = new QCheckBox;
    check->setChecked(checked);
    auto *button = new QPushButton(action->text());
    button->setFlat(true);
    button->setFixedWidth(200);
    // The enabled flag picks colours and nothing else; neither the button nor the action is
    // disabled.
    button->setStyleSheet(enabled ? buttonStyle(QStringLiteral("yellow"), QStringLiteral("green"),
                                                QStringLiteral("yellow"))
                                  : buttonStyle(QStringLiteral("darkgray"), QStringLiteral("navy"),
                                                QStringLiteral("darkgray")));
    // The check box has no connection here, so the caller gets it back in the pair to read or
    // connect it.
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    line->addWidget(check);
    line->addWidget(button);
    if (!shortcut.isEmpty()) {
        auto *key = new QLabel(shortcut);
        key->setStyleSheet(QStringLiteral(
            "QLabel{padding:5px;font:italic bold 11pt \"Arial\";background-color:navy;color:yellow;}"));
        line->addWidget(key);
    } else {
        // An empty widget fills the third place, so a row without a shortcut has as many cells as
        // one with it.
        line->addWidget(new QWidget);
    }
    m_entries->addLayout(line);
    return {button, check};
}

void myCustomContextMenu::addMenuSeparator()
{
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setFixedHeight(2);
    separator->setStyleSheet(QStringLiteral("background-color:lightgray;"));
    m_entries->addWidget(separator);
}
