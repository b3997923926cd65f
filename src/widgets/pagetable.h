#pragma once
// The workbench's pages, one row each, in side-bar order: the side bar, the
// page switch, the scripted page choice and the picture check all read the
// same table. A row names its side-bar texts and picture, the labels of the
// page's tabs, and the function that fills the page; the libraries that own
// pages provide those functions, and only the program's top level puts them
// into rows, so the main window never includes a page's library.
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class ApplicationTabWidget;
class PageHost;
class globalEnv;

namespace page {
// Side-bar modes, top to bottom.
enum Mode : int {
    Help, DBase, Pascal, IsoC, Java, Python, JavaScript, Lisp, Locales, Console,
    Todo, Setup, CertSSL, GitHub, Apache, MySQL, Squid, C64, Settings
};
} // namespace page

// Fills a freshly made page (its tabs exist, empty, from the row's labels).
using PageBuilder = std::function<void(ApplicationTabWidget &page, PageHost &host)>;
// Makes sub-page `sub` of tab `tab` current; false when there is none.
using SubPageSelector = std::function<bool(ApplicationTabWidget &page, int tab, int sub)>;

struct PageRow
{
    int mode = 0;
    const char *label = "";     // catalogue key when fromCatalogue, else shown as it is
    const char *note = "";      // the side-bar note, the same way
    bool fromCatalogue = false;
    QString globalEnv::*picture = nullptr; // image base field of genv
    QStringList tabKeys;        // catalogue keys of the tab labels
    PageBuilder build;          // empty: the tabs stay empty
    SubPageSelector selectSubPage; // empty: the tab's first inner tab widget

    QString sideBarLabel() const;
    QString sideBarNote() const;
    // Image directory and base name; the pictures append "1"/"2" and the extension.
    QString pictureBase() const;
    QStringList tabLabels() const;
};

using PageTable = QVector<PageRow>;

// The window finds a page by its mode as an index: row i must have mode i.
// Stops the program, naming the first row that does not.
void checkPageModes(const PageTable &table);

// A place in the workbench: "mode[/tab[/sub-page]]", every part a number
// from 0. Tab and sub-page are -1 when not given.
struct PageAddress
{
    int mode = 0;
    int tab = -1;
    int sub = -1;
};
// Reads an address; *ok is false for anything but one to three numbers
// separated by "/".
PageAddress parsePageAddress(const QString &text, bool *ok);

// Goes to an address in pages built from `table`: shows the page through the
// host, then the tab and sub-page. Returns what could not be found, or an
// empty text when everything was.
QString selectPageAddress(const PageTable &table, const QVector<ApplicationTabWidget *> &pages, PageHost &host,
                          const PageAddress &address);
