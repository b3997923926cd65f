#pragma once
// A main window stand-in for page tests: a widget with a horizontal main
// layout that records the pages it was asked to show.
#include <widgets/pagehost.h>

#include <QHBoxLayout>
#include <QVector>
#include <QWidget>

class FakeHost : public PageHost
{
public:
    FakeHost() : layout(new QHBoxLayout(&window)) { window.resize(1200, 800); }

    QWidget *hostWindow() override { return &window; }
    QBoxLayout *mainLayout() override { return layout; }
    void showPage(int mode) override { shown.append(mode); }
    void setStepHintAnchor(QWidget *) override {}
    void setC64WorkerStopper(std::function<void()>) override {}
    void stopC64Worker() override {}

    QWidget window;
    QHBoxLayout *layout;
    QVector<int> shown;
};
