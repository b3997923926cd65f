// The project manager's tree, the C-64 worker and the tool pages, each next
// to a reference measured in the same run:
//   - loading a project of 5,000 names per kind into the manager's tree
//     against filling a plain QTreeWidget with the same names, expanded;
//   - the C-64 worker's stop latency (stop to thread end) against a bare
//     thread woken from the same kind of wait; aim under 10 ms;
//   - the process's thread count before and after 100 switches to and away
//     from the C-64 screen tab; it must not grow;
//   - building the tool pages as the start pays for it against building and
//     showing a minimal dialog.
//
//   bench_tools [runs]
#include <projects/projectmanager/applicationprojectwidget.h>
#include <tools/c64bildschirm.h>
#include <tools/c64page.h>
#include <tools/c64workerthread.h>
#include <tools/toolpages.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>

#include <support/benchhost.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QTreeWidget>
#include <QWaitCondition>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The ratio is ms divided by reference, so a row that passes its own reference as both figures
// prints 1.00 and the rows below it read as multiples of that.
void report(const char *what, double ms, double reference)
{
    std::printf("%-48s %9.3f ms  ratio %7.2f\n", what, ms, ms / reference);
}

// --- project tree -----------------------------------------------------------

constexpr int namesPerKind = 5000;
// The position here is the kind number: kindNames() and writeBigProject() both index by it, and
// the loops that run to 7 rely on exactly seven entries.
const char *const listKeys[] = {"Forms", "Reports", "Programs", "Tables", "SQL", "Images", "Other"};

// Numbers are padded to four digits, so kind 0 with i = 42 gives "Forms_0042.prg" and the last
// name is "Forms_4999.prg".
QStringList kindNames(int kind)
{
    QStringList names;
    for (int i = 0; i < namesPerKind; ++i)
        names.append(QStringLiteral("%1_%2.prg").arg(QLatin1String(listKeys[kind])).arg(i, 4, 10, QLatin1Char('0')));
    return names;
}

// Writes one comma-separated line per kind under [dBaseProject]. The file is closed when the local
// QFile goes out of scope, so the whole text is on disk before a caller loads it.
void writeBigProject(const QString &path)
{
    QByteArray bytes = "[paths]\n";
    for (const char *key : {"Path", "Forms", "Programs", "Reports", "Tables", "Images", "SQL", "Other"})
        bytes += QByteArray(key) + " = ./\n";
    bytes += "\n[dBaseProject]\n";
    for (int kind = 0; kind < 7; ++kind)
        bytes += QByteArray(listKeys[kind]) + " = " + kindNames(kind).join(QStringLiteral(", ")).toUtf8() + "\n";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

void treeBench(int runs)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.pro"));
    writeBigProject(path);

    // The names are formatted up front so that the reference times only the tree, not the building
    // of strings.
    std::vector<QStringList> names;
    for (int kind = 0; kind < 7; ++kind)
        names.push_back(kindNames(kind));
    // Held outside both lambdas: the untimed prepare step replaces the tree, which also destroys
    // the previous run's 35,000 items off the clock, and the timed step fills the new one.
    std::unique_ptr<QTreeWidget> plain;
    const double reference = median(
        runs,
        [&] {
            auto *top = new QTreeWidgetItem(plain.get(), {QStringLiteral("Project Files")});
            for (const QStringList &kind : names) {
                auto *kindItem = new QTreeWidgetItem(top, {QStringLiteral("kind")});
                // The children are created without a parent and handed over in one call, so the
                // visible tree takes in one insertion per kind instead of 5,000.
                QList<QTreeWidgetItem *> children;
                for (const QString &name : kind)
                    children.append(new QTreeWidgetItem({name}));
                kindItem->addChildren(children);
            }
            plain->expandAll();
            // Handling the pending events inside the timed step counts the layout and painting
            // that the new rows cause, as the manager's timings below do too.
            QCoreApplication::processEvents();
        },
        [&] {
            plain = std::make_unique<QTreeWidget>();
            plain->resize(400, 600);
            plain->show();
            QCoreApplication::processEvents();
        });
    report("reference: QTreeWidget, 7 x 5,000 names", reference, reference);

    std::unique_ptr<applicationProjectWidget> manager;
    // Serves as the untimed prepare step, so each load starts from a newly shown manager and
    // destroying the old one is not counted.
    const auto freshManager = [&] {
        manager = std::make_unique<applicationProjectWidget>();
        manager->resize(900, 600);
        manager->show();
        QCoreApplication::processEvents();
    };
    report("project manager: load 7 x 5,000 names",
           median(runs, [&] { manager->setup_favorites(path); QCoreApplication::processEvents(); }, freshManager),
           reference);
    // The manager outlives the timings, so this counts the names left by the last timed load.
    std::printf("  (%d names under Forms)\n", int(manager->kindNames(ProjectKind::Forms).size()));
    // Here the load belongs to the prepare step; only the clearing and the events it causes are
    // timed.
    report("project manager: clear 7 x 5,000 names",
           median(runs, [&] { manager->pro_clear_clicked(); QCoreApplication::processEvents(); },
                  [&] { freshManager(); manager->setup_favorites(path); QCoreApplication::processEvents(); }),
           reference);
}

