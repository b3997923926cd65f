// The help-authoring page: the one page shown at start. Its frame (four tabs
// and their inner tabs) and the project rows of the Help Project tab.
#include "helpauthoringpage.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>
#include <widgets/myellipsebutton.h>
#include <widgets/mylineedit.h>
#include <widgets/pagehost.h>

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {
// "C:/Users/a" shows as "/C/Users/a"; paths without a drive stay as they are.
QString slashForm(const QString &path)
{
    if (!path.contains(QLatin1Char(':')))
        return path;
    return QLatin1Char('/') + path.left(1) + path.mid(2);
}

QLabel *rowLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setMaximumWidth(84);
    return label;
}

QWidget *buildHtmlView(QWidget *parent)
{
    auto *view = new QWebEngineView(parent);
    // A sibling made after the view, so it is deleted after the view's page.
    auto *profile = new QWebEngineProfile(QStringLiteral("storage1"), parent);
    auto *page = new QWebEnginePage(profile, view);
    view->setPage(page);
    page->setHtml(_(genv.html_content), QUrl::fromLocalFile(QDir::currentPath() + QLatin1Char('/')));
    return view;
}

QTabWidget *innerTabs(QWidget *host, const QStringList &labels)
{
    auto *layout = new QVBoxLayout(host);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *tabs = new QTabWidget(host);
    tabs->setStyleSheet(_(genv.css_tabs));
    for (const QString &label : labels)
        tabs->addTab(new QWidget, label);
    layout->addWidget(tabs);
    return tabs;
}
} // namespace

void handleHelpAuthoring(ApplicationTabWidget &page, PageHost &host)
{
    QWidget *project = page.getTab(0);
    const QString userDirectory = slashForm(QDir::homePath());
    const QFont buttonFont(genv.v__app__font, 10);

    auto *tab0_fold_edit1 = new myLineEdit(userDirectory, QStringLiteral("tab0_fold_edit1"), project);
    auto *tab0_fold_push1 = new MyEllipseButton(&page, buttonFont, 1, project);
    tab0_fold_push1->setObjectName(QStringLiteral("tab0_fold_push1"));
    auto *tab0_fold_edit2 = new myLineEdit(QString(), QStringLiteral("tab0_fold_edit2"), project);
    auto *tab0_fold_push2 = new MyEllipseButton(&page, buttonFont, 2, project);
    tab0_fold_push2->setObjectName(QStringLiteral("tab0_fold_push2"));
    host.setStepHintAnchor(tab0_fold_push2);

    auto *rows = new QGridLayout;
    rows->setColumnStretch(3, 1);
    QLabel *directory = rowLabel(_("Directory:"), project);
    directory->setFont(QFont(genv.v__app__font, 11));
    rows->addWidget(directory, 0, 0);
    rows->addWidget(tab0_fold_edit1, 0, 1);
    rows->addWidget(tab0_fold_push1, 0, 2);
    rows->setRowStretch(1, 1);
    // Small enough that the label fits its 84 pixels.
    QLabel *projectName = rowLabel(_("Project-Name:"), project);
    projectName->setFont(QFont(genv.v__app__font, 9));
    rows->addWidget(projectName, 2, 0);
    rows->addWidget(tab0_fold_edit2, 2, 1);
    rows->addWidget(tab0_fold_push2, 2, 2);
    auto *column = new QHBoxLayout(project);
    column->addLayout(rows, 1);

    innerTabs(page.getTab(2), {_("Wizard"), _("Expert"), _("Run")});
    QTabWidget *content = innerTabs(page.getTab(3), {_("Topics")});
    content->addTab(new LazyWidget(buildHtmlView), _("HTML"));

    page.show();
}
