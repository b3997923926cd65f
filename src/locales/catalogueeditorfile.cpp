// The catalogue editor's dealings with its file: open, save, save as, the
// checks before a save, and what a change made by another program offers.
#include "catalogueeditor.h"

#include "translationbox.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/excerpt.h>
#include <startup/watchedfile.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>

#include <unistd.h>

namespace {
// Keeps the question in checksAllowSaving to a readable height: 15 problems give 12 lines and "...
// and 3 more".
constexpr int kProblemsShown = 12;

void tellFailure(QWidget *parent, const QString &what, const KestromError &e)
{
    messageBox(parent, QMessageBox::Critical, _("Error"), what + QStringLiteral("\n") + e.message());
}

// "No" is the default button, and any answer but "Yes" counts as a refusal, so what a caller asks
// about is not done by accident.
bool askYes(QWidget *parent, const QString &text)
{
    return messageBox(parent, QMessageBox::Question, _("Warning"), text, QMessageBox::Yes | QMessageBox::No,
                      QMessageBox::No)
           == QMessageBox::Yes;
}
} // namespace

void CatalogueEditor::load_mo_file()
{
    const QString path = getOpenFileName(this, _("Open .mo file"), QDir::currentPath(),
                                         QStringLiteral("MO Files (*.mo);;PO Files (*.po)"));
    if (!path.isEmpty())
        openFile(path);
}

bool CatalogueEditor::openFile(const QString &path)
{
    // Comes first so that text still in the box is part of the document when isModified is asked
    // below.
    if (!keepEdit())
        return false;
    if (po.isModified()
        && !askYes(this, QStringLiteral("The changes to %1 are not saved.\nDiscard them?").arg(po.path())))
        return false;
    // Loaded into a second document, so a file that cannot be read leaves the open catalogue and
    // its edits as they were, even after the user agreed to discard them.
    CatalogueDocument next;
    try {
        next.load(path);
    } catch (const KestromError &e) {
        tellFailure(this, QStringLiteral("The file could not be loaded as a .mo catalogue:"), e);
        return false;
    }
    po = std::move(next);
    // Needs the new document in po, because the rows hold indexes into its entries.
    fillList();
    m_file->watch(po.path(), po.bytes());
    status_label->setText(QStringLiteral("Loaded: ") + path);
    // One message at most: a read-only catalogue cannot be saved with edits, so what such a save
    // would change in its layout is not mentioned.
    if (!po.readOnlyReason().isEmpty())
        messageBox(this, QMessageBox::Warning, _("Warning"),
                   QStringLiteral("%1 is shown read-only:\n%2").arg(path, po.readOnlyReason()));
    else if (!po.repairs().isEmpty())
        messageBox(this, QMessageBox::Warning, _("Warning"),
                   QStringLiteral("%1 is not laid out as msgfmt lays out a catalogue:\n- %2\n"
                                  "It is saved unchanged while no entry is edited; saving an edit writes it "
                                  "in msgfmt's layout.")
                       .arg(path, po.repairs().join(QStringLiteral("\n- "))));
    return true;
}

void CatalogueEditor::save_changes()
{
    if (!po.isLoaded() || !keepEdit())
        return;
    // Asked at the moment of saving, apart from the question onChangedOutside puts when a change
    // is noticed.
    if (m_file->changedOnDisk()
        && !askYes(this, QStringLiteral("%1 was changed by another program since it was loaded.\n"
                                        "Overwrite it with the catalogue shown here?")
                             .arg(po.path())))
        return;
    if (writeTo(po.path()))
        status_label->setText(QStringLiteral("Changes saved."));
}

void CatalogueEditor::save_as()
{
    if (!po.isLoaded() || !keepEdit())
        return;
    const QString path = getSaveFileName(this, po.isSource() ? QStringLiteral("Save .po file as") : QStringLiteral("Save .mo file as"),
                                         po.path(), po.isSource() ? QStringLiteral("PO Files (*.po)") : QStringLiteral("MO Files (*.mo)"));
    if (path.isEmpty())
        return;
    // On success the document has taken the new path, so later saves, the title and the watch
    // follow the new file.
    if (writeTo(path))
        status_label->setText(QStringLiteral("Saved as: ") + path);
}

void CatalogueEditor::compile_po()
{
    if (!po.isSource() || !keepEdit())
        return;
    QString target = po.path();
    target.replace(target.size() - 3, 3, QStringLiteral(".mo"));
    target = getSaveFileName(this, QStringLiteral("Compile to .mo file"), target, QStringLiteral("MO Files (*.mo)"));
    // The checks come after the name is chosen, so cancelling the file dialog asks nothing more.
    if (target.isEmpty() || !checksAllowSaving())
        return;
    try {
        po.compileTo(target);
    } catch (const KestromError &e) {
        tellSaveFailure(target, e);
        return;
    }
    // The document still counts as modified after this: the edits are in the compiled file but not
    // in the .po file.
    status_label->setText(QStringLiteral("Compiled: ") + target);
}

