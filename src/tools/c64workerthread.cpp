/*
 * Runs a thread that prints a line after each period until it is stopped, sleeping on a condition
 * variable so that a stop cuts the sleep short. Objects enter a mutex-guarded registry when
 * constructed and leave it when destroyed, which is how joinAll and liveCount find them.
 */
#include "c64workerthread.h"

#include <startup/output.h>

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <cstdlib>
#include <mutex>
#include <set>

namespace {
std::mutex registryLock;
std::set<c64WorkerThread *> &registry()
{
    static std::set<c64WorkerThread *> workers;
    return workers;
}

void joinAllAtExit()
{
    c64WorkerThread::joinAll();
}
} // namespace

c64WorkerThread::c64WorkerThread(QObject *owner) : QThread(owner), parent(owner)
{
    static std::once_flag hooked;
    // Leaving the program while a worker sleeps must neither hang nor abort.
    std::call_once(hooked, [] { std::atexit(joinAllAtExit); });
    std::lock_guard<std::mutex> guard(registryLock);
    registry().insert(this);
}

c64WorkerThread::~c64WorkerThread()
{
    {
        std::lock_guard<std::mutex> guard(registryLock);
        registry().erase(this);
    }
    stop();
    join();
}

void c64WorkerThread::start()
{
    // Set before the thread begins, or run() could see false and end at once.
    running = true;
    QThread::start();
}

void c64WorkerThread::stop()
{
    // Taking the lock keeps the change from falling between run()'s check and its wait, where the
    // wake-up would be lost.
    QMutexLocker locker(&m_sleepLock);
    running = false;
    m_wake.wakeAll();
}

void c64WorkerThread::join()
{
    // A thread cannot wait for its own end.
    if (QThread::currentThread() != this)
        wait();
}

void c64WorkerThread::run()
{
    QMutexLocker locker(&m_sleepLock);
    while (running) {
        // One deadline per period: after an early wake-up only the remaining time is waited.
        QDeadlineTimer deadline(periodMs);
        // Waits out the period unless stop() wakes us earlier.
        while (running && !deadline.hasExpired())
            m_wake.wait(&m_sleepLock, deadline);
        if (!running)
            break;
        // Released while printing, so stop() is not held up by slow output.
        locker.unlock();
        printLine(QStringLiteral("debug text"));
        locker.relock();
    }
}

void c64WorkerThread::joinAll()
{
    std::set<c64WorkerThread *> workers;
    {
        std::lock_guard<std::mutex> guard(registryLock);
        workers = registry();
    }
    for (c64WorkerThread *worker : workers) {
        worker->stop();
        worker->join();
    }
}

int c64WorkerThread::liveCount()
{
    std::lock_guard<std::mutex> guard(registryLock);
    return static_cast<int>(registry().size());
}
