#pragma once
// The designer tab of a language page: the palette strip above the design
// area, with three sample controls on the surface. Built on the designer tab
// page it is given; it owns nothing but what it puts there and is a child of
// that tab page. It also makes sure the language page sits in the main area.
#include <QObject>

class PageHost;
class QBoxLayout;
class QHBoxLayout;
class QTabWidget;
class QVBoxLayout;
class QWidget;
class myGridViewer;
class myMoveButton;

class ApplicationDesignPage : public QObject
{
    Q_OBJECT
public:
    ApplicationDesignPage(PageHost &host, QWidget *designerTab, QTabWidget *languageTabs);

    QWidget *parent = nullptr;
    QWidget *tabs_designs_widget = nullptr;
    QTabWidget *tabs = nullptr;
    QBoxLayout *main_layout = nullptr;
    QVBoxLayout *designs_layout = nullptr;
    QWidget *designs_palette = nullptr;
    QTabWidget *palette_widget_mid_tabs = nullptr;
    myGridViewer *designs_viewer = nullptr;
    myMoveButton *btn1 = nullptr;
    myMoveButton *btn2 = nullptr;
    myMoveButton *btn3 = nullptr;

private:
    QWidget *buildPalette();
    myMoveButton *sampleButton(const QString &text, QPoint at, const QString &style);
};
