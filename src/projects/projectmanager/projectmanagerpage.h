#pragma once
// Puts the project manager on a page's project tab. The manager itself is
// built the first time the tab shows, so the start of the workbench does not
// pay for a dozen of them.
#include <QString>

class LazyWidget;
class QWidget;
class applicationProjectWidget;

// Installs a margin-free vertical layout on `tabPage` holding a place for the
// project manager (object name `pageKey`). A manager that cannot be built is
// reported in the exception dialog and the tab stays empty.
LazyWidget *buildProjectManager(QWidget *tabPage, const QString &pageKey);

// The manager on a tab filled by buildProjectManager, built now if it was not
// yet; null when there is none or it failed.
applicationProjectWidget *projectManagerOf(QWidget *tabPage);
