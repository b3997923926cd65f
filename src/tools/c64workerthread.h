#pragma once
// The C-64 screen's background worker: while running it writes "debug text"
// every 0.75 s. stop() returns at once and wakes the worker from its sleep,
// so it ends within moments; join() waits for that end. Every worker still
// alive when the process ends is stopped and joined first (joinAll).
#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <atomic>

class c64WorkerThread : public QThread
{
    Q_OBJECT
public:
    explicit c64WorkerThread(QObject *owner = nullptr);
    // Stops and joins: a worker is never destroyed while its thread runs.
    ~c64WorkerThread() override;

    // Sets `running`, then starts the thread.
    void start();
    // Clears `running` and wakes the sleep; does not wait.
    void stop();
    // Waits for the thread to end.
    void join();
    bool isRunningFlag() const { return running.load(); }

    // Stops and joins every worker that exists; safe to call more than once.
    static void joinAll();
    // Workers that exist now (started or not).
    static int liveCount();

    // Time between two lines.
    static constexpr int periodMs = 750;

protected:
    void run() override;

private:
    std::atomic<bool> running{false};
    QObject *parent;
    QMutex m_sleepLock;
    QWaitCondition m_wake;
};
