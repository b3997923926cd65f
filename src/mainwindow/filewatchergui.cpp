/*
 * Builds the frameless main window and does what a window frame would otherwise do: moving,
 * resizing, maximising and choosing the cursor. init_ui() creates the bars, pages and hint overlay
 * in a fixed order, since later steps use what earlier ones made. A left press records the pointer
 * and, on a resize zone, the edges; the moves that follow work from that state until the release
 * ends the resize. Both ways out, closeEvent() and openExitDialog(), settle unsaved documents
 * before they stop the worker.
 */
#include "filewatchergui.h"

#include "customtitlebar.h"
#include "framegeometry.h"
#include "imagehelperoverlay.h"
#include "myexitdialog.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <startup/unsaveddocuments.h>
#include <widgets/systemopen.h>

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#ifndef KESTROM_VERSION
// Must be a string literal, because productLine joins it to the literal before it.
#define KESTROM_VERSION "0.1"
#endif

QPointer<FileWatcherGUI> application_window;

namespace {
QString imagePath(const QString &file)
{
    return genv.v__app__img__int__ + QLatin1Char('/') + file;
}

const QString productLine = QStringLiteral("kestrom " KESTROM_VERSION);
const QString authorLine = QStringLiteral("(c) 2026 the kestrom authors - all rights reserved");
} // namespace

FileWatcherGUI::FileWatcherGUI(const PageTable &table, QWidget *parent)
    : QDialog(parent)
    , m_table(table)
    , m_pages(table.size(), nullptr)
    , m_exitAction([](int code) { exitProcess(code); })
{
    checkPageModes(table);
    application_window = this;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));

    // Looked up before init_ui(), because buildMenus() and add_menu_item() read these styles from
    // genv.
    genv.css_menu_item_style = _("css_menu_item_style");
    genv.css_menu_label_style = _("css_menu_label_style");
    genv.css_menu_item = _("css_menu_item");

    // Order matters to the style-sheet engine: window flags changed after a
    // style sheet keep the window's font from its children, and a window style
    // sheet present before the children are built overrides their own sheets.
    // So: flags, font, contents, and the window's style sheet last.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowMaximizeButtonHint);
    setFont(QFont(genv.v__app__font, 10));
    // Widgets with a style sheet of their own (most pages) take their font
    // from the application rather than from this window, so the window's font
    // is made the application's as well.
    QApplication::setFont(font());
    setContentsMargins(0, 0, 0, 0);
    setWindowIcon(QIcon(imagePath(QStringLiteral("winico.png"))));

    worker_hasFocus = false;
    is_maximized = false;

    windowtitle = productLine + QStringLiteral("  -  help authoring and small-language workbench  -  ")
                  + authorLine;
    init_ui();
    setStyleSheet(QStringLiteral("padding:0px;margin:0px;"));
}

FileWatcherGUI::~FileWatcherGUI()
{
    // Cleared only while it still points here, so another window stored there meanwhile is kept.
    // application_window needs no such step: a QPointer becomes null by itself.
    if (genv.v__app_win == this)
        genv.v__app_win = nullptr;
}

