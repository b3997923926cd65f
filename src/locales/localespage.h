#pragma once
// The Locales page: the "Locales Project" tab (the project browser) and the
// "Locales Editor" tab (the catalogue editor), each built when first shown.
#include <QString>

class ApplicationTabWidget;
class PageHost;

void handleLocales(ApplicationTabWidget &page, PageHost &host);

// A catalogue named on the command line: the page opens it in the editor
// when it is built, and, when showPage is set, shows the editor tab once the
// window runs.
void openCatalogueAtStart(const QString &path, bool showPage);
