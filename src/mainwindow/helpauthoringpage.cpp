#include "helpauthoringpage.h"

#include "helpprojecttab.h"
#include "htmlview.h"
#include "prepostactionstab.h"
#include "quillerytab.h"
#include "topicstree.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>
#include <widgets/pagehost.h>

#include <QDir>
#include <QFileInfo>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cstdlib>

namespace {
QWidget *buildHtmlView(QWidget *parent)
{
    QWidget *view = createHtmlView(parent, _(genv.html_content), QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')));
    view->setMinimumWidth(500);
    view->setMaximumHeight(500);
    return view;
}

// Scrolled, so a tab's minimum size does not set the window's. The content
// is built in its final place: moving a styled widget tree to a new parent
// polishes all of it again.
template<typename Build>
void fill(QWidget *tab, Build build)
{
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *scroll = new QScrollArea(tab);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(build(scroll->viewport()));
    layout->addWidget(scroll);
}

QWidget *buildTopics(QWidget *parent)
{
    auto *topics = new TopicsTree(parent);
    const QString path = QDir(genv.v__app__internal__).filePath(QStringLiteral("topics.txt"));
    printLine(QStringLiteral("---> ") + path);
    if (!QFileInfo(path).isFile() || !topics->populate_tree_view(path)) {
        showError(QStringLiteral("Error: file does not exists:\n") + path);
        std::exit(1);
    }
    return topics;
}

QuilleryTab *quilleryOf(ApplicationTabWidget &page)
{
    auto *lazy = page.getTab(2) ? page.getTab(2)->findChild<LazyWidget *>() : nullptr;
    return lazy ? qobject_cast<QuilleryTab *>(lazy->build()) : nullptr;
}
} // namespace

void handleHelpAuthoring(ApplicationTabWidget &page, PageHost &host)
{
    // Not scrolled as a whole: the step hint's button must stay in sight.
    auto *project = new QVBoxLayout(page.getTab(0));
    project->setContentsMargins(2, 2, 2, 2);
    project->addWidget(new HelpProjectTab(&page, host, page.getTab(0)));
    // Some hundred widgets the start need not make, polish and lay out.
    fill(page.getTab(1), [](QWidget *parent) {
        return new LazyWidget([](QWidget *apart) { return new PrePostActionsTab(apart); }, parent,
                              LazyWidget::Placement::Apart);
    });
    // 22 pages of some 320 option rows: built when the tab is first shown.
    fill(page.getTab(2), [](QWidget *parent) {
        return new LazyWidget([](QWidget *host) { return new QuilleryTab(host); }, parent);
    });
    fill(page.getTab(3), [](QWidget *parent) {
        auto *content = new QTabWidget(parent);
        content->setStyleSheet(_(genv.css_tabs));
        content->setMinimumSize(830, 650);
        content->addTab(buildTopics(content), _("Topics"));
        content->addTab(new LazyWidget(buildHtmlView, content), _("HTML"));
        return content;
    });

    page.show();
}

bool selectHelpSubPage(ApplicationTabWidget &page, int tab, int sub)
{
    if (tab == 2) {
        QuilleryTab *quillery = quilleryOf(page);
        return quillery && quillery->showSettingsPage(sub);
    }
    auto *inner = page.getTab(tab) ? page.getTab(tab)->findChild<QTabWidget *>() : nullptr;
    if (!inner || sub >= inner->count())
        return false;
    inner->setCurrentIndex(sub);
    return true;
}
