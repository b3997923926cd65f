#pragma once
// Everything that holds user text which a quit would throw away (source
// editors, the catalogue editor) registers here, so the main window can ask
// once before it ends the program, whichever way the user quits.
#include <QStringList>

#include <functional>

class QObject;
class QWidget;

namespace UnsavedDocuments {

// The probe returns the names of the owner's modified documents (empty when
// all are saved). The entry goes away with the owner.
void add(QObject *owner, std::function<QStringList()> modifiedNames);

// Names of every modified document, in registration order.
QStringList modifiedNames();

} // namespace UnsavedDocuments

// True when the program may end: nothing is unsaved, or the user chose to
// discard it. Asks the unsaved-text question through the batch seam.
bool mayQuitWithUnsaved(QWidget *parent);
