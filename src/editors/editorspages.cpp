/*
 * Connects page keys with lazily built editors pages. installEditorsPage() records a placeholder
 * per key, and editorsPageFor() builds its content on demand, so a file named on the command line
 * can open before its tab was ever shown.
 */
#include "editorspages.h"

#include "applicationeditorspage.h"
#include "languages.h"

#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/guifileopeners.h>
#include <startup/guistartup.h>
#include <widgets/editorcheckheadermode.h>
#include <widgets/lazywidget.h>
#include <widgets/pagetable.h>

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The entries are guarded pointers: a destroyed tab page leaves null here, which editorsPageFor()
// treats like an unknown key.
QHash<QString, QPointer<LazyWidget>> &places()
{
    static QHash<QString, QPointer<LazyWidget>> table;
    return table;
}

bool openFromCommandLine(const Language &language, QDialog *window, const QString &path, bool show)
{
    // One open file for the whole program: a second source is not opened
    // over the first.
    if (genv.editor.obj_1) {
        messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                   QStringLiteral("Not opened: ") + path
                       + QStringLiteral("\nThe editors hold one source file at a time, and hold ")
                       + genv.editor.obj_1->objectName() + QStringLiteral(" already."));
        return false;
    }
    ApplicationEditorsPage *page = editorsPageFor(language.key);
    if (!page || !page->openFile(path))
        return false;
    // The text is the page number and tab 1; page 3 would give "3/1".
    if (show)
        selectPage(window, QStringLiteral("%1/1").arg(language.page));
    return true;
}

} // namespace

void installEditorsPage(QWidget *tabPage, const QString &pageKey, QWidget *window)
{
    auto *layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *place = new LazyWidget([pageKey, window](QWidget *parent) {
        auto *content = new QWidget(parent);
        new ApplicationEditorsPage(window, content, pageKey);
        return content;
    }, tabPage);
    layout->addWidget(place);
    // Installing the same key again replaces the earlier entry.
    places().insert(pageKey, place);
}

ApplicationEditorsPage *editorsPageFor(const QString &pageKey)
{
    LazyWidget *place = places().value(pageKey);
    if (!place)
        return nullptr;
    // The page is no widget but a QObject child of the built content, hence the search.
    return place->build()->findChild<ApplicationEditorsPage *>();
}

void registerEditors()
{
    registerEditorCheckHeaderMode();
    for (const Language &l : languages()) {
        // The lambda keeps a reference to the table entry, so the table behind languages() must
        // outlive the openers.
        registerGuiFileOpener(l.extensions(), [&l](QDialog *window, const QString &path, bool show) {
            return openFromCommandLine(l, window, path, show);
        });
    }
}
