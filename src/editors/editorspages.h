#pragma once
// Where editors pages live: a page's builder installs one on its editor tab
// (built the first time the tab shows), and the files named after "--gui"
// find the page of their language through here.
#include <QString>

class ApplicationEditorsPage;
class QWidget;

// Puts the editors page of pageKey on tabPage; window owns its dialogs.
void installEditorsPage(QWidget *tabPage, const QString &pageKey, QWidget *window);

// The installed page of a key, built now if it was not yet; null when none.
ApplicationEditorsPage *editorsPageFor(const QString &pageKey);

// Header mode from the page's "Run as DOS Application" box, and the openers
// of "--gui FILE".
void registerEditors();
