#pragma once
// The help-authoring page: the one page shown at start, with its four tabs
// (Help Project, Pre-/Post Actions, Quillery, Content). The Project-Name
// "..." button is what the step hint points at.
class ApplicationTabWidget;
class PageHost;

void handleHelpAuthoring(ApplicationTabWidget &page, PageHost &host);

// Sub-page choice for scripted page addresses: on the Quillery tab (2) the
// settings page 1..22; on any other tab the inner tab of that index.
bool selectHelpSubPage(ApplicationTabWidget &page, int tab, int sub);
