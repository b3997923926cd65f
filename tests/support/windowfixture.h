#pragma once
// A main window built for a test: catalogue with known templates, the
// repository's pictures, shown offscreen at a fixed geometry, with the C-64
// stopper and the exit action replaced by counters.
#include <mainwindow/filewatchergui.h>

#include <QMouseEvent>
#include <QSet>

#include <functional>

#include <memory>

struct WindowFixture
{
    enum Catalogue { TestCatalogue, BuiltCatalogue };
    // BuiltCatalogue: the program's own texts and style sheets.
    explicit WindowFixture(Catalogue catalogue = TestCatalogue);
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

// A test data column "mode" with one row per page, named by its side-bar label.
void addPageRows();

// The findings sorted, each printed as "<what>: <finding>" (QVERIFY2 cuts
// long messages).
QStringList reportFindings(const QSet<QString> &found, const char *what);

// Where a widget sits in its window, as class names (and object names), for
// failure messages.
QString widgetPath(const QWidget *w);

// Makes every tab of every tab widget under `root` (itself included) and
// every page of a stacked widget current once, inner ones too, so that the
// parts built on first show exist; calls `visit` in each state. Tabs named
// "HTML" are left alone: the web view needs OpenGL, which headless runs lack.
void walkPageStates(QWidget *root, const std::function<void()> &visit);
