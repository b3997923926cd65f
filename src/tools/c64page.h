#pragma once
// The C-64 page's behaviour: the screen tab's worker runs only while that tab
// is current. Each visit to the screen tab starts a new worker; leaving the
// tab, switching pages or ending the program stops it. A dropped worker is
// deleted once its thread has finished.
#include <QObject>
#include <QPointer>

class c64Bildschirm;
class c64WorkerThread;

class C64Page : public QObject
{
    Q_OBJECT
public:
    explicit C64Page(c64Bildschirm *screen, QObject *parent = nullptr);
    ~C64Page() override;

    static constexpr int screenTab = 2;

    void onC64TabChanged(int index);
    // Stops the current worker and drops it (a page switch).
    void stopAndDrop();
    // Stops the current worker and waits for it (the end of the program).
    void stopAndJoin();

    c64WorkerThread *currentWorker() const;
    bool worker_hasFocus = false;

private:
    void drop(c64WorkerThread *worker);

    QPointer<c64Bildschirm> m_screen;
};

