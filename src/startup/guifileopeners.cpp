/*
 * Keeps a table from file extension to opener and the list of files waiting for the main window.
 * Openers must be registered before openGuiFiles runs, since an extension not in the table only
 * gets a warning.
 */
#include "guifileopeners.h"

#include "dialogs.h"

#include <QFileInfo>
#include <QHash>

namespace {

QHash<QString, GuiFileOpener> &openers()
{
    // A function-local static is built on first use, so openers can be registered even during
    // static initialisation.
    static QHash<QString, GuiFileOpener> table;
    return table;
}

QStringList &files()
{
    static QStringList list;
    return list;
}

} // namespace

void registerGuiFileOpener(const QStringList &extensions, GuiFileOpener opener)
{
    // Keys are stored in lower case to match the lookup; registering an extension again replaces
    // its opener.
    for (const QString &e : extensions)
        openers().insert(e.toLower(), opener);
}

void setGuiFiles(const QStringList &list)
{
    files() = list;
}

QStringList guiFiles()
{
    return files();
}

void openGuiFiles(QDialog *window, const QStringList &list)
{
    bool shown = false;
    for (const QString &name : list) {
        const QFileInfo info(name);
        if (!info.isFile()) {
            messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("Error: file does not exists: ") + name);
        } else if (!info.isReadable()) {
            messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("The file cannot be read: ") + name);
        } else if (!openers().contains(info.suffix().toLower())) {
            messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("No editor for this kind of file: ") + name);
        } else if (openers().value(info.suffix().toLower())(window, info.absoluteFilePath(), !shown)) {
            shown = true;
        }
    }
}
