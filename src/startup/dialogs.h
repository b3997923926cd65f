#pragma once
// The dialog family and every other modal question of the program. All of
// them go through the batch seam (batchseam.h), so scripted runs never block.
#include <QMessageBox>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

// Records the process arguments for the application object made on demand.
void setProcessArguments(int argc, char **argv);
// Makes sure the Qt application object exists (stored in genv.v__app_object).
bool isApplicationInit();

enum MessageType { Info = 0, Warning = 1, Error = 2, Exception = 3 };
QString messageTitle(int type);

// Modal plain-text dialog with a Close button; parent is the main window when
// it exists. Returns when closed.
void showMessage(const QString &text, int type = 0);
void showInfo(const QString &text);
void showWarning(const QString &text);
void showError(const QString &text);
void showException(const QString &text);

// Toolkit message box styled with msgbox_css. In batch mode the answer is the
// scripted button name (Yes, No, Ok, Cancel...), or the affirmative button.
QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                       const QString &text,
                                       QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                       QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// Input and choosers: the scripted text or path in batch mode; empty (and
// *ok false) for cancel.
QString getText(QWidget *parent, const QString &title, const QString &label,
                const QString &text = QString(), bool *ok = nullptr);
// `options` are QFileDialog::Options (0: the toolkit's defaults).
QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString(), int options = 0);
QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir = QString(),
                        const QString &filter = QString(), int options = 0);
QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir = QString());

// Runs any other modal dialog. In batch mode prints the title and the given
// text and returns Accepted, or Rejected when the scripted answer is empty,
// "Cancel", "No" or "Reject".
int execDialog(QDialog &dialog, const QString &batchText = QString());

// Picks the answer of a batch message box from the scripted one (pure logic).
QMessageBox::StandardButton batchAnswer(QMessageBox::StandardButtons buttons,
                                        const std::optional<QString> &scripted);
