/*
 * Puts a lazily built widget into each of the page's two tabs and remembers the editor's, so that
 * a catalogue path from outside can reach it. handleLocales has to run before openCatalogueInPage
 * can succeed. The opener that registerLocales installs ends in that same function.
 */
#include "localespage.h"

#include "catalogueeditor.h"
#include "localesprojecttab.h"

#include <startup/guifileopeners.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>
#include <widgets/pagehost.h>
#include <widgets/pagetable.h>

#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr int kProjectTab = 0;
constexpr int kEditorTab = 1;

// The page as built, for catalogues named on the command line.
struct BuiltPage
{
    QPointer<ApplicationTabWidget> page;
    QPointer<LazyWidget> editor;
    PageHost *host = nullptr;
};

BuiltPage &builtPage()
{
    static BuiltPage built;
    return built;
}

LazyWidget *fillTab(QWidget *tab, LazyWidget::Factory factory)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *lazy = new LazyWidget(std::move(factory), tab);
    layout->addWidget(lazy);
    return lazy;
}
} // namespace

bool openCatalogueInPage(const QString &path, bool showPage)
{
    const BuiltPage &built = builtPage();
    // Both pointers turn null when their widget is destroyed, so a call before the page is built
    // or after it is gone returns false.
    if (!built.page || !built.editor)
        return false;
    // build() comes first because the editor tab may not have been shown yet. A failed open
    // returns before the page is switched.
    if (!static_cast<CatalogueEditor *>(built.editor->build())->openFile(path))
        return false;
    if (showPage) {
        built.host->showPage(page::Locales);
        built.page->setCurrentIndex(kEditorTab);
    }
    return true;
}

void handleLocales(ApplicationTabWidget &page, PageHost &host)
{
    fillTab(page.getTab(kProjectTab), [](QWidget *parent) { return new LocalesProjectTab(parent); });
    LazyWidget *editor = fillTab(page.getTab(kEditorTab), [](QWidget *parent) { return new CatalogueEditor(parent); });
    builtPage() = {&page, editor, &host};
}

void registerLocales()
{
    registerGuiFileOpener({QStringLiteral("mo"), QStringLiteral("po")}, [](QDialog *, const QString &path, bool showPage) {
        return openCatalogueInPage(path, showPage);
    });
}
