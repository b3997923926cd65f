#pragma once
// The builder of the language pages of the language table: each page gets
// its project tab, editor tab and designer tab; the dBase page also its SQL
// builder, data tables and reports tabs (handleDBase). The heavy tabs are
// built the first time they are shown.
#include <QString>

class ApplicationTabWidget;
class PageHost;

void handleLanguagePage(ApplicationTabWidget &page, PageHost &host, const QString &pageKey);
void handleDBase(ApplicationTabWidget &page, PageHost &host);
