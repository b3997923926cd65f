#include "localespage.h"

#include "catalogueeditor.h"
#include "localesprojecttab.h"

#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>
#include <widgets/pagehost.h>
#include <widgets/pagetable.h>

#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kProjectTab = 0;
constexpr int kEditorTab = 1;

struct StartCatalogue
{
    QString path;
    bool showPage = false;
};

StartCatalogue &startCatalogue()
{
    static StartCatalogue start;
    return start;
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

void openCatalogueAtStart(const QString &path, bool showPage)
{
    startCatalogue() = {path, showPage};
}

void handleLocales(ApplicationTabWidget &page, PageHost &host)
{
    fillTab(page.getTab(kProjectTab), [](QWidget *parent) { return new LocalesProjectTab(parent); });
    LazyWidget *editor = fillTab(page.getTab(kEditorTab), [](QWidget *parent) { return new CatalogueEditor(parent); });

    const StartCatalogue start = startCatalogue();
    if (start.path.isEmpty())
        return;
    static_cast<CatalogueEditor *>(editor->build())->openFile(start.path);
    if (start.showPage) {
        // The help page shows itself when it is built, after this one.
        QTimer::singleShot(0, &page, [&page, &host] {
            host.showPage(page::Locales);
            page.setCurrentIndex(kEditorTab);
        });
    }
}
