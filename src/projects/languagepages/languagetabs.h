#pragma once
// The parts every language page shares, and the two places where the
// project manager and the editors page plug in.
#include <QString>

#include <functional>

class ApplicationTabWidget;
class PageHost;
class QWidget;

// Fills a tab with a widget made the first time the tab is shown.
void fillLazily(QWidget *tab, std::function<QWidget *(QWidget *parent)> factory);

// The project tab: an ApplicationProjectPage for the page key.
void buildProjectTab(QWidget *tab, const QString &pageKey, PageHost &host);
// The editor tab: the editors page for the page key.
void buildEditorsTab(QWidget *tab, const QString &pageKey, PageHost &host);
// The designer tab: an ApplicationDesignPage for the language page.
void buildDesignerTab(QWidget *tab, ApplicationTabWidget &page, PageHost &host);
