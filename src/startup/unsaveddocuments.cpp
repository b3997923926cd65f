/*
 * Keeps one process-wide list of probes, each tied to an owner object, and asks them for modified
 * names when the program is about to quit. There is no call to unregister: entries of destroyed
 * owners are dropped while the list is walked.
 */
#include "unsaveddocuments.h"

#include "catalogue.h"
#include "dialogs.h"

#include <QObject>
#include <QPointer>

#include <vector>

namespace {

struct Entry
{
    QPointer<QObject> owner;
    std::function<QStringList()> probe;
};

std::vector<Entry> &entries()
{
    static std::vector<Entry> list;
    return list;
}

} // namespace

void UnsavedDocuments::add(QObject *owner, std::function<QStringList()> modifiedNames)
{
    entries().push_back({owner, std::move(modifiedNames)});
}

QStringList UnsavedDocuments::modifiedNames()
{
    auto &list = entries();
    QStringList names;
    for (auto it = list.begin(); it != list.end();) {
        if (!it->owner) {
            // erase returns the following entry, so the step forward is skipped. A probe must not
            // call add(), since growing the vector would invalidate this iterator.
            it = list.erase(it);
            continue;
        }
        names += it->probe();
        ++it;
    }
    return names;
}

bool mayQuitWithUnsaved(QWidget *parent)
{
    const QStringList names = UnsavedDocuments::modifiedNames();
    if (names.isEmpty())
        return true;
    return messageBox(parent, QMessageBox::Question, QStringLiteral("Confirmation"),
                      _("The source text has unsaved changes.\nDo you want to discard them ?")
                          + QStringLiteral("\n\n") + names.join(QLatin1Char('\n')),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}