// Callers run keepEdit first, because the checks and the write see the document and not the box.
// Failures are told to the user here, so callers only report success.
bool CatalogueEditor::writeTo(const QString &path)
{
    if (!po.readOnlyReason().isEmpty()) {
        messageBox(this, QMessageBox::Warning, _("Warning"),
                   QStringLiteral("The catalogue can only be viewed:\n") + po.readOnlyReason());
        return false;
    }
    if (!checksAllowSaving())
        return false;
    try {
        if (path == po.path())
            po.save();
        else
            po.saveAs(path);
    } catch (const KestromError &e) {
        tellSaveFailure(path, e);
        return false;
    }
    // The watch is given the new path and the bytes just written, so that it compares the file
    // with this save and not with the earlier content.
    m_file->watch(po.path(), po.bytes());
    // Saving clears the document's edits without a signal, so the star in the title has to be
    // refreshed by hand.
    updateMarks();
    return true;
}

bool CatalogueEditor::checksAllowSaving()
{
    const QVector<QPair<int, QString>> problems = po.problems();
    if (problems.isEmpty())
        return true;
    QStringList lines;
    for (int i = 0; i < problems.size() && i < kProblemsShown; ++i) {
        const int entry = problems.at(i).first;
        // The header's identifier is empty, so it is named in words.
        const QString name = entry == po.headerEntry() ? QStringLiteral("the header")
                                                       : QStringLiteral("\"%1\"").arg(excerpt(po.identifier(entry), 60));
        lines << QStringLiteral("%1: %2").arg(name, problems.at(i).second);
    }
    if (problems.size() > kProblemsShown)
        lines << QStringLiteral("... and %1 more").arg(problems.size() - kProblemsShown);
    if (askYes(this, QStringLiteral("msgfmt -c would refuse these edits:\n%1\n\nSave anyway?").arg(lines.join(QLatin1Char('\n')))))
        return true;
    // Back to the first entry to fix.
    const int first = problems.first().first;
    for (int row = 0; row < list_widget->count(); ++row) {
        if (list_widget->item(row)->data(kEntryRole).toInt() == first) {
            // A search or filter may have hidden the row. Making it current then shows the entry
            // through on_list_item_changed.
            list_widget->item(row)->setHidden(false);
            list_widget->setCurrentRow(row);
            return false;
        }
    }
    // Reached when no row holds the entry, which is the case for the header.
    showHeader();
    return false;
}

void CatalogueEditor::tellSaveFailure(const QString &path, const KestromError &e)
{
    const QString folder = QFileInfo(path).absolutePath();
    const QByteArray native = QFile::encodeName(folder);
    QString why = QStringLiteral("The changes could not be saved:\n") + e.message();
    // A save writes a new file beside the old one, so it is the folder that
    // must allow writing, even when the file itself does.
    if (!QFileInfo(folder).isDir())
        why += QStringLiteral("\nThe folder %1 does not exist. Use \"Save As...\" to save the catalogue elsewhere.").arg(folder);
    else if (::access(native.constData(), W_OK | X_OK) != 0)
        why += QStringLiteral("\nThe folder %1 does not allow creating files. Use \"Save As...\" to save the "
                              "catalogue in another folder.")
                   .arg(folder);
    messageBox(this, QMessageBox::Critical, _("Error"), why);
}

void CatalogueEditor::onChangedOutside(const QByteArray &disk)
{
    // An open message box keeps handling events, so another change can be signalled meanwhile; the
    // flag stops a second question on top of the first.
    if (m_askingAboutFile || !po.isLoaded())
        return;
    m_askingAboutFile = true;
    const bool gone = !m_file->existsOnDisk();
    QString question = gone ? QStringLiteral("%1 was removed by another program.").arg(po.path())
                            : QStringLiteral("%1 was changed by another program.\nReload it?").arg(po.path());
    if (!gone && hasUnsavedEdits())
        question += QStringLiteral("\nThe changes made here would be lost.");
    // A removed file leaves nothing to reload, so the user is only told and the catalogue stays
    // open with its edits.
    if (gone) {
        messageBox(this, QMessageBox::Warning, _("Warning"), question);
    } else if (askYes(this, question)) {
        // The bytes the watch read: the file is read once per change.
        CatalogueDocument next;
        try {
            next.load(po.path(), disk);
            po = std::move(next);
            // Empties the box without keepEdit: the user has agreed to lose what was typed, and it
            // belongs to the old entries.
            fillList();
            m_file->watch(po.path(), po.bytes());
            status_label->setText(QStringLiteral("Reloaded: ") + po.path());
        } catch (const KestromError &e) {
            tellFailure(this, QStringLiteral("The file could not be loaded as a .mo catalogue:"), e);
        }
    }
    // Reached after a failed reload too, as the error is caught above; left set, the flag would
    // silence later changes.
    m_askingAboutFile = false;
}
