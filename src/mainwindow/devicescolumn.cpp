// The devices column at the right of the main area: three headed lists of
// printers, storages and team-server entries. Nothing in it has an action.
#include "filewatchergui.h"

#include <startup/genv.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// One list row: text is decoded as UTF-8, icon is a file name inside the image folder.
struct Device
{
    const char *text;
    const char *icon;
};

QFont columnFont()
{
    QFont font(genv.v__app__font, 14);
    font.setBold(true);
    return font;
}

QPushButton *header(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFont(columnFont());
    return button;
}

// Adds the rows in the order given. Constructing an item with the list as its parent both inserts
// it and hands over its ownership, so the pointer is not kept.
QListWidget *deviceList(const QString &name, std::initializer_list<Device> devices, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    // The heading is a separate widget, so the list needs a name of its own for screen readers.
    list->setAccessibleName(name);
    list->setFont(columnFont());
    list->setIconSize(QSize(40, 40));
    for (const Device &d : devices)
        new QListWidgetItem(QIcon(genv.v__app__img__int__ + QLatin1Char('/') + QLatin1String(d.icon)),
                            QString::fromUtf8(d.text), list);
    return list;
}
} // namespace

void FileWatcherGUI::handleDevices()
{
    auto *scroll = new QScrollArea(this);
    // Equal limits fix the width at 240 pixels while the height stays free to follow the window.
    scroll->setMinimumWidth(240);
    scroll->setMaximumWidth(240);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Makes the contents follow the width of the viewport, which is what remains beside the scroll
    // bar.
    scroll->setWidgetResizable(true);
    scroll->setContentsMargins(1, 0, 0, 1);

    // Created without a parent because setWidget() below takes ownership of it.
    auto *contents = new QWidget;
    contents->setContentsMargins(1, 0, 0, 1);
    auto *layout = new QVBoxLayout(contents);
    layout->setContentsMargins(1, 0, 0, 1);

    // The headers take the column's inner width: a 240-pixel header beside
    // the always-on scroll bar would push the contents under it.
    layout->addWidget(header(QStringLiteral("  Printers:  "), contents));
    layout->addWidget(deviceList(QStringLiteral("Printers"), {{"Printer p:1", "printer.png"},
                                  {"Printer p:2", "printer.png"},
                                  {"Printer p:3", "printer.png"}},
                                 contents));
    layout->addWidget(header(QStringLiteral("  Storages:  "), contents));
    layout->addWidget(deviceList(QStringLiteral("Storages"), {{"Storage  s:1", "storage.png"},
                                  {"Database d:2", "database.png"},
                                  {"Database d:3", "database.png"}},
                                 contents));
    layout->addWidget(header(QStringLiteral("  Team Server:  "), contents));
    QListWidget *team = deviceList(QStringLiteral("Team Server"), {{"Meeting m:1", "meeting.png"}, {"Session c:2", "session.png"}}, contents);
    // Caps the list of two rows, leaving the remaining height to the two lists above.
    team->setMaximumHeight(100);
    layout->addWidget(team);

    // Comes after the layout is filled, as QScrollArea expects of a widget handed to it.
    scroll->setWidget(contents);
    // Needs main_layout to exist; init_ui() calls this after the pages, which puts the column at
    // the right.
    main_layout->addWidget(scroll);
}
