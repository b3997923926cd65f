#pragma once
// The project tree's context menu: a rotated label with the item's text
// beside rows of check box, flat button and shortcut. The buttons fire their
// actions; what the actions do is up to whoever connects them.
#include <QMenu>
#include <QPair>

class QAbstractButton;
class QCheckBox;
class QPushButton;
class QVBoxLayout;

class myCustomContextMenu : public QMenu
{
    Q_OBJECT
public:
    myCustomContextMenu(QWidget *parent, const QString &itemText);

    // Appends a row; a disabled look still reacts to a click.
    QPair<QPushButton *, QCheckBox *> addMenuAction(QAction *action, bool checked = false, bool enabled = true,
                                                    const QString &shortcut = QString());
    void addMenuSeparator();

private:
    QVBoxLayout *m_entries;
};
