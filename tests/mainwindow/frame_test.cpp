// The self-drawn frame of the main window: border cursors, resize steps,
// dragging, maximise and restore, the keys it handles itself, the close
// confirmation, the exit dialog and the widget-action menus.
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <mainwindow/customtitlebar.h>
#include <mainwindow/framegeometry.h>
#include <mainwindow/myexitdialog.h>
#include <startup/unsaveddocuments.h>
#include <widgets/myellipsebutton.h>
#include <widgets/systemopen.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

// Checks the main window's hand-made frame by sending it mouse and key events and comparing
// geometry, cursor, printed text and exit codes. Qt Test calls a slot ending in _data to fill a
// table, then runs the slot of the same name once per row. Tests that need a window build a fresh
// WindowFixture, so no state passes from row to row through the window. Expected positions are
// offsets from startGeometry, which the fixture's window must still have when the test begins.
// Message boxes are answered beforehand through scriptAnswers and read back from captured stderr
// as a title in brackets followed by the text.
Q_DECLARE_METATYPE(Qt::CursorShape)

class FrameTest : public QObject
{
    Q_OBJECT

private slots:
    void cursorShapes_data();
    void cursorShapes();

    void fitIntoArea_data();
    void fitIntoArea();
    void resizeSteps_data();
    void resizeSteps();
    void resizePastTheMinimum_data();
    void resizePastTheMinimum();
    void titleBarDragsTheWindow();
    void releaseEndsTheResize();
    void contentsResetTheResizeCursor();

    void doubleClickTogglesMaximize();
    void maximizeButtonLeavesTheFlag();
    void maximizeIsOneToggle_data();
    void maximizeIsOneToggle();

    void titleGradient_data();
    void titleGradient();
    void paintsTheRedBand();

    void enterIsConsumed_data();
    void enterIsConsumed();
    void escapeOpensExitDialog_data();
    void escapeOpensExitDialog();
    void exitDialogButtons_data();
    void exitDialogButtons();
    void returnInTheExitDialogCancels();
    void f1LooksForHelpFile_data();
    void f1LooksForHelpFile();

    void closeAsks_data();
    void closeAsks();
    void quitAsksAboutUnsavedText_data();
    void quitAsksAboutUnsavedText();

    void menuItems_data();
    void menuItems();
    void clickOnMenuRowRunsItsHandler();
    void barsAndDevices();
};

// The rows pin both sides of the band's limit. The points tested fit x < 10 on the left and x >
// width - 10 on the right: 9 is band and 10 is inside, while 1291 is band and 1290 is inside. Top
// and bottom follow the same pattern with the height of 860, so 851 is band and 850 is not.
void FrameTest::cursorShapes_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::CursorShape>("shape");
    // Window 1300 x 860.
    QTest::newRow("top-left corner 9 px in") << QPoint(9, 9) << Qt::SizeFDiagCursor;
    // The arrow stands for "no resize here" in this table; cursorShapes() turns it into an empty
    // result from getCursorPosition().
    QTest::newRow("10 px from the left is inside") << QPoint(10, 400) << Qt::ArrowCursor;
    QTest::newRow("bottom-right corner") << QPoint(1299, 859) << Qt::SizeFDiagCursor;
    QTest::newRow("top-right corner") << QPoint(1295, 4) << Qt::SizeBDiagCursor;
    QTest::newRow("bottom-left corner") << QPoint(4, 855) << Qt::SizeBDiagCursor;
    QTest::newRow("left edge") << QPoint(0, 400) << Qt::SizeHorCursor;
    QTest::newRow("right edge") << QPoint(1291, 400) << Qt::SizeHorCursor;
    QTest::newRow("10 px from the right is inside") << QPoint(1290, 400) << Qt::ArrowCursor;
    QTest::newRow("top edge") << QPoint(600, 0) << Qt::SizeVerCursor;
    QTest::newRow("bottom edge") << QPoint(600, 851) << Qt::SizeVerCursor;
    QTest::newRow("10 px from the bottom is inside") << QPoint(600, 850) << Qt::ArrowCursor;
    QTest::newRow("interior") << QPoint(600, 400) << Qt::ArrowCursor;
}

// Checks the same point twice: first through getCursorPosition(), which yields no value inside the
// window, then through a real move event, which has to end in the matching cursor on the widget.
void FrameTest::cursorShapes()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::CursorShape, shape);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    const auto found = w->getCursorPosition(point);
    QCOMPARE(found.has_value(), shape != Qt::ArrowCursor);
    // A move without a button sets the cursor; start from a different one.
    w->setCursor(Qt::WaitCursor);
    sendMouse(w, QEvent::MouseMove, point, w->mapToGlobal(point), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->cursor().shape(), shape);
}

