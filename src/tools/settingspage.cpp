/*
 * Offers a button that opens a download address with the system, and a folder field.
 * downloadCHMTool() shows no dialog when opening fails but emits openFailed(); handleSettings()
 * turns that signal into a warning over the host's window. This keeps the widget independent of
 * the host.
 */
#include "settingspage.h"

#include "toolpages.h"

#include <platform/platform.h>
#include <startup/dialogs.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>
#include <widgets/systemopen.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

SettingsPage::SettingsPage(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    auto *download = new QPushButton(QStringLiteral("download HTML-Workshop..."), this);
    download->setFont(QFont(QStringLiteral("Arial"), 10));
    download->setFixedHeight(32);
    connect(download, &QPushButton::clicked, this, &SettingsPage::downloadCHMTool);
    auto *folder = new QLineEdit(this);
    folder->setAccessibleName(QStringLiteral("HTML-Workshop directory"));
    folder->setFont(QFont(QStringLiteral("Consolas"), 10));
    folder->setFixedHeight(32);
    auto *select = new QPushButton(QStringLiteral("Select Directory"), this);
    select->setFixedHeight(32);
    v->addWidget(download);
    v->addWidget(folder);
    v->addWidget(select);
    v->addStretch(1);
}

QString SettingsPage::downloadAddress()
{
    return QString::fromStdString(platform::helpToolDownloadUrl());
}

void SettingsPage::downloadCHMTool()
{
    // Receives the reason for a failure; it may stay empty, which the receiver of the signal
    // allows for.
    QString why;
    if (!openWithSystem(downloadAddress(), &why))
        emit openFailed(why);
}

void handleSettings(ApplicationTabWidget &page, PageHost &host)
{
    // The page is built at once here, not through fillLazily(). The tab must not have a layout
    // yet, since a widget takes only one.
    auto *layout = new QVBoxLayout(page.getTab(0));
    auto *settings = new SettingsPage(page.getTab(0));
    layout->addWidget(settings);
    // The host is captured by reference and must outlive the settings page. With the page as
    // context object, the connection ends when the page is destroyed.
    QObject::connect(settings, &SettingsPage::openFailed, settings, [&host](const QString &why) {
        // The address and the sentence take two lines; the reason adds a third only when there is
        // one.
        messageBox(host.hostWindow(), QMessageBox::Warning, QStringLiteral("Warning"),
                   SettingsPage::downloadAddress() + QStringLiteral("\ncould not be opened.")
                       + (why.isEmpty() ? QString() : QStringLiteral("\n") + why));
    });
}
