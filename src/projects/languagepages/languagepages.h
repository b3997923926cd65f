#pragma once
// The builders of the seven language pages, named by rows of the page table.
// Each page gets its project tab, editor tab and designer tab (the dBase page
// also its SQL builder, data tables and reports tabs); the heavy tabs are
// built the first time they are shown.
class ApplicationTabWidget;
class PageHost;

void handleDBase(ApplicationTabWidget &page, PageHost &host);
void handlePascal(ApplicationTabWidget &page, PageHost &host);
void handleIsoC(ApplicationTabWidget &page, PageHost &host);
void handleJava(ApplicationTabWidget &page, PageHost &host);
void handlePython(ApplicationTabWidget &page, PageHost &host);
void handleLISP(ApplicationTabWidget &page, PageHost &host);
void handleJavaScript(ApplicationTabWidget &page, PageHost &host);