void FileWatcherGUI::init_ui()
{
    // Without tracking, moves arrive only while a button is down, and updateCursor() would not
    // show the resize shapes on hovering.
    setMouseTracking(true);
    setMinimumWidth(1200);

    title_bar = new CustomTitleBar(windowtitle, this);
    connect(title_bar->minimize_button, &QPushButton::clicked, this, &QWidget::showMinimized);
    // One toggle with the title bar's double-click, whoever made the window big.
    connect(title_bar->maximize_button, &QPushButton::clicked, this, [this] {
        // isMaximized() tells of the window system's maximising, is_maximized of the enlargement
        // toggleMaximizeRestore() makes by geometry; either one means the button has to restore.
        if (isMaximized() || is_maximized)
            toggleMaximizeRestore();
        else
            showMaximized();
    });
    connect(title_bar->close_button, &QPushButton::clicked, this, &QWidget::close);
    // Keeps the pointer's offset from the window's corner for the dragged handler. With the window
    // at (100, 50) and a press at (130, 60) the offset is (30, 10), so a drag to (200, 100) puts
    // the window at (170, 90).
    connect(title_bar, &CustomTitleBar::dragStarted, this, [this](QPoint globalPos) {
        mouse_press_pos = globalPos;
        mouse_move_pos = globalPos - pos();
    });
    connect(title_bar, &CustomTitleBar::dragged, this,
            [this](QPoint globalPos) { move(globalPos - mouse_move_pos); });
    connect(title_bar, &CustomTitleBar::doubleClicked, this, &FileWatcherGUI::toggleMaximizeRestore);

    buildMenus();
    buildToolBar();
    buildStatusBar();

    // Has to exist before handleDevices() adds its column. With three pages the loop below takes
    // indexes 1, 2 and 0; an empty table skips it, so the modulo never divides by zero.
    main_layout = new QHBoxLayout;
    handleSideBar();
    // The help-authoring page, first in the side bar, is last in the main area.
    for (int i = 1; i <= m_table.size(); ++i)
        buildPage(m_table.at(i % m_table.size()));
    handleDevices();

    // QDialog has no areas for menu, tool and status bars as QMainWindow has, so they are stacked
    // by hand. The stretch of 1 gives the spare height to the main area.
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(title_bar);
    outer->addWidget(menu_bar);
    outer->addWidget(tool_bar);
    outer->addLayout(main_layout, 1);
    outer->addWidget(status_bar);

    setWindowTitle(windowtitle);
    // A smaller screen gets a smaller window, down to the minimum.
    const QScreen *primary = QGuiApplication::primaryScreen();
    // Follows the installing of the layout, from which minimumSizeHint() is derived.
    resize(frame::fitIntoArea(QRect(0, 0, 1300, 860), primary ? primary->availableGeometry() : QRect(),
                              minimumSize().expandedTo(minimumSizeHint()))
               .size());

    // A first guess only, relative to the button's own parent; helper_positions() later maps the
    // button into this window.
    const QPoint anchor = m_stepHintAnchor ? m_stepHintAnchor->pos() : QPoint();
    helper_overlay = new imageHelperOverlay(imagePath(QStringLiteral("blub.png")), anchor.x() + 20,
                                            anchor.y(), this);
    helper_overlay->setAnchor(m_stepHintAnchor);

    timer = new QTimer(this);
    timer->setInterval(1000);

    // The strip between the border band and the contents is too thin to
    // catch a quick pointer; the contents reset the resize cursor themselves.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child != helper_overlay)
            child->installEventFilter(this);
    }
}

void FileWatcherGUI::buildMenus()
{
    menu_bar = new QMenuBar(this);
    menu_bar->setStyleSheet(genv.css_menu_item_style);
    const auto nothing = [] {};

    QMenu *file = menu_bar->addMenu(_("&File"));
    QMenu *edit = menu_bar->addMenu(_("&Edit"));
    QMenu *help = menu_bar->addMenu(_("&Help"));
    for (QMenu *m : {file, edit, help})
        m->setStyleSheet(QStringLiteral("background-color:navy;color:white;"));

    add_menu_item(_("New..."), QStringLiteral("Ctrl+N"), file, nothing);
    add_menu_item(_("Open"), QStringLiteral("Ctrl+O"), file, nothing);
    add_menu_item(_("Save"), QStringLiteral("Ctrl+S"), file, nothing);
    add_menu_item(_("Save as..."), QString(), file, nothing);
    // Goes through close(), so closeEvent() asks its question; Escape takes the way through
    // openExitDialog() instead.
    add_menu_item(_("Exit"), QStringLiteral("Ctrl+X"), file, [this] { close(); });
    add_menu_item(_("Undo"), QString(), edit, nothing);
    add_menu_item(_("Redo"), QString(), edit, nothing);
    add_menu_item(_("Clear All"), QStringLiteral("Ctrl+0"), edit, nothing);
    add_menu_item(_("About..."), QStringLiteral("F1"), help, [this] { showAbout(); });
}

QWidgetAction *FileWatcherGUI::add_menu_item(const QString &name, const QString &shortcut, QMenu *menu,
                                             std::function<void()> handler)
{
    // A widget row instead of a plain action: the menus' look (icon gap, name
    // and shortcut columns) comes entirely from the catalogue styles.
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addSpacing(26);
    auto *label = new QLabel(name, row);
    label->setMinimumWidth(160);
    label->setStyleSheet(genv.css_menu_label_style);
    auto *keys = new QLabel(shortcut, row);
    keys->setMinimumWidth(100);
    keys->setStyleSheet(genv.css_menu_item);
    layout->addWidget(label);
    layout->addWidget(keys);

    // The action takes ownership of the row through setDefaultWidget(). Its text is set as well,
    // since the visible name lives only in the row's label.
    auto *action = new QWidgetAction(menu);
    action->setText(name);
    action->setDefaultWidget(row);
    menu->addAction(action);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
    return action;
}