// The area is what the screen leaves free. The rows cover a shift, a shortening, an area that does
// not begin at zero, and an area smaller than the minimum size.
void FrameTest::fitIntoArea_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("fits as it is") << QRect(100, 100, 1300, 860) << QRect(0, 0, 1920, 1200)
                                   << QRect(100, 100, 1300, 860);
    // The width of 1300 fits into 1366, so only x changes, to 1366 - 1300 = 66. The height of 860
    // does not fit into 768, so y goes to the area's top and the height becomes 768.
    QTest::newRow("1366x768: narrower area moves it left, lower one shortens it")
        << QRect(100, 100, 1300, 860) << QRect(0, 0, 1366, 768) << QRect(66, 0, 1300, 768);
    // The usable height starts at y = 32, so the result runs from 32 to 32 + 736 = 768 and stays
    // clear of the panel.
    QTest::newRow("a panel on top: the area's top is kept")
        << QRect(100, 100, 1300, 860) << QRect(0, 32, 1366, 736) << QRect(66, 32, 1300, 736);
    // The size shrinks towards 1024 x 500 but stops at 1200 x 600. That still does not fit in
    // either direction, so the wanted position (100, 100) is kept instead of being moved.
    QTest::newRow("never below the minimum, then left where it was")
        << QRect(100, 100, 1300, 860) << QRect(0, 0, 1024, 500) << QRect(100, 100, 1200, 600);
    // The second screen begins at x = 1920, so 1800 is pulled right to 1920 and -50 down to 0. The
    // size already fits and is unchanged.
    QTest::newRow("off the left of a second screen") << QRect(1800, -50, 1300, 860)
                                                     << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 1300, 860);
}

void FrameTest::fitIntoArea()
{
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(frame::fitIntoArea(wanted, available, QSize(1200, 600)), expected);
}

// Positions are picked by band: y = 400 and x = 600 lie well away from the corners, so those rows
// move a single edge or the window itself.
void FrameTest::resizeSteps_data()
{
    QTest::addColumn<QPoint>("press");  // window coordinates
    QTest::addColumn<QPoint>("drag");   // pointer travel, done in two moves
    // A QRect is used here as four plain differences, not as an area. Its width() and height()
    // give back the numbers passed in even when they are zero or negative, such as -100.
    QTest::addColumn<QRect>("change");  // expected (dx, dy, dw, dh) of the geometry

    QTest::newRow("right edge") << QPoint(1295, 400) << QPoint(50, 0) << QRect(0, 0, 50, 0);
    // Moving the left edge changes two values at once: x drops by 40 and the width grows by 40,
    // which leaves the right edge where it was.
    QTest::newRow("left edge") << QPoint(3, 400) << QPoint(-40, 0) << QRect(-40, 0, 40, 0);
    QTest::newRow("top edge") << QPoint(600, 3) << QPoint(0, -30) << QRect(0, -30, 0, 30);
    QTest::newRow("bottom edge") << QPoint(600, 857) << QPoint(0, 24) << QRect(0, 0, 0, 24);
    QTest::newRow("bottom-right corner keeps the top-left")
        << QPoint(1295, 855) << QPoint(60, 40) << QRect(0, 0, 60, 40);
    QTest::newRow("top-left corner") << QPoint(5, 5) << QPoint(-20, -10) << QRect(-20, -10, 20, 10);
    QTest::newRow("top-right corner") << QPoint(1295, 5) << QPoint(30, -16) << QRect(0, -16, 30, 16);
    QTest::newRow("bottom-left corner") << QPoint(5, 855) << QPoint(-26, 36) << QRect(-26, 0, 26, 36);
    QTest::newRow("vertical drag on a side edge changes nothing")
        << QPoint(1295, 400) << QPoint(0, 40) << QRect(0, 0, 0, 0);
    // Following the pointer fully would give 1300 - 300 = 1000. The width stops at 1200, so x may
    // advance by 100 only; moving it by 300 would push the right edge along.
    QTest::newRow("left edge stops at the minimum width")
        << QPoint(3, 400) << QPoint(300, 0) << QRect(100, 0, -100, 0);
    // The same limit seen from the other side: the width loses 100 and x must not change, since
    // the left edge is not the one held.
    QTest::newRow("right edge stops at the minimum width")
        << QPoint(1295, 400) << QPoint(-300, 0) << QRect(0, 0, -100, 0);
    // A press in the interior moves the window by the full travel and leaves the size alone.
    QTest::newRow("the surface drags the window") << QPoint(600, 400) << QPoint(30, 20) << QRect(30, 20, 0, 0);
}

