#include "guifileopeners.h"

#include "dialogs.h"

#include <QFileInfo>
#include <QHash>
#include <QVector>

namespace {

QHash<QString, GuiFileOpener> &openers()
{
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
    QVector<int> openable;
    for (int i = 0; i < list.size(); ++i) {
        const QFileInfo info(list.at(i));
        if (!info.isFile()) {
            messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("Error: file does not exists: ") + list.at(i));
        } else if (!openers().contains(info.suffix().toLower())) {
            messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"),
                       QStringLiteral("No editor for this kind of file: ") + list.at(i));
        } else {
            openable.append(i);
        }
    }
    // Last to first: a later file may replace an earlier one's editor, and
    // the first must be the one left in front.
    for (int k = openable.size() - 1; k >= 0; --k) {
        const QFileInfo info(list.at(openable.at(k)));
        openers().value(info.suffix().toLower())(window, info.absoluteFilePath(), k == 0);
    }
}
