/*
 * Assembles the object inspector and the design surface in one grid, and fills the sheets from
 * constant tables. buildInspector creates the tree and, through addSheet, the two row layouts.
 * Only after that can the functions of sheetrows.h run, because they add their rows through the
 * viewer's public pointers. Each sheet is closed with a stretch once its last row is in.
 */
#include "mygridviewer.h"

#include "mygridvieweroverlay.h"
#include "sheetrows.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

struct PropertyGroup
{
    const char *category;
    // The number is a PropertyKind: {1, "Width"} becomes a spin box and {3, "Bold"} a check box. A
    // number outside 1 to 4 would give a row with a label and no editor.
    QVector<QPair<int, const char *>> rows;
};

const QVector<PropertyGroup> &propertyGroups()
{
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const QVector<PropertyGroup> groups = {
        {"Position", {{1, "Width"}, {1, "Height"}, {1, "Top"}, {1, "Left"}}},
        {"Font",
         {{2, "Name"}, {1, "Size"}, {4, "Foreground"}, {4, "Background"}, {3, "Bold"}, {3, "Italic"},
          {3, "Underline"}, {3, "Strike"}}},
        {"Text", {{2, "Caption"}, {2, "Name"}}},
        {"Appearence",
         {{4, "BackColor"}, {4, "Border Color"}, {1, "Border Size"}, {1, "Border Radius"}, {4, "Border Type"}}},
        {"Application", {{2, "Name"}, {2, "Helpfile"}, {2, "Help URL"}, {2, "Help ID"}}},
    };
    return groups;
}

const char *const eventNames[] = {"OnGotFocus",   "OnLeftFocus",  "OnKeyDown",    "OnKeyPress",
                                  "OnKeyUp",      "OnMouseDown",  "OnMousePress", "OnMouseUp",
                                  "OnFormCreate", "OnFormClose",  "OnFormShow"};

// The orientation decides which side is held to 16 pixels: Vertical limits the height, for the
// marks above and below the surface, and Horizontal limits the width, for the marks beside it.
QLabel *mark(const QString &text, Qt::Orientation along)
{
    auto *label = new QLabel(text);
    myGridViewer::set_style(label);
    label->setFont(QFont(genv.v__app__font, 10));
    if (along == Qt::Vertical) {
        label->setAlignment(Qt::AlignCenter);
        label->setMaximumHeight(16);
    } else {
        label->setMaximumWidth(16);
    }
    return label;
}

QLabel *plainLabel(const QString &text)
{
    auto *label = new QLabel(text);
    myGridViewer::set_style(label);
    return label;
}

} // namespace

myGridViewer::myGridViewer(QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    content = new myGridViewerOverlay(this);

    // The labels are made without a parent; adding them to the grid, which is installed on this
    // widget, makes this widget their owner.
    grid->addWidget(plainLabel(QStringLiteral("Object Inspector:")), 0, 0);
    grid->addWidget(mark(QStringLiteral("◄"), Qt::Vertical), 0, 2);
    grid->addWidget(buildInspector(), 1, 0);
    grid->addWidget(mark(QStringLiteral("◄"), Qt::Horizontal), 1, 1);
    grid->addWidget(content, 1, 2);
    grid->addWidget(mark(QStringLiteral("►"), Qt::Horizontal), 1, 3);
    grid->addWidget(plainLabel(QStringLiteral("B")), 2, 0);
    grid->addWidget(mark(QStringLiteral("►"), Qt::Vertical), 2, 2);
    // Column 2 and row 1 meet at the design surface, so it takes the spare space when the window
    // grows while the marks and the inspector keep their limits.
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(1, 1);

    // object_inspector is null until buildInspector has run, and the row functions do not check
    // it, so these calls must stay below the grid set-up.
    addInspectorItem(*this, QStringLiteral("Objects's"), 0);
    addInspectorItem(*this, QStringLiteral("Classes"), 0);
    addInspectorItem(*this, QStringLiteral("Procedure's"), 100);
    addInspectorItem(*this, QStringLiteral("Function's"), 200);
    addInspectorItem(*this, QStringLiteral("Variable's"), 300);

    for (const PropertyGroup &group : propertyGroups()) {
        addPropertyCat(*this, QString::fromUtf8(group.category));
        for (const auto &row : group.rows)
            addProperty(*this, row.first, QString::fromUtf8(row.second));
    }
    // Keeps the rows packed at the top of the sheet. It has to come after the last row, because a
    // row appended later would land below the stretch.
    property_list->addStretch();
    for (const char *name : eventNames)
        addEventField(*this, QString::fromUtf8(name));
    event_list->addStretch();
}

// Replaces the style sheet the widget had. The colours carry no selector, so they also reach its
// child widgets, which is how a sheet's page colours what lies inside it.
void myGridViewer::set_style(QWidget *widget)
{
    widget->setStyleSheet(QStringLiteral("background-color:lightgray;color:black;"));
}

QWidget *myGridViewer::buildInspector()
{
    auto *inspector = new QWidget;
    inspector->setMaximumWidth(245);
    auto *layout = new QVBoxLayout(inspector);
    layout->setContentsMargins(0, 0, 0, 0);

    object_inspector = new QTreeWidget;
    object_inspector->setColumnCount(2);
    object_inspector->setAccessibleName(QStringLiteral("Object Inspector"));
    object_inspector->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Count")});
    object_inspector->setIconSize(QSize(20, 20));
    object_inspector->setFont(QFont(QStringLiteral("Arial"), 10));
    object_inspector->setStyleSheet(_("inspect_css"));
    layout->addWidget(object_inspector);

    property_page = new QTabWidget;
    property_page->setFixedWidth(244);
    property_page->setStyleSheet(_("tab_widget_2"));
    layout->addWidget(property_page, 1);
    // addSheet puts its page into property_page, so the tab widget must exist by now. The order of
    // these two calls is the order of the tabs.
    property_list = addSheet(QStringLiteral("Properties"));
    event_list = addSheet(QStringLiteral("Events"));
    return inspector;
}

// Nests a page, a scroll area and an inner widget, and returns the layout of the innermost one.
// Rows added to it therefore scroll, while the page itself keeps its fixed width.
QVBoxLayout *myGridViewer::addSheet(const QString &label)
{
    auto *page = new QWidget;
    set_style(page);
    page->setFixedWidth(244);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(1);
    // QScrollArea expects the widget to have its layout already when it is handed over, so the
    // rows layout is created before this call.
    scroll->setWidget(list);
    pageLayout->addWidget(scroll);
    property_page->addTab(page, label);
    return rows;
}
