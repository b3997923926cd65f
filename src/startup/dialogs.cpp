/*
 * Gives each message, question, input and file chooser two forms: a real modal dialog, or printed
 * lines with a scripted answer when seam::isBatch() is true. The batch test comes first, and
 * isApplicationInit() runs only on the interactive path, so scripted calls that build no dialog
 * need no QApplication. Each batch dialog takes one answer from the shared script, so the order of
 * the calls decides which answer goes where. execDialog() differs in that its caller has already
 * built the dialog.
 */
#include "dialogs.h"

#include "batchseam.h"
#include "catalogue.h"
#include "excerpt.h"
#include "genv.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <unistd.h>

namespace {
// QApplication keeps references to argc and argv for as long as it lives, so the defaults are
// static, and writable because argv is not const.
int s_argc = 1;
char s_arg0[] = "kestrom";
char *s_argvDefault[] = {s_arg0, nullptr};
char **s_argv = s_argvDefault;

QWidget *mainWindow()
{
    return genv.v__app_win;
}
} // namespace

// Takes effect only before the application is created. Just the pointer is stored, so the array
// has to outlive the application.
void setProcessArguments(int argc, char **argv)
{
    s_argc = argc;
    s_argv = argv;
}

bool isApplicationInit()
{
    if (genv.v__app_object && QApplication::instance())
        return true;
    // The environment and the attributes have to be set before the constructor below, which picks
    // the platform plugin and reads the scaling attribute. isBatch() is asked before
    // QT_QPA_PLATFORM is set, since it remembers its verdict and a filled variable would count as
    // a screen.
    if (!QApplication::instance()) {
        // No screen at all: draw offscreen rather than abort in the platform plugin.
        if (seam::isBatch() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
            && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // Follow the desktop's scaling (Xft.dpi, QT_SCALE_FACTOR) and draw
        // pictures at the screen's pixel density.
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
        QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
        // Chromium inside Qt WebEngine refuses to start as root with its sandbox on. A value the
        // user has set is kept.
        if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        new QApplication(s_argc, s_argv);
        QGuiApplication::setDesktopFileName(QStringLiteral("kestrom"));
    }
    // Also reached when an application exists that was created elsewhere; the pointer in genv is
    // then filled in from Qt's own instance.
    genv.v__app_object = qobject_cast<QApplication *>(QCoreApplication::instance());
    return true;
}

QString messageTitle(int type)
{
    switch (type) {
    case Warning: return QStringLiteral("Warning");
    case Error: return QStringLiteral("Error");
    case Exception: return QStringLiteral("Exception");
    // Info and any unknown number share this title.
    default: return QStringLiteral("Information");
    }
}

void showMessage(const QString &message, int type)
{
    // A box lays its whole text out before it shows: a huge or binary text would freeze it.
    const QString text = boundedMessage(message);
    const QString title = messageTitle(type);
    if (seam::isBatch()) {
        seam::announce(title, text);
        // The answer is dropped, but it has to be taken to keep the script in step: with "x|No"
        // this message uses up "x" and the next question gets "No".
        seam::nextAnswer();
        return;
    }
    // Qt aborts when a widget is built without an application, so this has to come before the
    // dialog.
    isApplicationInit();
    QDialog dlg(mainWindow());
    dlg.setWindowTitle(title);
    dlg.setMinimumWidth(700);
    auto *layout = new QVBoxLayout(&dlg);
    auto *box = new QPlainTextEdit(&dlg);
    box->setReadOnly(true);
    box->setFont(QFont(QStringLiteral("Consolas"), 10));
    box->setPlainText(text);
    auto *close = new QPushButton(_("Close"), &dlg);
    close->setMinimumHeight(32);
    // The style sheet itself is a catalogue entry, looked up under this key.
    close->setStyleSheet(_("msgbox_css"));
    QObject::connect(close, &QPushButton::clicked, &dlg, &QDialog::close);
    layout->addWidget(box);
    layout->addWidget(close);
    dlg.exec();
}

void showInfo(const QString &text) { showMessage(text, Info); }
void showWarning(const QString &text) { showMessage(text, Warning); }
void showError(const QString &text) { showMessage(text, Error); }
void showException(const QString &text) { showMessage(text, Exception); }

// Chooses among the offered buttons only. With Yes, No and Cancel on offer, an empty answer gives
// Cancel, "no" gives No, and "maybe" or a used-up script gives Yes.
QMessageBox::StandardButton batchAnswer(QMessageBox::StandardButtons buttons,
                                        const std::optional<QString> &scripted)
{
    // The order is the preference: the first entry that is on offer wins, here and in the negative
    // list.
    static const QMessageBox::StandardButton affirmative[] = {
        QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Save, QMessageBox::Open,
        QMessageBox::Apply, QMessageBox::YesToAll, QMessageBox::Retry, QMessageBox::Ignore};
    static const QMessageBox::StandardButton negative[] = {
        QMessageBox::Cancel, QMessageBox::No, QMessageBox::Close, QMessageBox::Abort,
        QMessageBox::Discard, QMessageBox::NoToAll};
    if (scripted) {
        if (scripted->trimmed().isEmpty()) {
            for (auto b : negative) {
                if (buttons & b)
                    return b;
            }
            // An empty answer does not fall through to the affirmative list: a box with only Ok
            // yields NoButton.
            return QMessageBox::NoButton;
        }
        static const struct { QMessageBox::StandardButton button; const char *name; } names[] = {
            {QMessageBox::Ok, "Ok"}, {QMessageBox::Ok, "OK"}, {QMessageBox::Save, "Save"},
            {QMessageBox::SaveAll, "SaveAll"}, {QMessageBox::Open, "Open"}, {QMessageBox::Yes, "Yes"},
            {QMessageBox::YesToAll, "YesToAll"}, {QMessageBox::No, "No"}, {QMessageBox::NoToAll, "NoToAll"},
            {QMessageBox::Abort, "Abort"}, {QMessageBox::Retry, "Retry"}, {QMessageBox::Ignore, "Ignore"},
            {QMessageBox::Close, "Close"}, {QMessageBox::Cancel, "Cancel"}, {QMessageBox::Discard, "Discard"},
            {QMessageBox::Help, "Help"}, {QMessageBox::Apply, "Apply"}, {QMessageBox::Reset, "Reset"},
            {QMessageBox::RestoreDefaults, "RestoreDefaults"}};
        for (const auto &n : names) {
            // A name counts only if its button is on offer. "Cancel" for a box with only Ok
            // matches nothing and ends in the affirmative list as Ok.
            if ((buttons & n.button) && scripted->trimmed().compare(QLatin1String(n.name), Qt::CaseInsensitive) == 0)
                return n.button;
        }
    }
    for (auto b : affirmative) {
        if (buttons & b)
            return b;
    }
    // Reached when none of the affirmative buttons is on offer, for example with Help alone.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButton messageBox(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                       const QString &message, QMessageBox::StandardButtons buttons,
                                       QMessageBox::StandardButton defaultButton)
{
    const QString text = boundedMessage(message);
    if (seam::isBatch()) {
        seam::announce(title, text);
        return batchAnswer(buttons, seam::nextAnswer());
    }
    isApplicationInit();
    QMessageBox box(icon, title, text, buttons, parent ? parent : mainWindow());
    // Without a given default the choice is left to Qt.
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const QString css = _("msgbox_css");
    box.setStyleSheet(css);
    // An owner's sheet reaches the buttons too; only a button's own sheet is
    // sure to win over it.
    for (QAbstractButton *button : box.buttons())
        button->setStyleSheet(css);
    // For standard buttons exec() returns the button's own value, which makes the cast valid.
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

namespace {
// Scripted text for an input or chooser; nullopt means "use the default".
QString batchText(const QString &title, const QString &label, const QString &fallback, bool *ok)
{
    seam::announce(title, label);
    const auto answer = seam::nextAnswer();
    // An empty scripted answer is kept and sets ok to false, as a cancel would; only a used-up
    // script takes the fallback. With the fallback "abc" and no answer left the result is "abc"
    // and ok is true.
    const QString result = answer ? *answer : fallback;
    if (ok)
        *ok = !result.isEmpty();
    return result;
}
} // namespace

QString getText(QWidget *parent, const QString &title, const QString &label, const QString &text, bool *ok)
{
    if (seam::isBatch())
        return batchText(title, label, text, ok);
    isApplicationInit();
    return QInputDialog::getText(parent ? parent : mainWindow(), title, label, QLineEdit::Normal, text, ok);
}

QString getOpenFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        int options)
{
    // The empty fallback makes an unscripted chooser look cancelled; the start directory is
    // printed in place of a label. The other two choosers do the same.
    if (seam::isBatch())
        return batchText(caption, dir, QString(), nullptr);
    isApplicationInit();
    return QFileDialog::getOpenFileName(parent ? parent : mainWindow(), caption, dir, filter, nullptr,
                                   QFileDialog::Options(options));
}

QString getSaveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                        int options)
{
    if (seam::isBatch())
        return batchText(caption, dir, QString(), nullptr);
    isApplicationInit();
    return QFileDialog::getSaveFileName(parent ? parent : mainWindow(), caption, dir, filter, nullptr,
                                   QFileDialog::Options(options));
}

