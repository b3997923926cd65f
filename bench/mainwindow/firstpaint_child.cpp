// One measured start: "--minimal" shows a bare QDialog, otherwise the
// program's start-up sequence runs and the whole main window (all 19 pages)
// is built and shown. The line "first-paint" is written once the window has
// been painted for the first time; then the process ends at once.
#include <app/workbenchpages.h>
#include <mainwindow/filewatchergui.h>
#include <startup/dialogs.h>
#include <startup/startupsequence.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // Report after the paint has been handled and flushed.
            QTimer::singleShot(0, [] {
                std::fputs("first-paint\n", stdout);
                std::fflush(stdout);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool m_seen = false;
};
} // namespace

int main(int argc, char **argv)
{
    const bool minimal = argc > 1 && std::strcmp(argv[1], "--minimal") == 0;
    FirstPaint probe;
    if (minimal) {
        QApplication app(argc, argv);
        QDialog dialog;
        dialog.resize(400, 300);
        dialog.installEventFilter(&probe);
        dialog.show();
        return app.exec();
    }
    setProcessArguments(argc, argv);
    runStartupSequence();
    isApplicationInit();
    FileWatcherGUI window(workbenchPages());
    window.move(100, 100);
    window.installEventFilter(&probe);
    window.show();
    return QApplication::exec();
}
