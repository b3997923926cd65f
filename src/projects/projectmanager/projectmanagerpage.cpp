/*
 * Puts a lazy placeholder on a tab and finds it again later to hand out the project manager. The
 * factory runs when the placeholder is built, which projectManagerOf can force.
 */
#include "projectmanagerpage.h"

#include "applicationprojectwidget.h"

#include <startup/dialogs.h>

#include <widgets/lazywidget.h>

#include <QVBoxLayout>

#include <exception>

LazyWidget *buildProjectManager(QWidget *tabPage, const QString &pageKey)
{
    auto *layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *place = new LazyWidget(
        [](QWidget *parent) -> QWidget * {
            try {
                return new applicationProjectWidget(parent);
            } catch (const std::exception &e) {
                // The exception ends here, so the placeholder still gets a widget to hold.
                showException(QString::fromUtf8(e.what()));
                return new QWidget(parent); // an empty tab, reported once

            }
        },
        tabPage);
    place->setObjectName(pageKey);
    layout->addWidget(place);
    return place;
}

applicationProjectWidget *projectManagerOf(QWidget *tabPage)
{
    auto *place = tabPage ? tabPage->findChild<LazyWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // The cast turns the plain fallback widget of a failed build into null.
    return place ? qobject_cast<applicationProjectWidget *>(place->build()) : nullptr;
}
