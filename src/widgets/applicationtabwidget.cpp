/*
 * Adds the pages in label order, so an index into `tabs` matches the tab index until tabs are
 * moved, inserted or removed.
 */
#include "applicationtabwidget.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

ApplicationTabWidget::ApplicationTabWidget(const QStringList &labels, QWidget *parent)
    : QTabWidget(parent)
{
    setStyleSheet(_(genv.css_tabs));
    hide();
    for (const QString &label : labels) {
        // Needs no parent here, because addTab() takes ownership.
        auto *page = new QWidget;
        addTab(page, label);
        tabs.append(page);
    }
}

QWidget *ApplicationTabWidget::getTab(int i) const
{
    return i >= 0 && i < tabs.size() ? tabs.at(i) : nullptr;
}