void FileWatcherGUI::buildToolBar()
{
    tool_bar = new QToolBar(this);
    // Before the minimum height: changing the button style resets it.
    tool_bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tool_bar->setMinimumHeight(36);
    tool_bar->setContentsMargins(0, 0, 0, 0);
    tool_bar->setStyleSheet(_(genv.toolbar_css));
    const QIcon floppy(imagePath(QStringLiteral("floppy-disk.png")));
    for (int i = 0; i < 3; ++i)
        tool_bar->addAction(floppy, QStringLiteral("Flopp"));
    auto *clear = new QToolButton(tool_bar);
    clear->setText(QStringLiteral("Clear"));
    clear->setCheckable(true);
    tool_bar->addWidget(clear);
}

void FileWatcherGUI::buildStatusBar()
{
    status_bar = new QStatusBar(this);
    status_bar->setStyleSheet(QStringLiteral("background-color:gray;color:black;"));
    status_bar->showMessage(QStringLiteral("Ready"));
}

void FileWatcherGUI::showAbout()
{
    messageBox(this, QMessageBox::Information, QStringLiteral("About..."),
               productLine + QStringLiteral("\nA workbench for help authoring and small-language programming.\n")
                   + authorLine);
}

// Switches between three states: maximised by the window system, enlarged here to the screen's
// available area, and normal. is_maximized marks the second, and normal_geometry is meaningful
// only while that flag is set.
void FileWatcherGUI::toggleMaximizeRestore()
{
    if (isMaximized()) {
        // Maximised by the window system (the maximise button): it restores.
        showNormal();
        // Both hold when the window system maximised a window already enlarged here. showNormal()
        // alone would lead back to the enlarged size, so the rectangle saved before that is
        // applied.
        if (is_maximized)
            setGeometry(normal_geometry);
        is_maximized = false;
        return;
    }
    if (is_maximized) {
        setGeometry(normal_geometry);
        is_maximized = false;
        return;
    }
    // Saved before the geometry changes, as this is the rectangle a later call returns to.
    normal_geometry = geometry();
    QScreen *s = screen();
    if (!s)
        s = QGuiApplication::primaryScreen();
    if (s)
        setGeometry(s->availableGeometry());
    is_maximized = true;
}

// An empty result means no resize shape applies at pos: updateCursor() then shows the arrow, and a
// left press starts a move.
std::optional<Qt::CursorShape> FileWatcherGUI::getCursorPosition(QPoint pos) const
{
    return frame::cursorShapeAt(pos, size());
}

void FileWatcherGUI::updateCursor(QPoint pos)
{
    const auto shape = getCursorPosition(pos);
    setCursor(shape ? *shape : Qt::ArrowCursor);
}

void FileWatcherGUI::resizeWindow(QPoint globalPos)
{
    if (!resizing)
        return;
    // The layout's minimum height counts as well as the fixed minimum width.
    const QSize minimum = minimumSize().expandedTo(minimumSizeHint());
    const QRect next = frame::resizeStep(geometry(), m_resizeEdges, globalPos - mouse_press_pos, minimum);
    // Each step is measured from the one before, because geometry() already contains the earlier
    // steps. A pointer going from 500 to 510 and then 515 gives 10 and 5, in all 15; measured from
    // the press each time it would give 10 and 15, in all 25.
    mouse_press_pos = globalPos;
    setGeometry(next);
}

void FileWatcherGUI::mousePressEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(e);
        return;
    }
    // Both are recorded before it is known which one is needed: the first is the start of a resize
    // step, the second the offset for a move.
    mouse_press_pos = e->globalPos();
    mouse_move_pos = e->globalPos() - pos();
    resizing = getCursorPosition(e->pos());
    m_resizeEdges = resizing ? frame::resizeEdges(*resizing, e->pos(), size()) : Qt::Edges();
}

void FileWatcherGUI::mouseMoveEvent(QMouseEvent *e)
{
    // The comparison is exact, so while a second button is held the window neither moves nor
    // resizes.
    if (e->buttons() == Qt::LeftButton) {
        if (resizing)
            resizeWindow(e->globalPos());
        else
            move(e->globalPos() - mouse_move_pos);
    } else if (e->buttons() == Qt::NoButton) {
        updateCursor(e->pos());
    }
}

void FileWatcherGUI::mouseReleaseEvent(QMouseEvent *e)
{
    // The edges may stay as they are, since resizeWindow() does nothing while resizing is empty.
    resizing.reset();
    QDialog::mouseReleaseEvent(e);
}

bool FileWatcherGUI::eventFilter(QObject *watched, QEvent *e)
{
    // During a resize the pointer may run over a child; the resize shape is then kept.
    if (e->type() == QEvent::Enter && !resizing)
        setCursor(Qt::ArrowCursor);
    return QDialog::eventFilter(watched, e);
}

