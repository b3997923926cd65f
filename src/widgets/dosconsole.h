#pragma once
// DOSConsole: the modal console dialog around a DOSConsoleWindow (`win`),
// with an always empty printer box on the left and a Close button. exec()
// goes through the batch seam: in batch mode it prints the screen as text on
// standard output between "--- console ---" and "--- end console ---" and
// returns at once. The dialog owns its window.
//
// Long work shown in the console (a running program, a help build) can hand
// it a stop handler: a Stop button then shows, and Escape, Ctrl+C and
// Ctrl+Break call the handler instead of closing. A progress bar under the
// screen shows when the work reports progress.
#include <QDialog>

#include <functional>

class DOSConsoleWindow;
class QListWidget;
class QProgressBar;
class QPushButton;

class DOSConsole : public QDialog
{
    Q_OBJECT
public:
    // The parent is accepted for callers' convenience but not used: the
    // console is always a top-level dialog.
    explicit DOSConsole(QWidget *parent = nullptr);

    DOSConsoleWindow *win = nullptr;

    // Shows the console modally; in batch mode prints it and returns.
    int exec() override;
    int exec_() { return exec(); }

    // Called by exec() in batch mode before the screen is printed, so work
    // that fills the console (a running process) can finish first.
    void setBatchWaiter(std::function<void()> waiter) { m_batchWaiter = std::move(waiter); }

    // The lines exec() prints in batch mode, markers included.
    QStringList batchLines() const;

    // An empty handler hides the Stop button and gives the keys back.
    void setStopHandler(std::function<void()> stop);
    bool canStop() const { return bool(m_stop); }
    // Calls the stop handler, if any.
    void stop();

    // Shows the bar: `done` of `total` with a text; a total of 0 shows work
    // of unknown length.
    void setProgress(int done, int total, const QString &text);

public slots:
    void btn_close_clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isStopKey(const QKeyEvent *event) const;

    QListWidget *m_printerBox = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_stopButton = nullptr;
    QProgressBar *m_progress = nullptr;
    std::function<void()> m_batchWaiter;
    std::function<void()> m_stop;
};
