// The tool pages that are a project tab and an editor tab, and the to-do page.
#include "toolpages.h"

#include <editors/editorspages.h>
#include <projects/projectmanager/projectmanagerpage.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>

namespace {
// Both tabs are built the first time they show.
void buildProjectPage(ApplicationTabWidget &page, PageHost &host, const char *key)
{
    buildProjectManager(page.getTab(0), QString::fromLatin1(key));
    installEditorsPage(page.getTab(1), QString::fromLatin1(key), host.hostWindow());
}
} // namespace

void handleTodo(ApplicationTabWidget &, PageHost &) {}

void handleSetup(ApplicationTabWidget &page, PageHost &host)
{
    buildProjectPage(page, host, "setup");
}

void handleGitHub(ApplicationTabWidget &page, PageHost &host)
{
    buildProjectPage(page, host, "github");
}

void handleMySQL(ApplicationTabWidget &page, PageHost &host)
{
    buildProjectPage(page, host, "mysql");
}

void handleSquid(ApplicationTabWidget &page, PageHost &host)
{
    buildProjectPage(page, host, "squid");
}