// Replays a press and two moves with the left button held, then compares the whole geometry with
// startGeometry plus the row's differences.
void FrameTest::resizeSteps()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, drag);
    QFETCH(QRect, change);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // The press points in the table assume a window of the starting size; on another size 1295
    // would not lie in the right band.
    QCOMPARE(w->geometry(), startGeometry);
    const QPoint global = startGeometry.topLeft() + press;
    sendMouse(w, QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton);
    // Local coordinates stay at the press point and only the global ones travel, so the frame has
    // to work from global positions. The halfway move catches travel that is counted twice: a drag
    // of 50 sent as 25 and then 50 must end at 50, not at 75.
    sendMouse(w, QEvent::MouseMove, press, global + drag / 2, Qt::NoButton, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, press, global + drag, Qt::NoButton, Qt::LeftButton);
    const QRect expected(startGeometry.x() + change.x(), startGeometry.y() + change.y(),
                         startGeometry.width() + change.width(), startGeometry.height() + change.height());
    QCOMPARE(w->geometry(), expected);
    QVERIFY(w->width() >= 1200);
}

void FrameTest::resizePastTheMinimum_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("drag");
    // The flags travel through the table as an int and are turned back into Qt::Edges in the test,
    // which spares registering another type.
    QTest::addColumn<int>("fixedEdges"); // Qt::Edges that must not move
    QTest::newRow("bottom band far up") << QPoint(600, 857) << QPoint(0, -1000) << int(Qt::TopEdge);
    QTest::newRow("top band far down") << QPoint(600, 3) << QPoint(0, 1000) << int(Qt::BottomEdge);
    QTest::newRow("right band far left") << QPoint(1295, 400) << QPoint(-1000, 0) << int(Qt::LeftEdge);
    QTest::newRow("left band far right") << QPoint(3, 400) << QPoint(1000, 0) << int(Qt::RightEdge);
    QTest::newRow("bottom-right corner far up and left")
        << QPoint(1295, 855) << QPoint(-2000, -2000) << int(Qt::TopEdge | Qt::LeftEdge);
}

// Past the centre the pointer is on the other side; the edge chosen at the
// press keeps following it and the size stops at its minimum.
void FrameTest::resizePastTheMinimum()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, drag);
    QFETCH(int, fixedEdges);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // The size that can really be reached is, in each direction, the larger of the set minimum and
    // what the contents ask for. Comparing with minimumSize() alone would fail where the contents
    // need more.
    const QSize minimum = w->minimumSize().expandedTo(w->minimumSizeHint());
    const QPoint global = startGeometry.topLeft() + press;
    sendMouse(w, QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton);
    // Ten small steps let the pointer cross the window gradually, as a real drag does. For the
    // right band it goes from 1295 to 1195 and so on down to 295, well left of the starting centre
    // at 650.
    for (int step = 1; step <= 10; ++step)
        sendMouse(w, QEvent::MouseMove, press, global + drag * step / 10, Qt::NoButton, Qt::LeftButton);
    const QRect g = w->geometry();
    // The edge opposite the dragged one must be exactly where it started. If the frame picked its
    // edge anew at each move, crossing the centre would switch sides and shift this one.
    const Qt::Edges fixed(fixedEdges);
    if (fixed & Qt::TopEdge)
        QCOMPARE(g.top(), startGeometry.top());
    if (fixed & Qt::BottomEdge)
        QCOMPARE(g.bottom(), startGeometry.bottom());
    if (fixed & Qt::LeftEdge)
        QCOMPARE(g.left(), startGeometry.left());
    if (fixed & Qt::RightEdge)
        QCOMPARE(g.right(), startGeometry.right());
    // Only a dragged direction is expected at its minimum; a drag of (0, -1000) says nothing about
    // the width.
    if (drag.y() != 0)
        QCOMPARE(g.height(), minimum.height());
    if (drag.x() != 0)
        QCOMPARE(g.width(), minimum.width());
}

