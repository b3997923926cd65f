#pragma once
// What a page sees of the main window: the main area it lives in, the page
// switch, the step hint and the C-64 worker's stop. Pages never hold the main
// window itself, so the window can change without touching them.
#include <functional>

class QBoxLayout;
class QWidget;

class PageHost
{
public:
    virtual ~PageHost() = default;

    // The window, as the owner of dialogs a page opens.
    virtual QWidget *hostWindow() = 0;
    // The main area: side bar, pages and devices column, left to right.
    virtual QBoxLayout *mainLayout() = 0;
    // Shows the page of a side-bar mode as a press on its picture does.
    virtual void showPage(int mode) = 0;
    // The widget the step hint points at; it is painted only while it shows.
    virtual void setStepHintAnchor(QWidget *anchor) = 0;
    // How a page switch stops the C-64 screen worker; the C-64 page sets it.
    virtual void setC64WorkerStopper(std::function<void()> stopper) = 0;
    virtual void stopC64Worker() = 0;
};
