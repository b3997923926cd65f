/*
 * Gives the page builders one common signature, so that a table can hold them alike: each gets the
 * tab widget to fill and the host that supplies the window.
 */
#pragma once
// Builders of the side tool pages, one per row of the page table.
class ApplicationTabWidget;
// Both classes are passed by reference only, so declaring them is enough.
class PageHost;

void handleConsole(ApplicationTabWidget &page, PageHost &host);
void handleTodo(ApplicationTabWidget &page, PageHost &host);
void handleSetup(ApplicationTabWidget &page, PageHost &host);
void handleCertSSL(ApplicationTabWidget &page, PageHost &host);
void handleGitHub(ApplicationTabWidget &page, PageHost &host);
void handleApache(ApplicationTabWidget &page, PageHost &host);
void handleMySQL(ApplicationTabWidget &page, PageHost &host);
void handleSquid(ApplicationTabWidget &page, PageHost &host);
void handleSettings(ApplicationTabWidget &page, PageHost &host);
void handleCommodoreC64(ApplicationTabWidget &page, PageHost &host);