// The events go to the title bar itself, which has to turn them into a move of the window that
// contains it.
void FrameTest::titleBarDragsTheWindow()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    QWidget *bar = w->title_bar;
    const QPoint local(300, 15);
    // Taken before the first move, because mapToGlobal() depends on where the window is. Both
    // moves are measured from this fixed point.
    const QPoint global = bar->mapToGlobal(local);
    sendMouse(bar, QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton);
    sendMouse(bar, QEvent::MouseMove, local, global + QPoint(40, 25), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(w->pos(), startGeometry.topLeft() + QPoint(40, 25));
    QCOMPARE(w->size(), startGeometry.size());
    // With another button held nothing moves.
    sendMouse(bar, QEvent::MouseMove, local, global + QPoint(90, 90), Qt::NoButton, Qt::RightButton);
    // If the bar ignored which button is held, the window would now be 90 pixels away in both
    // directions instead of still at (40, 25).
    QCOMPARE(w->pos(), startGeometry.topLeft() + QPoint(40, 25));
}

// While an edge is held, the window's resizing member contains the cursor shape of that edge; an
// empty optional means no resize is going on. Were it left set after the release, later moves
// could still be taken for a resize.
void FrameTest::releaseEndsTheResize()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    const QPoint press(1295, 400), global = startGeometry.topLeft() + press;
    sendMouse(w, QEvent::MouseButtonPress, press, global, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(w->resizing, std::optional<Qt::CursorShape>(Qt::SizeHorCursor));
    // The buttons argument of a release describes the state after the event, hence NoButton
    // although the left button is the one let go.
    sendMouse(w, QEvent::MouseButtonRelease, press, global, Qt::LeftButton, Qt::NoButton);
    QVERIFY(!w->resizing.has_value());
}

// Child widgets receive the pointer themselves, so the window gets no move event there that could
// put the arrow back. The reset has to come from the Enter event of the contents.
void FrameTest::contentsResetTheResizeCursor()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    const QPoint band(3, 400);
    sendMouse(w, QEvent::MouseMove, band, w->mapToGlobal(band), Qt::NoButton, Qt::NoButton);
    QCOMPARE(w->cursor().shape(), Qt::SizeHorCursor);
    // A quick pointer jumps from the band straight into the contents.
    for (QWidget *contents : {static_cast<QWidget *>(w->menu_bar), static_cast<QWidget *>(w->status_bar),
                              w->main_layout->itemAt(0)->widget()}) {
        // Set again for each widget, because the one before has just restored the arrow and the
        // check would otherwise pass without any reset.
        w->setCursor(Qt::SizeHorCursor);
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(contents, &enter);
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
    }
}

// The double-click uses the frame's own maximising: it notes the old rectangle in normal_geometry,
// sets is_maximized and fills the available area. The second one restores the noted rectangle.
void FrameTest::doubleClickTogglesMaximize()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    QWidget *bar = w->title_bar;
    const QRect available = w->screen()->availableGeometry();
    const auto doubleClick = [&] {
        sendMouse(bar, QEvent::MouseButtonDblClick, QPoint(200, 10), bar->mapToGlobal(QPoint(200, 10)),
                  Qt::LeftButton, Qt::LeftButton);
    };
    doubleClick();
    QVERIFY(w->is_maximized);
    // Has to be noted before the window grows, or the second double-click would have nothing to
    // return to.
    QCOMPARE(w->normal_geometry, startGeometry);
    QCOMPARE(w->pos(), available.topLeft());
    QCOMPARE(w->height(), available.height());
    // The minimum width holds even on a narrow screen.
    QCOMPARE(w->width(), std::max(available.width(), 1200));
    doubleClick();
    QVERIFY(!w->is_maximized);
    QCOMPARE(w->geometry(), startGeometry);
}

// is_maximized records only the frame's own maximising. The button takes the window system's way,
// so the flag stays false and isMaximized() is the one to ask, as maximizeIsOneToggle() does.
void FrameTest::maximizeButtonLeavesTheFlag()
{
    WindowFixture f;
    f.window->title_bar->maximize_button->click();
    QVERIFY(!f.window->is_maximized);
}

// All four orders of the two ways are needed, since each way keeps its own state and the second
// action must recognise what either of them left behind.
void FrameTest::maximizeIsOneToggle_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("button, button") << "button" << "button";
    QTest::newRow("button, double-click") << "button" << "double";
    QTest::newRow("double-click, button") << "double" << "button";
    QTest::newRow("double-click, double-click") << "double" << "double";
}

// Whether the window system or the frame made the window big, the button and
// the title bar's double-click both bring it back.
void FrameTest::maximizeIsOneToggle()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    const auto act = [&](const QString &how) {
        if (how == "button") {
            w->title_bar->maximize_button->click();
        } else {
            QWidget *bar = w->title_bar;
            sendMouse(bar, QEvent::MouseButtonDblClick, QPoint(200, 10), bar->mapToGlobal(QPoint(200, 10)),
                      Qt::LeftButton, Qt::LeftButton);
        }
        // Lets pending window-state and geometry changes arrive before they are compared.
        QCoreApplication::processEvents();
    };
    act(first);
    // Either state counts as big, depending on the way used. After the second action both must be
    // clear, otherwise the next toggle would start from the wrong side.
    QVERIFY(w->isMaximized() || w->is_maximized);
    QVERIFY(w->geometry() != startGeometry);
    act(second);
    QVERIFY(!w->isMaximized());
    QVERIFY(!w->is_maximized);
    QCOMPARE(w->geometry(), startGeometry);
}