QString getExistingDirectory(QWidget *parent, const QString &caption, const QString &dir)
{
    if (seam::isBatch())
        return batchText(caption, dir, QString(), nullptr);
    isApplicationInit();
    return QFileDialog::getExistingDirectory(parent ? parent : mainWindow(), caption, dir);
}

// The text stands in for the dialog's content in the printed form; an interactive run ignores it.
// In batch mode exec() is not called, so the dialog never opens and callers have to go by the
// return value, not by its accepted or rejected signals.
int execDialog(QDialog &dialog, const QString &text)
{
    if (seam::isBatch()) {
        seam::announce(dialog.windowTitle(), text);
        const auto answer = seam::nextAnswer();
        if (answer) {
            // After trimming, an empty answer, "Cancel", "No" and "Reject" in any case reject. Any
            // other word accepts, even "Abort", and so does a used-up script.
            const QString a = answer->trimmed();
            if (a.isEmpty() || a.compare(QLatin1String("Cancel"), Qt::CaseInsensitive) == 0
                || a.compare(QLatin1String("No"), Qt::CaseInsensitive) == 0
                || a.compare(QLatin1String("Reject"), Qt::CaseInsensitive) == 0)
                return QDialog::Rejected;
        }
        return QDialog::Accepted;
    }
    return dialog.exec();
}