// --- C-64 worker ------------------------------------------------------------

// The least a stop can cost: wake a thread from a timed wait and join it.
class BareSleeper : public QThread
{
public:
    // The flag changes under the same mutex that run() holds while testing it, so the wake cannot
    // fall between that test and the wait and get lost.
    void stop()
    {
        QMutexLocker locker(&m_lock);
        m_running = false;
        m_wake.wakeAll();
    }

protected:
    // The wait releases the mutex while asleep and takes it again before returning. A timeout only
    // leads to another look at the flag; without the wake, a stop could take up to 750 ms.
    void run() override
    {
        QMutexLocker locker(&m_lock);
        while (m_running)
            m_wake.wait(&m_lock, 750);
    }

private:
    QMutex m_lock;
    QWaitCondition m_wake;
    bool m_running = true;
};

// Gives the kernel's count for this process, or -1 if the status file cannot be opened or has no
// such line.
int threadCount()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The prefix is eight characters long, so "Threads:\t12" leaves "\t12", which trims to 12.
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

// Time from stop() to the end of the thread, for a thread that sleeps now.
template <typename Thread>
double stopLatency(Thread &thread)
{
    thread.start();
    // Gives the new thread time to reach its wait. The clock starts afterwards, so thread start-up
    // is not part of the latency.
    QThread::msleep(30);
    QElapsedTimer t;
    t.start();
    thread.stop();
    thread.wait();
    return t.nsecsElapsed() / 1e6;
}

// Unlike median(), the sample returns its own figure, so it can leave its set-up out. An even
// count takes the upper of the two middle values: index 2 of 4. At least one run is needed.
double medianOf(int runs, const std::function<double()> &sample)
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i)
        ms.push_back(sample());
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