// The colour runs in two halves: up to 0.5 red and green rise together, after that green falls
// while red stays at 255. At 0.25 the first half is half done, 255 * 0.5 = 127.5, and the expected
// 127 shows that the fraction is cut off, not rounded up.
void FrameTest::titleGradient_data()
{
    QTest::addColumn<double>("t");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black at the left") << 0.0 << QColor(0, 0, 0);
    QTest::newRow("olive on the way") << 0.25 << QColor(127, 127, 0);
    QTest::newRow("yellow in the middle") << 0.5 << QColor(255, 255, 0);
    QTest::newRow("orange on the way") << 0.75 << QColor(255, 127, 0);
    QTest::newRow("red at the right") << 1.0 << QColor(255, 0, 0);
}

void FrameTest::titleGradient()
{
    QFETCH(double, t);
    QFETCH(QColor, colour);
    QCOMPARE(frame::titleGradientColor(t), colour);
}

// Renders the window into an image and samples single pixels, so it sees what is painted and not
// merely what is configured.
void FrameTest::paintsTheRedBand()
{
    WindowFixture f;
    const QImage image = f.window->grab().toImage();
    // Also makes sure that image pixels and window coordinates agree, which the samples below
    // depend on. It holds at a device pixel ratio of 1.
    QCOMPARE(image.size(), startGeometry.size());
    // One sample for each side of the frame: the top-left corner, the last band pixel on the left
    // at x = 9, then the right and the bottom band.
    for (const QPoint p : {QPoint(0, 0), QPoint(9, 400), QPoint(1295, 500), QPoint(650, 855)})
        QCOMPARE(image.pixelColor(p), QColor(255, 0, 0));
    // Title bar: dark at its left end, red at its right end (left of the buttons).
    const QPoint barTopLeft = f.window->title_bar->mapTo(f.window.get(), QPoint(0, 0));
    // The bar has to begin beside the band, not on top of it, or it would hide the red and take
    // the band's mouse events.
    QVERIFY(barTopLeft.x() >= 9 && barTopLeft.x() <= 12);
    QVERIFY(image.pixelColor(barTopLeft + QPoint(1, 2)).red() < 20);
    QCOMPARE(f.window->title_bar->height(), 30);
}

void FrameTest::enterIsConsumed_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// A dialog normally hands Return and Enter to its default button. The window has to stop both keys
// before that happens.
void FrameTest::enterIsConsumed()
{
    QFETCH(int, key);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // Were the key passed on, the dialog would click this default button.
    w->findChild<QPushButton *>("tab0_fold_push1")->setDefault(true);
    StreamCapture err(StreamCapture::Stderr);
    // Built by hand and sent directly so that its accepted flag can be read afterwards. The Enter
    // of the number pad carries the keypad modifier, as it would from a real keyboard.
    QKeyEvent press(QEvent::KeyPress, key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QVERIFY(press.isAccepted());
    // An empty capture means that no message box was raised by the key.
    QCOMPARE(err.text(), QString());
    QVERIFY(w->isVisible());
}

void FrameTest::escapeOpensExitDialog_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("exits");
    QTest::newRow("Cancel returns to the window") << "Cancel" << false;
    // An empty answer scripts nothing at all; with no answer waiting, the dialog is expected to
    // end as if Exit had been chosen.
    QTest::newRow("Exit ends the process with 0") << "" << true;
}

void FrameTest::escapeOpensExitDialog()
{
    QFETCH(QString, answer);
    QFETCH(bool, exits);
    WindowFixture f;
    scriptAnswers(answer.isEmpty() ? QStringList() : QStringList{answer});
    StreamCapture err(StreamCapture::Stderr);
    QTest::keyClick(f.window.get(), Qt::Key_Escape);
    const QString printed = err.text();
    QVERIFY2(printed.startsWith(QStringLiteral("[Exit Dialog]\nWould you realy exit the Application?")),
             qPrintable(printed));
    // Never the close confirmation: Escape does not close the window itself.
    QVERIFY(!printed.contains(QStringLiteral("[Confirmation]")));
    // Holds for the Exit row as well: the fixture records the exit request, the test process goes
    // on and the window has not been closed.
    QVERIFY(f.window->isVisible());
    // The vector lists the exit codes asked for, so {0} means exactly one request with code 0, and
    // an empty vector means none. The worker has to be stopped once before leaving and not at all
    // on Cancel.
    QCOMPARE(f.exits, exits ? QVector<int>{0} : QVector<int>{});
    QCOMPARE(f.workerStops, exits ? 1 : 0);
}

