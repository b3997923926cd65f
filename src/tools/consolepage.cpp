/*
 * Puts a group of radio buttons beside a console widget that takes the spare width.
 * handleConsole() asks the host for its window at once and captures that pointer by value, so the
 * later build does not use the host itself.
 */
#include "toolpages.h"

#include <projects/languagepages/languagetabs.h>
#include <startup/catalogue.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/dosconsolewindow.h>
#include <widgets/pagehost.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QWidget *buildConsole(QWidget *parent, QWidget *window)
{
    auto *tab = new QWidget(parent);
    auto *row = new QHBoxLayout(tab);
    auto *group = new QGroupBox(_("Selecte OS: "), tab);
    auto *v = new QVBoxLayout(group);
    v->addSpacing(32);
    bool first = true;
    for (const char *name : {"MS-DOS", "Amiga 500", "C-64", "Linux"}) {
        // Radio buttons with the same parent exclude one another, so the group starts with just
        // the first name, "MS-DOS", checked.
        auto *radio = new QRadioButton(QString::fromLatin1(name), group);
        radio->setChecked(first);
        first = false;
        v->addWidget(radio);
    }
    v->addStretch(1);
    row->addWidget(group);
    auto *console = new DOSConsoleWindow(window);
    console->setAccessibleName(QStringLiteral("Console"));
    // The layout makes the console a child of the tab, whatever window it was created with.
    row->addWidget(console, 1);
    return tab;
}
} // namespace

void handleConsole(ApplicationTabWidget &page, PageHost &host)
{
    QWidget *window = host.hostWindow();
    fillLazily(page.getTab(0), [window](QWidget *parent) { return buildConsole(parent, window); });
}
