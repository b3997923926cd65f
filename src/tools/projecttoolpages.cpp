// The tool pages that are a project tab and an editor tab, and the to-do page.
#include "toolpages.h"

#include <projects/projectmanager/projectmanagerpage.h>
#include <widgets/applicationtabwidget.h>

namespace {
void buildProjectPage(ApplicationTabWidget &page, const char *key)
{
    buildProjectManager(page.getTab(0), QString::fromLatin1(key));
}
} // namespace

void handleTodo(ApplicationTabWidget &, PageHost &) {}

void handleSetup(ApplicationTabWidget &page, PageHost &)
{
    buildProjectPage(page, "setup");
}

void handleGitHub(ApplicationTabWidget &page, PageHost &)
{
    buildProjectPage(page, "github");
}

void handleMySQL(ApplicationTabWidget &page, PageHost &)
{
    buildProjectPage(page, "mysql");
}

void handleSquid(ApplicationTabWidget &page, PageHost &)
{
    buildProjectPage(page, "squid");
}