void FrameTest::exitDialogButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Help returns to the window") << "help" << int(QDialog::Rejected);
    QTest::newRow("Cancel returns to the window") << "cancel" << int(QDialog::Rejected);
    QTest::newRow("Exit accepts") << "exit" << int(QDialog::Accepted);
}

// Clicks one button of a real dialog, then clicks all three again to see that a finished dialog no
// longer reacts.
void FrameTest::exitDialogButtons()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    WindowFixture f; // the dialog's owner, whose style sheet reaches the dialog
    myExitDialog dialog(QStringLiteral("Exit Dialog"), f.window.get());
    // Return must keep the program: Cancel is the default, Exit is not.
    QVERIFY(dialog.prevButton->isDefault());
    QVERIFY(!dialog.exitButton->isDefault());
    for (QWidget *child : {static_cast<QWidget *>(dialog.helpButton), static_cast<QWidget *>(dialog.hexitText)})
        QVERIFY(child->font().bold());
    // Shown first, so that being invisible after the click proves that the click closed it.
    dialog.show();
    QPushButton *pressed = button == "help" ? dialog.helpButton
                           : button == "cancel" ? dialog.prevButton : dialog.exitButton;
    pressed->click();
    // A new dialog already has the result Rejected, which is 0. For Help and Cancel this line
    // alone would pass without any reaction; the visibility check after it makes the difference.
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
    // The buttons are cut loose once the dialog has finished.
    dialog.setResult(-1);
    for (QPushButton *b : {dialog.helpButton, dialog.prevButton, dialog.exitButton})
        b->click();
    QCOMPARE(dialog.result(), -1);
}

// Sends the key to the dialog, not to a button, so the default button decides the outcome. As
// Rejected is also the starting result, the dialog must be gone as well.
void FrameTest::returnInTheExitDialogCancels()
{
    WindowFixture f;
    myExitDialog dialog(QStringLiteral("Exit Dialog"), f.window.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Return);
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(!dialog.isVisible());
}

void FrameTest::f1LooksForHelpFile_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("starts");
    QTest::newRow("help.chm present opens it") << true << true;
    QTest::newRow("help.chm present, viewer fails to start, warns") << true << false;
    // The second value has no effect here, because the opener must not be called when the file is
    // missing.
    QTest::newRow("help.chm missing warns") << false << true;
}

// The help file is looked up in the current directory, so the test moves into a temporary one. An
// empty file is enough, since its presence alone decides.
void FrameTest::f1LooksForHelpFile()
{
    QFETCH(bool, present);
    QFETCH(bool, starts);
    QTemporaryDir dir;
    if (present)
        QFile(dir.path() + QStringLiteral("/help.chm")).open(QIODevice::WriteOnly);
    const QString before = QDir::currentPath();
    QDir::setCurrent(dir.path());
    WindowFixture f;
    QStringList opened;
    // Stands in for the system's viewer: it notes the path and reports the row's success or
    // failure without starting a program.
    setSystemOpener([&](const QString &p) {
        opened << p;
        return starts;
    });
    StreamCapture err(StreamCapture::Stderr);
    QTest::keyClick(f.window.get(), Qt::Key_F1);
    const QString printed = err.text();
    // Put back before the first comparison. A failing QCOMPARE returns from the function at once
    // and would leave later tests in a directory that is about to be removed.
    QDir::setCurrent(before);
    const QString help = QDir(dir.path()).absoluteFilePath(QStringLiteral("help.chm"));
    if (present) {
        QCOMPARE(opened, QStringList{help});
        QCOMPARE(printed, starts ? QString()
                                 : QStringLiteral("[Warnin]\nThe help viewer could not be started:\n") + help
                                       + QLatin1Char('\n'));
    } else {
        QVERIFY(opened.isEmpty());
        QCOMPARE(printed, QStringLiteral("[Warnin]\nThe help file for the Application\nCould not be found !\n"));
    }
}

void FrameTest::closeAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("No keeps the window") << "No" << false;
    QTest::newRow("Yes closes it") << "Yes" << true;
}

