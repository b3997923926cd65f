#pragma once
// The graphical mode: EntryPoint runs the start-up checks, prepares the flag
// list, the default Doxyfile, the shared help view and data.db, then runs the
// main window until it closes. The main window and the help view live in
// higher libraries; they register factories here, so this library never
// includes them.
#include "errors.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

class QDialog;
class QWidget;

// Builds the main window (not yet shown). Registered by the main-window library.
using MainWindowFactory = std::function<QDialog *()>;
void setMainWindowFactory(MainWindowFactory factory);

// Builds the shared help view (customScrollView_help). Registered by the widgets library.
using HelpViewFactory = std::function<QWidget *()>;
void setHelpViewFactory(HelpViewFactory factory);

// Goes to a place "mode[/tab[/sub-page]]" in the main window (the mode as a
// press on its side-bar picture would) and returns what it could not find,
// empty when nothing. Registered by the main-window library.
using PageSelector = std::function<QString(QDialog *window, const QString &address)>;
void setPageSelector(PageSelector selector);
// Goes there through the registered selector; returns what was not found
// (the whole address when no selector is registered).
QString selectPage(QDialog *window, const QString &address);

// The mode function of "--gui"; the argument is not used.
void EntryPoint(const QString &argument);
// Exit handler registered by EntryPoint: prints "Thank's for using.".
void ApplicationAtExit();
// Connects "--gui" to EntryPoint.
void registerGuiMode();

// A value was read before anything was stored in it. EntryPoint reports it in
// five lines instead of passing it to the run-mode wrapper.
KESTROM_ERROR_KIND(UnboundLocalError, KestromError, "UnboundLocalError")

namespace guistartup {

// "# " and 78 minus signs (without line end).
QString commentRule();

// Tool-path check of one environment variable (DOXYGEN_PATH with key "path",
// DOXYHHC_PATH with key "hhc"): keeps a set variable, else takes the settings
// value and exports it; a missing or empty setting shows the error box and
// ends the run mode with exit status 1. Returns the directory in force.
QString checkToolPath(const QString &variable, const QString &key, bool waitBeforeMissingBox);
// What the refusal box of that check says to do: which file to edit, or the variable.
QString toolPathHint(const QString &variable, const QString &key);

// The flag list of the catalogue text (moped_list form) for a content-server
// base URL. Throws ValueError when the text is not a list of string lists.
QVector<QStringList> parseFlagList(const QString &text, const QString &cdnHost);

// Where a start-up error goes: through the batch seam, into the system's own
// box (on Linux a stand-in on standard error), or into a plain toolkit box
// when there is a display but no native box.
enum class ErrorSurface { Script, NativeBox, ToolkitBox };
ErrorSurface startupErrorSurface(bool batch, bool nativeBoxIsWindow, const QString &platformName);

// The five-line report of an UnboundLocalError (or another error without a
// place of its own: empty file and function).
QStringList unboundReport(const QString &message, const QString &file, const QString &function, int line);

} // namespace guistartup
