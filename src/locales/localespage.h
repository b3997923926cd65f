#pragma once
// The Locales page: the "Locales Project" tab (the project browser) and the
// "Locales Editor" tab (the catalogue editor), each built when first shown.
#include <QString>

class ApplicationTabWidget;
class PageHost;

void handleLocales(ApplicationTabWidget &page, PageHost &host);

// Opens a catalogue in the built page's editor; with showPage, the page and
// its editor tab come to the front. False when there is no page or the file
// could not be read (the editor has said why).
bool openCatalogueInPage(const QString &path, bool showPage);

// "kestrom --gui FILE.mo" opens the catalogue on this page.
void registerLocales();
