// What the page benchmarks share: a stand-in for the main window that pages
// are built into, and the median of repeated timings.
#pragma once

#include "minimaldialog.h"

#include <widgets/pagehost.h>

#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <vector>

class BenchHost : public PageHost
{
public:
    BenchHost() : layout(new QHBoxLayout(&window)) {}
    QWidget *hostWindow() override { return &window; }
    QBoxLayout *mainLayout() override { return layout; }
    void showPage(int) override {}
    void setStepHintAnchor(QWidget *) override {}
    void setC64WorkerStopper(std::function<void()> stopper) override { m_stopper = std::move(stopper); }
    void stopC64Worker() override
    {
        if (m_stopper)
            m_stopper();
    }
    QWidget window;
    QHBoxLayout *layout;

private:
    std::function<void()> m_stopper;
};

// Median of `runs` timings in milliseconds; `prepare` runs untimed before each.
inline double median(int runs, const std::function<void()> &work, const std::function<void()> &prepare = {})
{
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The reference the page timings are set against: a minimal dialog shown.
inline double minimalDialogMs(int runs)
{
    return median(runs, [] {
        QDialog dialog;
        fillMinimalDialog(dialog);
        dialog.show();
        QCoreApplication::processEvents();
    });
}
