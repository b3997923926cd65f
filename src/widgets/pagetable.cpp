/*
 * Resolves the texts of page rows and moves the window to an address such as "3/1/0".
 * parsePageAddress turns the text into numbers; selectPageAddress then goes from page to tab to
 * sub-page and stops at the first part that is not given or not found. Both table and pages are
 * indexed by mode, which relies on the order checkPageModes enforces.
 */
#include "pagetable.h"

#include "applicationtabwidget.h"
#include "pagehost.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

namespace {
QString text(const char *value, bool fromCatalogue)
{
    return fromCatalogue ? _(value) : QString::fromUtf8(value);
}

// Searches below the tab for an inner tab widget; without one, or with sub out of range, nothing
// changes.
bool firstInnerTabs(ApplicationTabWidget &page, int tab, int sub)
{
    QWidget *host = page.getTab(tab);
    auto *inner = host ? host->findChild<QTabWidget *>() : nullptr;
    if (!inner || sub < 0 || sub >= inner->count())
        return false;
    inner->setCurrentIndex(sub);
    return true;
}
} // namespace

QString PageRow::sideBarLabel() const
{
    return text(label, fromCatalogue);
}

QString PageRow::sideBarNote() const
{
    return text(note, fromCatalogue);
}

QString PageRow::pictureBase() const
{
    // Read through a member pointer at each call, so a later change of the genv field is seen.
    return picture ? genv.*picture : QString();
}

QStringList PageRow::tabLabels() const
{
    QStringList out;
    for (const QString &key : tabKeys)
        out << _(key);
    return out;
}

void checkPageModes(const PageTable &table)
{
    for (int i = 0; i < table.size(); ++i) {
        if (table.at(i).mode != i)
            qFatal("page table: row %d (%s) has mode %d", i, table.at(i).label, table.at(i).mode);
    }
}

PageAddress parsePageAddress(const QString &text, bool *ok)
{
    PageAddress address;
    const QStringList parts = text.trimmed().split(QLatin1Char('/'));
    bool good = !parts.isEmpty() && parts.size() <= 3;
    int *fields[] = {&address.mode, &address.tab, &address.sub};
    for (int i = 0; good && i < parts.size(); ++i) {
        *fields[i] = parts.at(i).toInt(&good);
        // A typed "-1" is refused, since -1 means "not given"; "2//1" fails because its middle
        // part is no number.
        good = good && *fields[i] >= 0;
    }
    if (ok)
        *ok = good;
    return good ? address : PageAddress{};
}

QString selectPageAddress(const PageTable &table, const QVector<ApplicationTabWidget *> &pages, PageHost &host,
                          const PageAddress &address)
{
    if (address.mode < 0 || address.mode >= table.size() || address.mode >= pages.size())
        return QStringLiteral("no side-bar mode: %1").arg(address.mode);
    // The page switches before the tab is checked, so an address with a bad tab still leaves its
    // page showing.
    host.showPage(address.mode);
    if (address.tab < 0)
        return QString();
    ApplicationTabWidget *page = pages.at(address.mode);
    if (address.tab >= page->count())
        return QStringLiteral("no tab %1 on page %2").arg(address.tab).arg(address.mode);
    page->setCurrentIndex(address.tab);
    if (address.sub < 0)
        return QString();
    const PageRow &row = table.at(address.mode);
    const bool found = row.selectSubPage ? row.selectSubPage(*page, address.tab, address.sub)
                                         : firstInnerTabs(*page, address.tab, address.sub);
    return found ? QString() : QStringLiteral("no sub-page %1 on tab %2 of page %3").arg(address.sub).arg(address.tab).arg(address.mode);
}