void FileWatcherGUI::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Red goes over the whole window first, then the window colour over all but the margin, which
    // leaves a red band as the border.
    p.fillRect(rect(), QColor(255, 0, 0));
    const int m = frame::borderMargin;
    p.fillRect(rect().adjusted(m, m, -m, -m), palette().color(QPalette::Window));
}

void FileWatcherGUI::showEvent(QShowEvent *e)
{
    // Placed where it was asked to be, but not across the screen's edge.
    if (!e->spontaneous() && !m_placedOnScreen && !isMaximized()) {
        // Set once, so a window hidden and shown again stays where it was moved.
        m_placedOnScreen = true;
        if (const QScreen *s = screen())
            move(frame::fitIntoArea(geometry(), s->availableGeometry(), size()).topLeft());
    }
    QDialog::showEvent(e);
    // Put off to the next event-loop turn, when the layout has placed the button the hint points
    // at.
    QTimer::singleShot(0, this, &FileWatcherGUI::helper_positions);
}

void FileWatcherGUI::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    helper_positions();
}

void FileWatcherGUI::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_F1:
        openHelpFile();
        return;
    // Left to QDialog, Escape would reject the dialog and so hide the main window.
    case Qt::Key_Escape:
        openExitDialog();
        return;
    case Qt::Key_Enter:
    // Taken here because QDialog would answer Enter by clicking its default button.
    case Qt::Key_Return:
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void FileWatcherGUI::openHelpFile()
{
    // Searched for in the current working directory, which need not be the program's own folder.
    const QString help = QDir::current().absoluteFilePath(QStringLiteral("help.chm"));
    if (QFileInfo(help).isFile()) {
        QString why;
        if (!openWithSystem(help, &why))
            messageBox(this, QMessageBox::Warning, QStringLiteral("Warnin"),
                       _("The help viewer could not be started:") + QLatin1Char('\n') + help
                           + (why.isEmpty() ? QString() : QStringLiteral("\n") + why));
        return;
    }
    messageBox(this, QMessageBox::Warning, QStringLiteral("Warnin"),
               _("The help file for the Application\nCould not be found !"));
}

// Asks for the exit first, then about unsaved documents, and stops the worker only after both are
// agreed to, so a refusal leaves it running. It ends through m_exitAction rather than close(), so
// the question in closeEvent() is not added.
void FileWatcherGUI::openExitDialog()
{
    myExitDialog dialog(_("Exit Dialog"), this);
    dialog.setModal(true);
    if (execDialog(dialog, dialog.batchText()) != QDialog::Accepted)
        return;
    if (!mayQuitWithUnsaved(this))
        return;
    stopC64Worker();
    m_exitAction(0);
}

void FileWatcherGUI::closeEvent(QCloseEvent *e)
{
    // Unsaved text: its own question replaces the plain confirmation.
    if (!UnsavedDocuments::modifiedNames().isEmpty()) {
        if (!mayQuitWithUnsaved(this)) {
            e->ignore();
            return;
        }
        stopC64Worker();
        QDialog::closeEvent(e);
        return;
    }
    const auto answer = messageBox(this, QMessageBox::Question, _("Confirmation"),
                                   _("Would you close the Application?"),
                                   QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes keeps the window open, and the worker is not stopped.
    if (answer != QMessageBox::Yes) {
        e->ignore();
        return;
    }
    stopC64Worker();
    QDialog::closeEvent(e);
}

void FileWatcherGUI::stopC64Worker()
{
    // The callback is optional; while none is set there is nothing to call.
    if (m_stopC64)
        m_stopC64();
}

void FileWatcherGUI::helper_positions()
{
    // A resize can arrive while there is no overlay or no button to point at.
    if (!helper_overlay || !m_stepHintAnchor)
        return;
    // The button sits deep inside the page; its place in this window counts.
    const QPoint anchor = m_stepHintAnchor->mapTo(this, QPoint(0, 0));
    const int x = anchor.x() + 70;
    int y = anchor.y() + 50;
    // Below the button when the hint fits above the status bar, else above it.
    const int hintBottom = y + helper_overlay->imageOffset().y() + helper_overlay->imageSize().height();
    // With the button at y 700, an image offset of 10 and a height of 100, the hint would end at
    // 860. If the status bar starts at 830, y becomes 590 and the image spans 600 to 700, ending
    // at the button's top. The lower limit of 0 keeps the overlay from starting above the window.
    if (status_bar && hintBottom > status_bar->y())
        y = std::max(0, anchor.y() - helper_overlay->imageOffset().y() - helper_overlay->imageSize().height());
    // The name records the place, for example "X370:Y590" for a button at x 300.
    helper_overlay->setObjectName(QStringLiteral("X%1:Y%2").arg(x).arg(y));
    helper_overlay->move(x, y);
}
