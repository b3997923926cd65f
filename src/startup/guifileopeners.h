#pragma once
// Files named after "--gui": each is opened by the opener registered for its
// extension, once the main window exists. Higher libraries register openers,
// so the start-up never includes them.
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;

// Opens path in the window; when show is set, also brings its page to the
// front. False when it could not (the opener has said why).
using GuiFileOpener = std::function<bool(QDialog *window, const QString &path, bool show)>;

// Extensions without the dot, compared without regard to case.
void registerGuiFileOpener(const QStringList &extensions, GuiFileOpener opener);

// The files of the command line, kept until the main window is built.
void setGuiFiles(const QStringList &files);
QStringList guiFiles();

// Opens each file in order; the first one opened comes to the front. A
// missing or unreadable file or an unknown extension gets a message naming
// it and is skipped; an opener that refuses a file says why itself.
void openGuiFiles(QDialog *window, const QStringList &files);
