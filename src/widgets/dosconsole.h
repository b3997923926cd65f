#pragma once
// DOSConsole: the modal console dialog around a DOSConsoleWindow (`win`),
// with an always empty printer box on the left and a Close button. exec()
// goes through the batch seam: in batch mode it prints the screen as text on
// standard output between "--- console ---" and "--- end console ---" and
// returns at once. The dialog owns its window.
#include <QDialog>

#include <functional>

class DOSConsoleWindow;
class QListWidget;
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

public slots:
    void btn_close_clicked();

private:
    QListWidget *m_printerBox = nullptr;
    QPushButton *m_close = nullptr;
    std::function<void()> m_batchWaiter;
};
