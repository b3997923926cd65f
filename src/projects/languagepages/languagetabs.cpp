/*
 * Connects the tabs of a language page with the widgets that fill them. fillLazily places a
 * LazyWidget with a factory in a tab, and the designer tab is built through it. The project tab
 * hands a factory to ApplicationProjectPage, while the editors page is installed by a direct call.
 */
#include "languagetabs.h"

#include <editors/editorspages.h>
#include <projects/designer/applicationdesignpage.h>
#include <projects/projectmanager/applicationprojectwidget.h>
#include <projects/projectmanager/projectmanagerpage.h>
#include <projects/tablebuilder/scrollboxtablecreatordbf.h>
#include <widgets/applicationprojectpage.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>
#include <widgets/pagehost.h>

#include <QVBoxLayout>

void fillLazily(QWidget *tab, std::function<QWidget *(QWidget *parent)> factory)
{
    // The tab must not have a layout yet, because Qt does not install a second one on the same
    // widget.
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LazyWidget(std::move(factory)));
}

void buildProjectTab(QWidget *tab, const QString &pageKey, PageHost &host)
{
    Q_UNUSED(host);
    const ApplicationProjectPage::Factory projectManager = [](QWidget *tabPage, const QString &key) -> QWidget * {
        auto *holder = new QWidget(tabPage);
        LazyWidget *place = buildProjectManager(holder, key);
        // A dBase project's manager holds the table-structure grid on its dBase tab.
        if (key == QLatin1String("dbase")) {
            // The manager does not exist until the lazy widget has built it, so the grid is added
            // from this signal. With holder as the context, the connection ends when holder is
            // destroyed.
            QObject::connect(place, &LazyWidget::built, holder, [](QWidget *content) {
                auto *manager = qobject_cast<applicationProjectWidget *>(content);
                // The cast gives null for content of another type; in that case, or without a
                // dBase tab, no grid is added.
                if (!manager || !manager->dbaseTab())
                    return;
                auto *layout = new QVBoxLayout(manager->dbaseTab());
                layout->setContentsMargins(0, 0, 0, 0);
                layout->addWidget(new scrollBoxTableCreatorDBF(manager->dbaseTab()));
            });
        }
        return holder;
    };
    new ApplicationProjectPage(tab, pageKey, projectManager);
}

void buildEditorsTab(QWidget *tab, const QString &pageKey, PageHost &host)
{
    installEditorsPage(tab, pageKey, host.hostWindow());
}

void buildDesignerTab(QWidget *tab, ApplicationTabWidget &page, PageHost &host)
{
    // Both references are used when the tab is first shown, long after this function has returned,
    // so page and host must live at least until then.
    fillLazily(tab, [&page, &host](QWidget *parent) {
        auto *designer = new QWidget(parent);
        new ApplicationDesignPage(host, designer, &page);
        return designer;
    });
}
