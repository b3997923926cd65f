#pragma once
// A main window built for a test: catalogue with known templates, the
// repository's pictures, shown offscreen at a fixed geometry, with the C-64
// stopper and the exit action replaced by counters.
#include <mainwindow/filewatchergui.h>

#include <QMouseEvent>

#include <memory>

struct WindowFixture
{
    WindowFixture();
    ~WindowFixture();

    std::unique_ptr<FileWatcherGUI> window;
    int workerStops = 0;
    QVector<int> exits;
};

// The catalogue every main-window test installs.
void installWindowCatalogue();

// Sends a mouse event with explicit screen position and buttons.
void sendMouse(QWidget *w, QEvent::Type type, QPoint local, QPoint global, Qt::MouseButton button,
               Qt::MouseButtons buttons);

inline const QRect startGeometry(100, 100, 1300, 860);
