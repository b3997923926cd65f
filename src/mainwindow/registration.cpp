#include "registration.h"

#include "filewatchergui.h"

#include <startup/guistartup.h>
#include <widgets/customscrollview_help.h>

void registerMainWindow()
{
    setMainWindowFactory([]() -> QDialog * { return new FileWatcherGUI; });
    setHelpViewFactory([]() -> QWidget * { return new customScrollView_help; });
    setPageSelector([](QDialog *window, int mode) {
        if (auto *main = qobject_cast<FileWatcherGUI *>(window))
            main->showPage(mode);
    });
}
