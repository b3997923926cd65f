#pragma once
// FileWatcherGUI: the program's one main window. A frameless dialog that
// draws its own frame (title bar, 10-pixel red border band for resizing) and
// holds, left to right, the side bar, the pages of its page table (one
// visible at a time) and the devices column. It owns every page for its whole
// life; pages see it only as their PageHost.
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>
#include <widgets/pagetable.h>

#include <QDialog>
#include <QPointer>
#include <QVector>

#include <functional>
#include <optional>

class CustomTitleBar;
class QBoxLayout;
class QHBoxLayout;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTimer;
class QToolBar;
class QVBoxLayout;
class QWidgetAction;
class imageHelperOverlay;
class myIconButton;

class FileWatcherGUI : public QDialog, public PageHost
{
    Q_OBJECT
public:
    // The table must outlive the window.
    explicit FileWatcherGUI(const PageTable &table, QWidget *parent = nullptr);
    ~FileWatcherGUI() override;

    // Frame
    void toggleMaximizeRestore();
    std::optional<Qt::CursorShape> getCursorPosition(QPoint pos) const;
    void updateCursor(QPoint pos);
    void resizeWindow(QPoint globalPos);
    QWidgetAction *add_menu_item(const QString &name, const QString &shortcut, QMenu *menu,
                                 std::function<void()> handler);
    void helper_positions();

    // Side bar and pages. The page of a side-bar mode (0 help ... 18 settings).
    ApplicationTabWidget *pageForMode(int mode) const;
    const QVector<ApplicationTabWidget *> &pages() const { return m_pages; }
    const QVector<myIconButton *> &sideButtons() const { return m_sideButtons; }
    void hide_tabs();
    void set_null_state();
    // The keyboard's page switch: shows the page and takes the focus along
    // (to its side-bar entry when the side bar had it, else into the page).
    void showPageByKey(int mode);
    // Goes to "mode[/tab[/sub-page]]"; returns what could not be found.
    QString selectPage(const PageAddress &address);
    QWidget *stepHintAnchor() const { return m_stepHintAnchor; }

    // PageHost
    QWidget *hostWindow() override { return this; }
    QBoxLayout *mainLayout() override;
    // What a press on the mode's picture does.
    void showPage(int mode) override;
    void setStepHintAnchor(QWidget *anchor) override { m_stepHintAnchor = anchor; }
    // Stops the C-64 screen worker when one runs; the C-64 page registers how.
    void setC64WorkerStopper(std::function<void()> stopper) override { m_stopC64 = std::move(stopper); }
    void stopC64Worker() override;

    // How Exit in the exit dialog ends the process (tests put a recorder here).
    void setExitAction(std::function<void(int)> action) { m_exitAction = std::move(action); }

    QString windowtitle;
    bool worker_hasFocus = false;
    bool is_maximized = false;
    QRect normal_geometry;
    QPoint mouse_press_pos;
    QPoint mouse_move_pos;
    std::optional<Qt::CursorShape> resizing;

    CustomTitleBar *title_bar = nullptr;
    QMenuBar *menu_bar = nullptr;
    QToolBar *tool_bar = nullptr;
    QStatusBar *status_bar = nullptr;
    QHBoxLayout *main_layout = nullptr;
    QVBoxLayout *side_layout = nullptr;
    QTimer *timer = nullptr;
    imageHelperOverlay *helper_overlay = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void init_ui();
    void buildMenus();
    void buildToolBar();
    void buildStatusBar();
    void showAbout();
    void openHelpFile();
    void openExitDialog();

    void handleSideBar();
    void handleDevices();
    void buildPageKeys();
    void moveSideBarFocus(int from, int step);
    void buildPage(const PageRow &row);

    const PageTable &m_table;
    QVector<ApplicationTabWidget *> m_pages;
    QPointer<QWidget> m_stepHintAnchor;
    QVector<myIconButton *> m_sideButtons;
    class QScrollArea *m_sideBar = nullptr;
    Qt::Edges m_resizeEdges;
    std::function<void()> m_stopC64;
    std::function<void(int)> m_exitAction;
    bool m_placedOnScreen = false;
};

// The main window while it exists; message dialogs and consoles take it as
// their owner.
extern QPointer<FileWatcherGUI> application_window;
