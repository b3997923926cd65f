/*
 * Gives the start-up code three callbacks that build the main window, build a help view and open a
 * page by its address.
 */
#include "registration.h"

#include "filewatchergui.h"

#include <startup/guistartup.h>
#include <widgets/customscrollview_help.h>

void registerMainWindow(const PageTable &table)
{
    setMainWindowFactory([&table]() -> QDialog * { return new FileWatcherGUI(table); });
    setHelpViewFactory([]() -> QWidget * { return new customScrollView_help; });
    // The result is empty for another kind of window, an error text for an unreadable address,
    // otherwise selectPage's answer.
    setPageSelector([](QDialog *window, const QString &address) -> QString {
        auto *main = qobject_cast<FileWatcherGUI *>(window);
        if (!main)
            return QString();
        bool ok = false;
        const PageAddress place = parsePageAddress(address, &ok);
        if (!ok)
            return QStringLiteral("no side-bar mode: ") + address;
        return main->selectPage(place);
    });
}