// The title bar's close button asks first. No leaves the window and its geometry as they were,
// while Yes closes the window and stops the worker once.
void FrameTest::closeAsks()
{
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    WindowFixture f;
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    f.window->title_bar->close_button->click();
    QCOMPARE(err.text(), QStringLiteral("[Confirmation]\nWould you close the Application?\n"));
    QCOMPARE(f.window->isVisible(), !closes);
    QCOMPARE(f.window->geometry(), startGeometry);
    QCOMPARE(f.workerStops, closes ? 1 : 0);
    // Closing the window is not the same as asking the process to exit; only the exit dialog's way
    // leaves a code here.
    QVERIFY(f.exits.isEmpty());
}

void FrameTest::quitAsksAboutUnsavedText_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("quits");
    for (const QString way : {"close button", "File Exit", "Escape Exit"}) {
        // Escape shows the exit dialog before the question about the text, so its rows need two
        // answers in that order, such as Exit and then No. The other two ways go straight to the
        // question.
        const QStringList first = way == QLatin1String("Escape Exit") ? QStringList{"Exit"} : QStringList();
        QTest::newRow(qPrintable(way + ", No keeps the program")) << way << first + QStringList{"No"} << false;
        QTest::newRow(qPrintable(way + ", Yes discards and quits")) << way << first + QStringList{"Yes"} << true;
    }
}

// Registers one edited document and leaves by three ways, each of which must name that document
// before anything ends.
void FrameTest::quitAsksAboutUnsavedText()
{
    QFETCH(QString, way);
    QFETCH(QStringList, answers);
    QFETCH(bool, quits);
    WindowFixture f;
    QObject holder;
    UnsavedDocuments::add(&holder, [] { return QStringList{QStringLiteral("/work/edited.prg")}; });
    scriptAnswers(answers);
    StreamCapture err(StreamCapture::Stderr);
    // The last branch picks menu 0, item 4, which is Exit in the File menu; menuItems_data() lists
    // the order.
    if (way == QLatin1String("close button"))
        f.window->title_bar->close_button->click();
    else if (way == QLatin1String("Escape Exit"))
        QTest::keyClick(f.window.get(), Qt::Key_Escape);
    else
        f.window->menu_bar->actions().at(0)->menu()->actions().at(4)->trigger();
    const QString printed = err.text();
    QVERIFY2(printed.contains(QStringLiteral("unsaved changes")), qPrintable(printed));
    QVERIFY2(printed.contains(QStringLiteral("/work/edited.prg")), qPrintable(printed));
    // One question: the unsaved text's, not the plain confirmation as well.
    QVERIFY2(!printed.contains(QStringLiteral("Would you close the Application?")), qPrintable(printed));
    // The ways end differently, by an exit request or by a closed window, so either one counts as
    // having quit.
    const bool exited = !f.exits.isEmpty();
    const bool closed = !f.window->isVisible();
    QCOMPARE(exited || closed, quits);
    QCOMPARE(f.workerStops, quits ? 1 : 0);
}

void FrameTest::menuItems_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("shortcuts");
    QTest::addColumn<QString>("box"); // what triggering the last item shows
    // Exit closes the window as its close button does, after the question (answered No here).
    QTest::newRow("File") << 0 << QStringList{"New...", "Open", "Save", "Save as...", "Exit"}
                          << QStringList{"Ctrl+N", "Ctrl+O", "Ctrl+S", "", "Ctrl+X"}
                          << "[Confirmation]\nWould you close the Application?";
    QTest::newRow("Edit") << 1 << QStringList{"Undo", "Redo", "Clear All"} << QStringList{"", "", "Ctrl+0"}
                          << QString();
    QTest::newRow("Help") << 2 << QStringList{"About..."} << QStringList{"F1"} << "[About...]";
}