bool workerBench(int runs)
{
    const double reference = medianOf(runs, [] {
        BareSleeper thread;
        return stopLatency(thread);
    });
    report("reference: wake and join a bare thread", reference, reference);
    const double latency = medianOf(runs, [] {
        c64WorkerThread worker;
        return stopLatency(worker);
    });
    report("C-64 worker: stop to thread end", latency, reference);
    const bool fast = latency < 10.0;
    std::printf("  aim: under 10 ms: %s\n", fast ? "met" : "MISSED");

    // The real page, switched as a user does: screen tab, project tab, ...
    BenchHost host;
    auto *page = new ApplicationTabWidget(
        {QStringLiteral("C-64 Project"), QStringLiteral("C-64 Editor"), QStringLiteral("C-64 Editor (Sceen)"),
         QStringLiteral("C-64 Designer")},
        &host.window);
    host.layout->addWidget(page);
    handleCommodoreC64(*page, host);
    host.window.show();
    page->show();
    QCoreApplication::processEvents();
    // As the event loop would: queued signals and deferred deletes run between switches.
    const auto spin = [] {
        QCoreApplication::processEvents();
        // Deferred deletes have to be sent explicitly, because processEvents() alone leaves them
        // pending when no event loop is running, as here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Taken once the page is built and shown, so threads started by that belong to the baseline.
    const int before = threadCount();
    int peak = before;
    for (int i = 0; i < 100; ++i) {
        // Even passes go to the screen tab and odd ones back to tab 0, which makes 50 visits and
        // ends away from the screen at i = 99.
        page->setCurrentIndex(i % 2 == 0 ? C64Page::screenTab : 0);
        spin();
        peak = std::max(peak, threadCount());
    }
    host.stopC64Worker();
    // Dropped workers are deleted once their threads have ended.
    QElapsedTimer settle;
    settle.start();
    // Gives up after two seconds, so a worker that does not end shows up as a missed aim instead
    // of a hang.
    while (c64WorkerThread::liveCount() > 0 && settle.elapsed() < 2000) {
        spin();
        QThread::msleep(1);
    }
    const int after = threadCount();
    std::printf("%-48s %9d      before %d, peak %d\n", "threads after 100 tab switches", after, before, peak);
    std::printf("  workers still alive: %d\n", c64WorkerThread::liveCount());
    // The peak is only printed; the verdict rests on the final thread count and on no worker being
    // left.
    const bool steady = after <= before && c64WorkerThread::liveCount() == 0;
    std::printf("  must not grow: %s\n", steady ? "met" : "MISSED");
    return fast && steady;
}

// --- tool pages at start ----------------------------------------------------

using Builder = void (*)(ApplicationTabWidget &, PageHost &);
struct ToolPage
{
    const char *name;
    Builder build;
    QStringList tabs;
};

const std::vector<ToolPage> &toolPages()
{
    static const std::vector<ToolPage> pages = {
        {"Console", handleConsole, {"Console"}},
        {"Todo", handleTodo, {"Todo"}},
        {"Setup", handleSetup, {"Setup Project", "Setup Editor"}},
        {"SSL Certs", handleCertSSL, {"SSL Cert Project", "SSL Cert Editor"}},
        {"GitHub", handleGitHub, {"GitHub Project", "GitHub Editor"}},
        {"Web Server", handleApache, {"Web Server Configuration"}},
        {"MySQL", handleMySQL, {"MySQL Project", "MySQL Editor"}},
        {"Squid", handleSquid, {"Squid Project", "Squid Editor"}},
        {"C-64", handleCommodoreC64, {"C-64 Project", "C-64 Editor", "C-64 Editor (Sceen)", "C-64 Designer"}},
        {"Settings", handleSettings, {"Settings"}},
    };
    return pages;
}

// The host is local, so the timed call covers tearing the page down as well as building it.
// Without showAll nothing is shown and no events are handled.
void buildToolPage(const ToolPage &p, bool showAll)
{
    BenchHost host;
    auto *page = new ApplicationTabWidget(p.tabs, &host.window);
    host.layout->addWidget(page);
    p.build(*page, host);
    if (showAll) {
        host.window.show();
        page->show();
        for (int i = 0; i < p.tabs.size(); ++i) {
            page->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        // Must come before the host goes: its members are destroyed in reverse order, so the
        // stopper is gone by the time the window deletes the page. Does nothing if the builder set
        // no stopper.
        host.stopC64Worker();
    }
}

void pagesBench(int runs)
{
    const double reference = minimalDialogMs(runs);
    report("reference: minimal dialog shown", reference, reference);
    // A sum of the pages' medians, not the median of building them all in one go.
    double all = 0;
    for (const ToolPage &p : toolPages()) {
        const double ms = median(runs, [&p] { buildToolPage(p, false); });
        all += ms;
        report((QStringLiteral("page at start: ") + p.name).toUtf8().constData(), ms, reference);
    }
    report("all ten tool pages at start", all, reference);
    for (const ToolPage &p : toolPages())
        report((QStringLiteral("page, every tab shown: ") + p.name).toUtf8().constData(),
               median(runs, [&p] { buildToolPage(p, true); }), reference);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Text that is not a number reads as 0 and is raised to 1, since the medians index into a list
    // that must not be empty.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    treeBench(runs);
    const bool workerOk = workerBench(std::max(runs, 15));
    pagesBench(runs);
    c64WorkerThread::joinAll();
    // Only the worker's two aims decide the exit code; the tree and page figures are just printed.
    return workerOk ? 0 : 1;
}
