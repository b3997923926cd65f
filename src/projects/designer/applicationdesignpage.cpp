/*
 * Fills a designer tab from top to bottom with a palette strip of fixed height and a grid viewer
 * that takes the remaining space, then places three movable sample buttons on the viewer's
 * surface. The constructor does all the work and its order matters, because the buttons are
 * created inside the viewer's content. Layouts and parent widgets take ownership of what is added,
 * so nothing is deleted here.
 */
#include "applicationdesignpage.h"

#include "designerpalette.h"
#include "mygridviewer.h"
#include "mygridvieweroverlay.h"
#include "mymovebutton.h"

#include <startup/catalogue.h>
#include <widgets/pagehost.h>

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

QLabel *paletteArrow(const QString &text)
{
    auto *label = new QLabel(text);
    label->setFont(QFont(QStringLiteral("Times New Roman"), 16));
    label->setMaximumWidth(20);
    label->setStyleSheet(_("bglg"));
    return label;
}

} // namespace

ApplicationDesignPage::ApplicationDesignPage(PageHost &host, QWidget *designerTab, QTabWidget *languageTabs)
    : QObject(designerTab)
    , parent(host.hostWindow())
    , tabs_designs_widget(designerTab)
    , tabs(languageTabs)
    , main_layout(host.mainLayout())
{
    designs_layout = new QVBoxLayout(designerTab);
    designs_layout->setContentsMargins(2, 2, 2, 2);
    designs_palette = buildPalette();
    // The strip was created without a parent; adding it to the layout makes it a child of the tab
    // page.
    designs_layout->addWidget(designs_palette);
    designs_viewer = new myGridViewer;
    designs_viewer->setStyleSheet(_("bgwh"));
    designs_layout->addWidget(designs_viewer, 1);

    // The page table already puts every page into the main area; adding it
    // again would move it behind the devices column.
    if (main_layout && tabs && main_layout->indexOf(tabs) < 0)
        main_layout->addWidget(tabs, 1);

    btn1 = sampleButton(QStringLiteral(" move me A "), {20, 20}, QStringLiteral("background-color:red;color:yellow;"));
    btn2 = sampleButton(QStringLiteral(" move me B "), {40, 40}, QStringLiteral("background-color:yellow;color:black;"));
    btn3 = sampleButton(QStringLiteral(" move me C "), {60, 60}, QStringLiteral("background-color:blue;color:white;"));
}

QWidget *ApplicationDesignPage::buildPalette()
{
    auto *strip = new QWidget;
    strip->setFixedHeight(85);
    strip->setStyleSheet(_("bggy"));
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(2, 2, 2, 2);
    palette_widget_mid_tabs = new QTabWidget;
    palette_widget_mid_tabs->setStyleSheet(_("designertab"));
    addDesignerTabs(palette_widget_mid_tabs);
    layout->addWidget(paletteArrow(QStringLiteral("◄")));
    // The stretch of 1 gives the tabs all the spare width, leaving the arrows at both ends at most
    // 20 pixels each.
    layout->addWidget(palette_widget_mid_tabs, 1);
    layout->addWidget(paletteArrow(QStringLiteral("►")));
    return strip;
}

myMoveButton *ApplicationDesignPage::sampleButton(const QString &text, QPoint at, const QString &style)
{
    // Needs designs_viewer to exist already; its content becomes the parent, so the position is
    // relative to that surface.
    auto *button = new myMoveButton(text, designs_viewer->content);
    button->setFont(QFont(QStringLiteral("Arial"), 12));
    button->setStyleSheet(style);
    button->move(at);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    button->show();
    return button;
}