// Each entry is a QWidgetAction with two labels, the name and then the shortcut text. The test
// reads the labels, then triggers the whole menu and compares everything printed.
void FrameTest::menuItems()
{
    QFETCH(int, menu);
    QFETCH(QStringList, names);
    QFETCH(QStringList, shortcuts);
    QFETCH(QString, box);
    WindowFixture f;
    const QList<QAction *> menus = f.window->menu_bar->actions();
    QCOMPARE(menus.size(), 3);
    QCOMPARE(menus.at(menu)->text(), (QStringList{"&File", "&Edit", "&Help"}).at(menu));
    QMenu *m = menus.at(menu)->menu();
    QCOMPARE(m->styleSheet(), QStringLiteral("background-color:navy;color:white;"));
    const QList<QAction *> items = m->actions();
    QCOMPARE(items.size(), names.size());
    for (int i = 0; i < items.size(); ++i) {
        auto *action = qobject_cast<QWidgetAction *>(items.at(i));
        QVERIFY(action);
        // The labels come in the order in which they were added to the row, so index 0 is the name
        // and index 1 the shortcut.
        const auto labels = action->defaultWidget()->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 2);
        QCOMPARE(labels.at(0)->text(), names.at(i));
        QCOMPARE(labels.at(0)->minimumWidth(), 160);
        QCOMPARE(labels.at(1)->text(), shortcuts.at(i));
        QCOMPARE(labels.at(1)->minimumWidth(), 100);
        // The shortcut texts are only shown.
        QVERIFY(action->shortcut().isEmpty());
    }
    const QRect geometry = f.window->geometry();
    // One No is enough for the File menu, because Exit is the only entry there that asks.
    scriptAnswers(menu == 0 ? QStringList{QStringLiteral("No")} : QStringList());
    StreamCapture err(StreamCapture::Stderr);
    for (QAction *a : items)
        a->trigger();
    const QString about = QStringLiteral("\nkestrom 0.1\n"
                                         "A workbench for help authoring and small-language programming.\n"
                                         "(c) 2026 the kestrom authors - all rights reserved\n");
    // The capture spans all entries of the menu and is compared as a whole, so the entries before
    // the last must print nothing, and the Edit menu nothing at all.
    QCOMPARE(err.text(), box.isEmpty() ? QString() : box + (menu == 2 ? about : QStringLiteral("\n")));
    QCOMPARE(f.window->geometry(), geometry);
    QVERIFY(f.window->pageForMode(page::Help)->isVisible());
}

// menuItems() triggers the actions directly. Here a real click lands on a label inside the row,
// which must not swallow it on its way to the action's handler.
void FrameTest::clickOnMenuRowRunsItsHandler()
{
    WindowFixture f;
    QMenu *help = f.window->menu_bar->actions().at(2)->menu();
    // popup() returns at once, unlike exec(), so the test can go on to wait for the menu and click
    // in it.
    help->popup(f.window->mapToGlobal(QPoint(40, 60)));
    QVERIFY(QTest::qWaitForWindowExposed(help));
    auto *row = qobject_cast<QWidgetAction *>(help->actions().at(0))->defaultWidget();
    QLabel *name = row->findChildren<QLabel *>().at(0);
    StreamCapture err(StreamCapture::Stderr);
    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
    QVERIFY2(err.text().startsWith(QStringLiteral("[About...]\n")), qPrintable(err.text()));
}

void FrameTest::barsAndDevices()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    QCOMPARE(w->status_bar->currentMessage(), QStringLiteral("Ready"));
    // The window's font reaches its children despite the window's style sheet.
    QCOMPARE(w->status_bar->font().family(), QStringLiteral("Arial"));
    QCOMPARE(w->status_bar->font().pointSize(), 10);
    QCOMPARE(w->minimumWidth(), 1200);
    const QList<QAction *> tools = w->tool_bar->actions();
    QCOMPARE(tools.size(), 4);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(tools.at(i)->text(), QStringLiteral("Flopp"));
    auto *clear = qobject_cast<QToolButton *>(w->tool_bar->widgetForAction(tools.at(3)));
    QVERIFY(clear && clear->isCheckable());
    QCOMPARE(clear->text(), QStringLiteral("Clear"));
    QVERIFY2(w->tool_bar->minimumHeight() >= 36, qPrintable(QString::number(w->tool_bar->minimumHeight())));

    // The devices column closes the main area.
    QWidget *devices = w->main_layout->itemAt(w->main_layout->count() - 1)->widget();
    QCOMPARE(devices->width(), 240);
    // Nothing of the column lies under its always-on scroll bar.
    auto *column = qobject_cast<QScrollArea *>(devices);
    QVERIFY(column);
    QVERIFY2(column->widget()->width() <= column->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(column->widget()->width()).arg(column->viewport()->width())));
    // right() is the last pixel inside the button, so it must be smaller than the viewport's
    // width: in a viewport of 220, for example, 219 still fits and 220 does not.
    for (auto *b : devices->findChildren<QPushButton *>())
        QVERIFY(b->geometry().right() < column->viewport()->width());
    // Compared as a full list, so any further push button in the column, or another order, fails
    // the test.
    QStringList headers;
    for (auto *b : devices->findChildren<QPushButton *>())
        headers << b->text();
    QCOMPARE(headers, (QStringList{"  Printers:  ", "  Storages:  ", "  Team Server:  "}));
}

KESTROM_QTEST_MAIN(FrameTest)
#include "frame_test.moc"
