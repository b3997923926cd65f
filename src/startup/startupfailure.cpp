/*
 * Ends a failed start: failStartup prints the message, shows it again in a box together with
 * advice on the cure, and exits with status 1. showStartupBox picks the surface by the kind of run
 * and the platform: the batch seam, a toolkit box or the native one.
 */
#include "startupfailure.h"

#include "batchseam.h"
#include "catalogue.h"
#include "dialogs.h"
#include "guistartup.h"
#include "output.h"

#include <platform/platform.h>

#include <QGuiApplication>
#include <QMessageBox>

namespace {

// A display the toolkit can open; a screenless platform plugin is none.
bool displayForABox()
{
    // Matched by prefix, so a plugin name followed by options is recognised too.
    const QByteArray qpa = qgetenv("QT_QPA_PLATFORM");
    if (qpa.startsWith("offscreen") || qpa.startsWith("minimal"))
        return false;
    return platform::displayReachable();
}

} // namespace

QString startupAdvice(StartupFix fix, const QString &place)
{
    switch (fix) {
    case StartupFix::Settings:
        return QStringLiteral("Correct the settings file\n%1\nor remove it: kestrom then writes a new one with its "
                              "defaults.")
            .arg(place);
    case StartupFix::Folder:
        return QStringLiteral("kestrom keeps its files in\n%1\nThat folder and the files in it must belong to you "
                              "and be writable. Make them so (or remove the files another user left there), then "
                              "start kestrom again.")
            .arg(place);
    case StartupFix::Installation:
        return QStringLiteral("The program's data in\n%1\nis missing or damaged. Install kestrom again.").arg(place);
    }
    return QString();
}

void showStartupBox(const QString &text)
{
    const QString title = _("Error:");
    const bool applicationExists = QGuiApplication::instance() != nullptr;
    // Must come before the surface is chosen, since the platform name passed there depends on the
    // application. The display is probed last, so a batch run never touches it.
    if (!seam::isBatch() && !applicationExists && !platform::nativeMessageBoxIsWindow() && displayForABox())
        isApplicationInit();
    switch (guistartup::startupErrorSurface(seam::isBatch(), platform::nativeMessageBoxIsWindow(),
                                            QGuiApplication::platformName())) {
    case guistartup::ErrorSurface::Script:
        seam::announce(title, text);
        // The box counts as one question of the script, so one answer is used up and its value
        // ignored.
        seam::nextAnswer();
        return;
    case guistartup::ErrorSurface::ToolkitBox: {
        // The application's style does not exist yet: a plain box.
        QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok);
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        return;
    }
    case guistartup::ErrorSurface::NativeBox:
        platform::nativeMessageBox(title.toStdString(), text.toStdString());
        return;
    }
}

void failStartup(const QString &printed, const QString &place, StartupFix fix)
{
    // Printed first and in full, so the message is already out while a box waits for the user.
    printText(printed);
    QString said = printed.trimmed();
    // The box drops the closing word, six characters long: "Bad file, abort." becomes "Bad file,"
    // once the second trim removes the space left behind.
    if (said.endsWith(QLatin1String("abort.")))
        said.chop(6);
    showStartupBox(said.trimmed() + QStringLiteral("\n\n") + startupAdvice(fix, place));
    exitProcess(1);
}
