#pragma once
// The C-64 screen: a fixed test picture (border, text area, column ruler and
// row numbers). It holds the current worker, created unstarted with it.
#include <QPointer>
#include <QWidget>

class c64WorkerThread;

class c64Bildschirm : public QWidget
{
    Q_OBJECT
public:
    explicit c64Bildschirm(QWidget *parent = nullptr);

    QPointer<c64WorkerThread> worker_thread;

protected:
    void paintEvent(QPaintEvent *event) override;
};
