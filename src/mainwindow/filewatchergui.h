#pragma once
// FileWatcherGUI: the program's one main window. A frameless dialog that
// draws its own frame (title bar, 10-pixel red border band for resizing) and
// holds, left to right, the side bar, the 19 pages (one visible at a time)
// and the devices column. It owns every page for its whole life.
#include <QDialog>
#include <QPointer>
#include <QVector>

#include <functional>
#include <optional>

class ApplicationTabWidget;
class CustomTitleBar;
class MyEllipseButton;
class QBoxLayout;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QMenuBar;
class QStatusBar;
class QTabWidget;
class QTimer;
class QToolBar;
class QVBoxLayout;
class QWidgetAction;
class imageHelperOverlay;
class myIconButton;

class FileWatcherGUI : public QDialog
{
    Q_OBJECT
public:
    explicit FileWatcherGUI(QWidget *parent = nullptr);
    ~FileWatcherGUI() override;

    static constexpr int pageCount = 19;

    // Frame
    void toggleMaximizeRestore();
    std::optional<Qt::CursorShape> getCursorPosition(QPoint pos) const;
    void updateCursor(QPoint pos);
    void resizeWindow(QPoint globalPos);
    QWidgetAction *add_menu_item(const QString &name, const QString &shortcut, QMenu *menu,
                                 std::function<void()> handler);
    void helper_positions();

    // Side bar and pages. The page of a side-bar mode (0 help ... 18 settings).
    QTabWidget *pageForMode(int mode) const;
    QVector<QTabWidget *> pages() const;
    const QVector<myIconButton *> &sideButtons() const { return m_sideButtons; }
    // What a press on the mode's picture does.
    void showPage(int mode);
    void hide_tabs();
    void set_null_state();

    // Stops the C-64 screen worker when one runs; the C-64 page registers how.
    void stopC64Worker();
    void setC64WorkerStopper(std::function<void()> stopper) { m_stopC64 = std::move(stopper); }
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

    myIconButton *side_btn0 = nullptr, *side_btn1 = nullptr, *side_btn2 = nullptr,
                 *side_btn3 = nullptr, *side_btn4 = nullptr, *side_btn5 = nullptr,
                 *side_btn6 = nullptr, *side_btn7 = nullptr, *side_btn8 = nullptr,
                 *side_btn9 = nullptr, *side_btnA = nullptr, *side_btnB = nullptr,
                 *side_btnC = nullptr, *side_btnD = nullptr, *side_btnE = nullptr,
                 *side_btnF = nullptr, *side_btnG = nullptr, *side_btnH = nullptr,
                 *side_btnI = nullptr;

    QTabWidget *help_tabs = nullptr, *dbase_tabs = nullptr, *pascal_tabs = nullptr,
               *isoc_tabs = nullptr, *java_tabs = nullptr, *python_tabs = nullptr,
               *javascript_tabs = nullptr, *lisp_tabs = nullptr, *locale_tabs = nullptr,
               *console_tabs = nullptr, *todo_tabs = nullptr, *setup_tabs = nullptr,
               *certssl_tabs = nullptr, *github_tabs = nullptr, *apache_tabs = nullptr,
               *mysql_tabs = nullptr, *squid_tabs = nullptr, *c64_tabs = nullptr,
               *settings_tabs = nullptr;

    // Help-authoring page, Help Project tab
    QLineEdit *tab0_fold_edit1 = nullptr;
    QLineEdit *tab0_fold_edit2 = nullptr;
    MyEllipseButton *tab0_fold_push1 = nullptr;
    MyEllipseButton *tab0_fold_push2 = nullptr;
    QString tab0_fold_userd;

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

    // Page builders, in the order the main area holds them.
    void handleSideBar();
    void handleDBase();
    void handlePascal();
    void handleIsoC();
    void handleJava();
    void handlePython();
    void handleJavaScript();
    void handleLISP();
    void handleLocales();
    void handleConsole();
    void handleTodo();
    void handleSetup();
    void handleCertSSL();
    void handleGitHub();
    void handleApache();
    void handleMySQL();
    void handleSquid();
    void handleCommodoreC64();
    void handleSettings();
    void handleHelpAuthoring();
    void handleDevices();
    ApplicationTabWidget *addPage(const QStringList &labels);

    QVector<myIconButton *> m_sideButtons;
    Qt::Edges m_resizeEdges;
    std::function<void()> m_stopC64;
    std::function<void(int)> m_exitAction;
};

// The main window while it exists; message dialogs and consoles take it as
// their owner.
extern QPointer<FileWatcherGUI> application_window;
