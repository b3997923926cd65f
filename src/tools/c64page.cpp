/*
 * Assembles the C-64 page and ties a background worker to its screen tab. handleCommodoreC64 fills
 * the tabs and connects tab changes to a C64Page, which starts a worker on entry and stops it on
 * leaving. The current worker is held by the screen widget through a guarded pointer, so lookups
 * give null once the screen or the worker is gone. Page switches reach the worker through a
 * callback handed to the host.
 */
#include "c64page.h"

#include "c64bildschirm.h"
#include "c64workerthread.h"

#include <editors/editorspages.h>
#include <projects/projectmanager/projectmanagerpage.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>

#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

C64Page::C64Page(c64Bildschirm *screen, QObject *parent) : QObject(parent), m_screen(screen) {}

C64Page::~C64Page()
{
    stopAndJoin();
}

c64WorkerThread *C64Page::currentWorker() const
{
    return m_screen ? m_screen->worker_thread.data() : nullptr;
}

void C64Page::drop(c64WorkerThread *worker)
{
    if (!worker)
        return;
    worker->stop();
    // Without a parent the worker outlives the page and the screen; as their child it would be
    // deleted with them, and its destructor would block until the thread ended.
    worker->setParent(nullptr);
    // A thread that never ran does not emit finished, so the connection below would never delete
    // it. The worker created together with the screen is in this state on the first visit.
    if (!worker->isRunning() && !worker->isFinished()) {
        delete worker; // never started
        return;
    }
    // Deleted on the main thread once the thread has ended; the destructor joins.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    // The thread may have ended before the connection was made, and that signal is not repeated.
    // Asking twice for deletion is harmless.
    if (worker->isFinished())
        worker->deleteLater();
}

void C64Page::onC64TabChanged(int index)
{
    if (!m_screen)
        return;
    if (index == screenTab) {
        // Does not wait for the old thread, which may still be ending while the new one starts.
        drop(m_screen->worker_thread);
        auto *worker = new c64WorkerThread(this);
        m_screen->worker_thread = worker;
        worker->start();
        worker_hasFocus = true;
        return;
    }
    // Leaving only stops the worker; it stays the current one until the next visit or
    // stopAndDrop() drops it.
    if (c64WorkerThread *worker = currentWorker())
        worker->stop();
    worker_hasFocus = false;
}

void C64Page::stopAndDrop()
{
    if (!m_screen)
        return;
    c64WorkerThread *worker = m_screen->worker_thread;
    // Cleared before the drop, so currentWorker() no longer returns a worker that is waiting for
    // its deletion.
    m_screen->worker_thread = nullptr;
    drop(worker);
}

void C64Page::stopAndJoin()
{
    if (c64WorkerThread *worker = currentWorker()) {
        worker->stop();
        worker->join();
    }
}

namespace {
// Sized from the file's header; decoded when the page is first shown.
class PictureLabel : public QLabel
{
public:
    PictureLabel(const QString &file, QWidget *parent)
        : QLabel(parent)
        , m_file(file)
    {
        // The reader gives an invalid size of -1 by -1 when it cannot tell; expandedTo turns that
        // into 0 by 0.
        resize(QImageReader(file).size().expandedTo(QSize(0, 0)));
    }

protected:
    void showEvent(QShowEvent *e) override
    {
        if (!m_file.isEmpty()) {
            setPixmap(QPixmap(m_file));
            // The empty name marks the picture as loaded, so later shows do not decode it again.
            m_file.clear();
            adjustSize();
        }
        QLabel::showEvent(e);
    }

private:
    QString m_file;
};

QLabel *picture(const QString &file, QWidget *parent, int x, int y)
{
    auto *label = new PictureLabel(file, parent);
    label->move(x, y);
    return label;
}

void buildScreenTab(QWidget *tab, c64Bildschirm *&screen)
{
    auto *v = new QVBoxLayout(tab);
    auto *upper = new QFrame(tab);
    upper->setFixedHeight(320);
    upper->setStyleSheet(QStringLiteral("background-color:lightgray;color:black;"));
    auto *lower = new QFrame(tab);
    lower->setStyleSheet(QStringLiteral("background-color:lightgray;color:black;"));
    v->addWidget(upper);
    v->addWidget(lower);

    picture(genv.v__app__keybc64__, lower, 0, 0);
    picture(genv.v__app__logoc64__, lower, 502, 1);

    screen = new c64Bildschirm(upper);
    screen->move(0, 0);
    // Created after the screen and so stacked above it: the screen is 620 pixels wide and reaches
    // under the list at x = 430, but its picture ends near 405.
    auto *list = new QListWidget(upper);
    list->setViewMode(QListView::IconMode);
    list->setResizeMode(QListView::Adjust);
    list->setAccessibleName(QStringLiteral("Programs"));
    list->setStyleSheet(QStringLiteral("background-color:white;color:black;"));
    list->setGeometry(430, 40, 400, 200);
    QFont font(genv.v__app__font, 11);
    font.setBold(true);
    int x = 430;
    for (const char *key : {"Applications", "Games"}) {
        auto *button = new QPushButton(_(key), upper);
        button->setGeometry(x, 10, 100, 30);
        button->setFont(font);
        // Buttons 100 wide with a gap of 10, at x = 430 and 540.
        x += 110;
    }
    picture(genv.v__app__discc64__, upper, 440, 240);
    picture(genv.v__app__discc64__, upper, 540, 240);
    picture(genv.v__app__datmc64__, upper, 690, 240);
}
} // namespace

void handleCommodoreC64(ApplicationTabWidget &page, PageHost &host)
{
    buildProjectManager(page.getTab(0), QStringLiteral("c64"));
    installEditorsPage(page.getTab(1), QStringLiteral("c64"), host.hostWindow());
    c64Bildschirm *screen = nullptr;
    buildScreenTab(page.getTab(C64Page::screenTab), screen);
    auto *c64 = new C64Page(screen, &page);
    QObject::connect(&page, &QTabWidget::currentChanged, c64, &C64Page::onC64TabChanged);
    // The host may keep the callback longer than the page lives; the guard then makes it do
    // nothing.
    QPointer<C64Page> guard(c64);
    host.setC64WorkerStopper([guard] {
        if (guard)
            guard->stopAndDrop();
    });
}
