/*
 * Lays out a server tree and the server tabs in a splitter, with a list of elements to the right.
 * buildServerTab() makes the three tabs alike and differs only in the handlers it is given; each
 * handler passes a fixed text to printLine(). Every tab's icon list is also recorded in
 * m_iconLists, through which showEvent() later fits the grid to the font.
 */
#include "webserverpage.h"

#include "toolpages.h"

#include <projects/languagepages/languagetabs.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/applicationtabwidget.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// The two arrays run in parallel: buildServerTab() takes the file for a text by the text's index.
// A new name needs a file at the same place, or the index runs past the end.
const char *const iconNames[] = {"Connection", "SSL Certs", "Network Adapter"};
const char *const iconFiles[] = {"earth.ico", "certmgr.ico", "nic.ico"};
} // namespace

QStringList WebServerPage::iconTexts()
{
    int longest = 0;
    for (const char *name : iconNames)
        longest = qMax(longest, int(qstrlen(name)));
    // The longest name, "Network Adapter", has 15 characters, so each text becomes 18 long.
    const int width = longest + 3;
    QStringList texts;
    for (const char *name : iconNames) {
        const QString text = QString::fromLatin1(name);
        // An odd remainder goes to the right: "Connection" gets 4 blanks on both sides, "SSL
        // Certs" 4 on the left and 5 on the right, "Network Adapter" 1 and 2.
        const int left = (width - text.size()) / 2;
        texts.append(QString(left, QLatin1Char(' ')) + text + QString(width - text.size() - left, QLatin1Char(' ')));
    }
    return texts;
}

WebServerPage::WebServerPage(QWidget *parent) : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    auto *tree = new QTreeWidget(splitter);
    tree->setHeaderLabels({QStringLiteral("Server")});
    tree->setAccessibleName(QStringLiteral("Servers"));
    auto *root = new QTreeWidgetItem(tree, {QStringLiteral("Root1")});
    new QTreeWidgetItem(root, {QStringLiteral("Child 1.1")});
    tree->expandAll();

    auto *tabs = new QTabWidget(splitter);
    tabs->addTab(buildServerTab(&WebServerPage::iis_server_start, &WebServerPage::iis_server_stop,
                                &WebServerPage::iis_send_clients),
                 QStringLiteral("IIS"));
    tabs->addTab(buildServerTab(&WebServerPage::apache_server_start, &WebServerPage::apache_server_stop,
                                &WebServerPage::apache_send_clients),
                 QStringLiteral("Apache 2"));
    tabs->addTab(buildServerTab(&WebServerPage::tomcat_server_start, &WebServerPage::tomcat_server_stop,
                                &WebServerPage::tomcat_send_clients),
                 QStringLiteral("Tomcat"));
    // Both widgets are already children of the splitter; adding them in this order fixes the tree
    // on the left and the tabs on the right, which the sizes below rely on.
    splitter->addWidget(tree);
    splitter->addWidget(tabs);
    // The splitter scales these sizes to its real width, so they act as a ratio of 1 to 3.
    splitter->setSizes({200, 600});
    row->addWidget(splitter, 1);

    auto *elements = new QListWidget(this);
    elements->setMaximumWidth(180);
    elements->setAccessibleName(QStringLiteral("Elements"));
    for (int i = 1; i <= 5; ++i)
        elements->addItem(QStringLiteral("Element %1").arg(i));
    row->addWidget(elements);
}

// Returns a tab without a parent, which addTab() then takes over. The handlers are members of this
// page, so the page is the receiver in each connection and not the tab.
QWidget *WebServerPage::buildServerTab(Handler start, Handler stop, Handler send)
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *buttons = new QHBoxLayout;
    auto *startButton = new QPushButton(QStringLiteral("Start Server"), tab);
    auto *stopButton = new QPushButton(QStringLiteral("Stop Server"), tab);
    for (QPushButton *b : {startButton, stopButton}) {
        b->setMinimumHeight(26);
        buttons->addWidget(b);
    }
    connect(startButton, &QPushButton::clicked, this, start);
    connect(stopButton, &QPushButton::clicked, this, stop);
    v->addLayout(buttons);

    auto *icons = new QListWidget(tab);
    icons->setViewMode(QListView::IconMode);
    icons->setAccessibleName(QStringLiteral("Server tasks"));
    icons->setIconSize(QSize(32, 32));
    // The icons flow into new rows when the list is resized, and the static movement below keeps
    // the user from dragging them about.
    icons->setResizeMode(QListView::Adjust);
    icons->setMovement(QListView::Static);
    // Only a starting value; showEvent() sets the grid again from the text widths.
    icons->setGridSize(QSize(120, 64));
    // The tab owns the list; the vector only points to it.
    m_iconLists.append(icons);
    const QStringList texts = iconTexts();
    // The image directory is read from genv here, so it must be set before the page is built.
    for (int i = 0; i < texts.size(); ++i)
        icons->addItem(new QListWidgetItem(
            QIcon(genv.v__app__img__int__ + QLatin1Char('/') + QString::fromLatin1(iconFiles[i])), texts.at(i)));
    v->addWidget(icons, 1);

    auto *clients = new QHBoxLayout;
    clients->addWidget(new QLabel(QStringLiteral("Client's Connected: 0"), tab));
    auto *sendButton = new QPushButton(QStringLiteral("Send Repair Message"), tab);
    sendButton->setMinimumWidth(210);
    connect(sendButton, &QPushButton::clicked, this, send);
    clients->addWidget(sendButton);
    v->addLayout(clients);
    return tab;
}

// Runs on each show without a guard: the widths are worked out afresh from the texts and the
// current font, so a repeated show with the same font changes nothing.
void WebServerPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Items of 120 by 64, wider where the font (known once the style sheets
    // apply) would elide the longest text.
    for (QListWidget *icons : qAsConst(m_iconLists)) {
        int textWidth = 0;
        for (int i = 0; i < icons->count(); ++i)
            textWidth = qMax(textWidth, icons->fontMetrics().horizontalAdvance(icons->item(i)->text()));
        // The 16 pixels leave room beside the text: a longest text of 90 pixels needs 106 and
        // keeps the width of 120, while one of 130 widens the grid to 146.
        icons->setGridSize(QSize(qMax(120, textWidth + 16), 64));
    }
}

void WebServerPage::iis_server_start() { printLine(QStringLiteral("start iis")); }
void WebServerPage::apache_server_start() { printLine(QStringLiteral("start apache")); }
void WebServerPage::tomcat_server_start() { printLine(QStringLiteral("start tomcat")); }
void WebServerPage::iis_server_stop() { printLine(QStringLiteral("stop iis")); }
void WebServerPage::apache_server_stop() { printLine(QStringLiteral("stop apache")); }
void WebServerPage::tomcat_server_stop() { printLine(QStringLiteral("stop tomcat")); }
void WebServerPage::iis_send_clients() { printLine(QStringLiteral("send to iis clients")); }
void WebServerPage::apache_send_clients() { printLine(QStringLiteral("send to apache clients")); }
void WebServerPage::tomcat_send_clients() { printLine(QStringLiteral("send to tomcat clients")); }

void handleApache(ApplicationTabWidget &page, PageHost &)
{
    fillLazily(page.getTab(0), [](QWidget *parent) { return new WebServerPage(parent); });
}
