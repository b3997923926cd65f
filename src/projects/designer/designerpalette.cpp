/*
 * Fills a tab widget with component pages: one page of picture-only icons, followed by pages whose
 * icon lists stay empty. addPage makes a page and hands back its list; addDesignerTabs keeps only
 * the first of these and fills it. The pictures come from the image folder in genv, so that has to
 * be set before the call.
 */
#include "designerpalette.h"

#include <startup/genv.h>

#include <QDir>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

QListWidget *addPage(QTabWidget *palette, const QString &title)
{
    auto *page = new QWidget;
    page->setMinimumWidth(500);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *icons = new QListWidget;
    icons->setViewMode(QListView::IconMode);
    icons->setResizeMode(QListView::Adjust);
    icons->setIconSize(QSize(32, 32));
    icons->setAccessibleName(QStringLiteral("Components"));
    layout->addWidget(icons);
    palette->addTab(page, title);
    return icons;
}

} // namespace

void addDesignerTabs(QTabWidget *palette)
{
    static const char *const standard[] = {"tmouse",    "tmainmenu", "tpopupmenu",  "tlabel",
                                           "tbutton",   "tedit",     "tmemo",       "tlistbox",
                                           "ttreeview", "tcombobox", "tradiobutton"};
    QListWidget *icons = addPage(palette, QStringLiteral("Standard"));
    const QDir images(genv.v__app__img__int__);
    for (const char *name : standard) {
        // The file name is made from the component name, so "tmouse" loads tmouse_150.bmp; if the
        // file is missing the item shows no picture, and nothing fails. Passing the list to the
        // constructor already appends the item.
        auto *item = new QListWidgetItem(QIcon(images.filePath(QString::fromUtf8(name) + QStringLiteral("_150.bmp"))),
                                         QString(), icons);
        item->setData(Qt::UserRole, QString::fromUtf8(name));
        // Pictures only: the component's name is what a screen reader says.
        item->setData(Qt::AccessibleTextRole, QString::fromUtf8(name));
        item->setToolTip(QString::fromUtf8(name));
    }
    for (const char *title : {"System", "Data Controls", "Dialogs", "Indy Client", "Indy Server"})
        addPage(palette, QString::fromUtf8(title));
}
