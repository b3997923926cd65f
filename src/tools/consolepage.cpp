#include "toolpages.h"

#include <startup/catalogue.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/dosconsolewindow.h>
#include <widgets/pagehost.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

void handleConsole(ApplicationTabWidget &page, PageHost &host)
{
    QWidget *tab = page.getTab(0);
    auto *row = new QHBoxLayout(tab);
    auto *group = new QGroupBox(_("Selecte OS: "), tab);
    auto *v = new QVBoxLayout(group);
    v->addSpacing(32);
    bool first = true;
    for (const char *name : {"MS-DOS", "Amiga 500", "C-64", "Linux"}) {
        auto *radio = new QRadioButton(QString::fromLatin1(name), group);
        radio->setChecked(first);
        first = false;
        v->addWidget(radio);
    }
    v->addStretch(1);
    row->addWidget(group);
    auto *console = new DOSConsoleWindow(host.hostWindow());
    row->addWidget(console, 1);
}
