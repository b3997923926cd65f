/*
 * Fills the tabs of a language page by calling one builder per tab, with a longer sequence for the
 * key "dbase" than for other keys. The values of Tab are handed to getTab as positions, so they
 * have to agree with the order of the page's tabs.
 */
#include "languagepages.h"

#include "dbasesqlbuilder.h"
#include "languagetabs.h"

#include <projects/tablebuilder/mydatatabwidget.h>
#include <widgets/applicationtabwidget.h>

namespace {

// Counted from 0, so DesignerTab is 2 and ReportsTab is 5. Reordering the names would send content
// to other tabs.
enum Tab { ProjectTab, EditorTab, DesignerTab, SqlBuilderTab, DataTablesTab, ReportsTab };

// Project, editor, designer; the designer comes last, as it places the page.
void buildThreeTabPage(ApplicationTabWidget &page, PageHost &host, const QString &pageKey)
{
    buildProjectTab(page.getTab(ProjectTab), pageKey, host);
    buildEditorsTab(page.getTab(EditorTab), pageKey, host);
    buildDesignerTab(page.getTab(DesignerTab), page, host);
}

} // namespace

void handleDBase(ApplicationTabWidget &page, PageHost &host)
{
    page.getTab(ProjectTab)->setContentsMargins(1, 1, 1, 1);
    fillLazily(page.getTab(DataTablesTab), [](QWidget *parent) { return new myDataTabWidget(parent); });
    buildProjectTab(page.getTab(ProjectTab), QStringLiteral("dbase"), host);
    buildEditorsTab(page.getTab(EditorTab), QStringLiteral("dbase"), host);
    // This runs only when the tab is first shown, and it holds the host by reference, so the host
    // must still exist then.
    fillLazily(page.getTab(SqlBuilderTab), [&host](QWidget *parent) { return buildSqlBuilder(parent, host); });
    buildDesignerTab(page.getTab(DesignerTab), page, host);
}

void handleLanguagePage(ApplicationTabWidget &page, PageHost &host, const QString &pageKey)
{
    // The comparison is exact and case-sensitive: "DBASE" would get the three-tab page.
    if (pageKey == QLatin1String("dbase"))
        handleDBase(page, host);
    else
        buildThreeTabPage(page, host, pageKey);
}
