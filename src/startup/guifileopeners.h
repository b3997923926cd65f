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

// Opens each file; a missing file or an unknown extension gets a message and
// is skipped. The first file is opened last, so it is the one in front.
void openGuiFiles(QDialog *window, const QStringList &files);
