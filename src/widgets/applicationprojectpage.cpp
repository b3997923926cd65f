/*
 * Lays out the tab page first, then lets the factory fill it, so layout() is valid even when no
 * widget results. A thrown object not derived from std::exception passes on to the caller.
 */
#include "applicationprojectpage.h"

#include <startup/dialogs.h>

#include <QVBoxLayout>
#include <QWidget>

#include <exception>

ApplicationProjectPage::ApplicationProjectPage(QWidget *tabPage, const QString &pageKey, const Factory &factory)
    : QObject(tabPage)
{
    setObjectName(pageKey);
    m_layout = new QVBoxLayout(tabPage);
    m_layout->setContentsMargins(0, 0, 0, 0);
    if (!factory)
        return;
    try {
        m_widget = factory(tabPage, pageKey);
    } catch (const std::exception &e) {
        showException(QString::fromUtf8(e.what()));
        return;
    }
    if (m_widget)
        m_layout->addWidget(m_widget);
}
