#pragma once
// The help-authoring page: the one page shown at start. Its frame (four tabs
// and their inner tabs) and the project rows of the Help Project tab; the
// Project-Name "..." button is what the step hint points at.
class ApplicationTabWidget;
class PageHost;

void handleHelpAuthoring(ApplicationTabWidget &page, PageHost &host);
