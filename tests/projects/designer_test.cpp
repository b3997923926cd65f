// The form designer: controls moved by drops to the exact point, foreign
// drops refused, the check-box text rule, the palette and the dot grid.
#include "fakehost.h"
#include <support/widgettestsupport.h>

#include <projects/designer/applicationdesignpage.h>
#include <projects/designer/movemimedata.h>
#include <projects/designer/mygridviewer.h>
#include <projects/designer/mygridvieweroverlay.h>
#include <projects/designer/mymovebutton.h>
#include <projects/designer/sheetrows.h>

#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <memory>

namespace {

// Delivers a drop of `data` (taken over) at `pos` of the surface; true when accepted.
bool drop(myGridViewerOverlay *surface, QMimeData *raw, QPoint pos)
{
    // Owns the data until both events have been delivered, so callers can pass a fresh object and
    // never delete it, whether the drop is accepted or not.
    const std::unique_ptr<QMimeData> owned(raw);
    const QMimeData *data = owned.get();
    // The enter event goes first, as in a real drag, but its outcome is not looked at: the
    // returned value is that of the drop event alone.
    QDragEnterEvent enter(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &enter);
    QDropEvent event(pos, Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &event);
    return event.isAccepted();
}

// Finds a check box by the label beside it: the label with this exact text is located first, then
// a box is searched for beneath the label's parent. A matching label without a box is passed over,
// and null comes back when nothing fits.
QCheckBox *flagBox(myGridViewer *viewer, const QString &name)
{
    for (QLabel *label : viewer->findChildren<QLabel *>()) {
        if (label->text() == name)
            if (auto *box = label->parentWidget()->findChild<QCheckBox *>())
                return box;
    }
    return nullptr;
}

} // namespace

// Qt Test calls init() and cleanup() around each test function and each data row, so every row
// starts from a newly built page and no moved control or toggled box carries over. A slot ending
// in _data supplies the rows for the slot of the same name without the suffix.
class DesignerTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dropMovesControl_data();
    void dropMovesControl();
    void foreignDropsAreRefused();
    void flagTextRule_data();
    void flagTextRule();
    void paletteAndInspector();
    void gridPoints_data();
    void gridPoints();
    void placesPageOnce();

private:
    FakeHost *m_host = nullptr;
    QTabWidget *m_tabs = nullptr;
    ApplicationDesignPage *m_page = nullptr;
};

void DesignerTest::init()
{
    // The tabs go into the host's layout before the page is built, so the page finds them already
    // placed; placesPageOnce() relies on this order.
    m_host = new FakeHost;
    m_tabs = new QTabWidget;
    auto *designer = new QWidget;
    m_tabs->addTab(designer, QStringLiteral("Designer"));
    m_host->layout->addWidget(m_tabs);
    m_page = new ApplicationDesignPage(*m_host, designer, m_tabs);
    m_host->window.show();
}

void DesignerTest::cleanup()
{
    // Adding the tabs to the layout made them children of the host's window, so they and the
    // designer tab are destroyed with it.
    delete m_host;
}

void DesignerTest::dropMovesControl_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QPoint>("at");
    // 103 and 57 are not multiples of the 10-pixel grid, so snapping would shift the control, for
    // instance to (100, 60), and fail the comparison.
    QTest::newRow("between grid dots, no snapping") << 2 << QPoint(103, 57);
    QTest::newRow("onto a grid dot") << 1 << QPoint(200, 100);
    QTest::newRow("to the surface's corner") << 3 << QPoint(0, 0);
}

void DesignerTest::dropMovesControl()
{
    QFETCH(int, button);
    QFETCH(QPoint, at);
    myMoveButton *moved = button == 1 ? m_page->btn1 : button == 2 ? m_page->btn2 : m_page->btn3;
    // Recorded before the drop so the controls that were not dragged can be shown to stay put; the
    // dragged one is left out of that check below.
    const QPoint othersA = m_page->btn1->pos(), othersC = m_page->btn3->pos();
    QVERIFY(drop(m_page->designs_viewer->content, new MoveMimeData(moved), at));
    QCOMPARE(moved->pos(), at);
    if (moved != m_page->btn1)
        QCOMPARE(m_page->btn1->pos(), othersA);
    if (moved != m_page->btn3)
        QCOMPARE(m_page->btn3->pos(), othersC);
}

void DesignerTest::foreignDropsAreRefused()
{
    myGridViewerOverlay *surface = m_page->designs_viewer->content;
    const QPoint before = m_page->btn2->pos();

    // A palette icon: the list's own drag data.
    auto *palette = m_page->palette_widget_mid_tabs->widget(0)->findChild<QListWidget *>();
    QVERIFY(palette);
    const int icons = palette->count();
    // The model builds the same data a drag from the list would carry. The caller owns it, and
    // drop() frees it.
    QMimeData *iconData = palette->model()->mimeData({palette->model()->index(0, 0)});
    QVERIFY(!drop(surface, iconData, QPoint(50, 50)));
    QCOMPARE(palette->count(), icons);

    // Drag data without a source, and a control of another surface.
    QVERIFY(!drop(surface, new MoveMimeData(nullptr), QPoint(50, 50)));
    // The surface is declared before its button, so the button is destroyed first and detaches
    // itself; the other way round, the surface would try to delete a child that lives on the
    // stack.
    myGridViewerOverlay other;
    myMoveButton stranger(QStringLiteral("x"), &other);
    QVERIFY(!drop(surface, new MoveMimeData(&stranger), QPoint(50, 50)));
    // A refusal must also leave the button with its own surface, not only report the drop as not
    // accepted.
    QCOMPARE(stranger.parentWidget(), &other);
    QCOMPARE(m_page->btn2->pos(), before);
}

void DesignerTest::flagTextRule_data()
{
    // `toggled` lists the boxes to flip in order, and a name given twice flips back; `watched` is
    // the box examined afterwards, which need not be among them.
    QTest::addColumn<QStringList>("toggled");
    QTest::addColumn<QString>("watched");
    QTest::addColumn<bool>("checked");
    QTest::newRow("checking Italic says TRUE") << QStringList{"Italic"} << "Italic" << true;
    QTest::newRow("clearing Italic again says FALSE") << QStringList{"Italic", "Italic"} << "Italic" << false;
    QTest::newRow("Bold keeps its own state") << QStringList{"Italic"} << "Bold" << false;
    QTest::newRow("Strike answers to its own box") << QStringList{"Bold", "Strike"} << "Strike" << true;
}

void DesignerTest::flagTextRule()
{
    QFETCH(QStringList, toggled);
    QFETCH(QString, watched);
    QFETCH(bool, checked);
    for (const QString &name : toggled) {
        QCheckBox *box = flagBox(m_page->designs_viewer, name);
        QVERIFY2(box, qPrintable(name));
        // toggle() emits toggled() but not clicked(), so the text has to follow the state itself
        // rather than a mouse click.
        box->toggle();
    }
    QCheckBox *box = flagBox(m_page->designs_viewer, watched);
    QCOMPARE(box->isChecked(), checked);
    // The padding is part of the expected text: TRUE plus 15 spaces is 19 characters, FALSE plus 9
    // is 14. It is spelled out here so that the comparison with checkBoxText() below is not the
    // only check on that function.
    QCOMPARE(box->text(), checked ? QStringLiteral("TRUE") + QString(15, QLatin1Char(' ')) : QStringLiteral("FALSE") + QString(9, QLatin1Char(' ')));
    QCOMPARE(box->text(), checkBoxText(checked));
}

void DesignerTest::paletteAndInspector()
{
    QTabWidget *palette = m_page->palette_widget_mid_tabs;
    const QStringList pages = {"Standard", "System", "Data Controls", "Dialogs", "Indy Client", "Indy Server"};
    // Comparing the count first makes the loop cover every tab, with no extra page left unnoticed.
    QCOMPARE(palette->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i) {
        QCOMPARE(palette->tabText(i), pages.at(i));
        auto *icons = palette->widget(i)->findChild<QListWidget *>();
        // Only the Standard page holds icons; the others must still have a list, which is empty.
        QCOMPARE(icons->count(), i == 0 ? 11 : 0);
    }
    auto *standard = palette->widget(0)->findChild<QListWidget *>();
    QCOMPARE(standard->item(0)->text(), QString());
    // Index 10 is the last of the 11 icons; its name is kept in the user-role data, while the
    // first icon's visible text is empty.
    QCOMPARE(standard->item(10)->data(Qt::UserRole).toString(), QStringLiteral("tradiobutton"));

    QTreeWidget *tree = m_page->designs_viewer->object_inspector;
    QCOMPARE(tree->topLevelItemCount(), 5);
    QCOMPARE(tree->topLevelItem(3)->text(0), QStringLiteral("Function's"));
    QCOMPARE(tree->topLevelItem(3)->text(1), QStringLiteral("200"));
    QCOMPARE(tree->topLevelItem(3)->child(1)->text(0), QStringLiteral("TEST_B"));
    QCOMPARE(m_page->designs_viewer->property_page->tabText(1), QStringLiteral("Events"));
    // 5 headings and 23 properties, 11 events, each list ending in a stretch.
    QCOMPARE(m_page->designs_viewer->property_list->count(), 5 + 23 + 1);
    QCOMPARE(m_page->designs_viewer->event_list->count(), 11 + 1);

    QCOMPARE(m_page->btn1->text(), QStringLiteral(" move me A "));
    QCOMPARE(m_page->btn3->pos(), QPoint(60, 60));
    // The control must be a child of the drop surface, since a control of another surface is
    // refused.
    QCOMPARE(m_page->btn2->parentWidget(), m_page->designs_viewer->content);
}

void DesignerTest::gridPoints_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("last");
    QTest::addColumn<int>("count");
    // Each axis runs from 0 in steps of 10 to the first multiple beyond the size. Width 25 gives
    // 0, 10, 20, 30 and height 15 gives 0, 10, 20, so 4 * 3 points ending at (30, 20).
    QTest::newRow("beyond a width between multiples") << QSize(25, 15) << QPoint(30, 20) << 4 * 3;
    // An exact multiple still gets one step more: width 20 runs on to 30 and height 10 to 20.
    QTest::newRow("the next multiple after an exact one") << QSize(20, 10) << QPoint(30, 20) << 4 * 3;
    QTest::newRow("an empty surface still has its corner row") << QSize(0, 0) << QPoint(10, 10) << 2 * 2;
}

void DesignerTest::gridPoints()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, last);
    QFETCH(int, count);
    const QVector<QPoint> points = myGridViewerOverlay::gridPoints(size);
    QCOMPARE(points.size(), count);
    QCOMPARE(points.first(), QPoint(0, 0));
    QCOMPARE(points.last(), last);
    // Together with the count and the two end points, this pins the spacing without fixing whether
    // rows or columns are listed first.
    for (const QPoint &p : points)
        QVERIFY(p.x() % 10 == 0 && p.y() % 10 == 0);
}

void DesignerTest::placesPageOnce()
{
    // Already in the main area: stays where it is, once.
    QCOMPARE(m_host->layout->indexOf(m_tabs), 0);
    QCOMPARE(m_host->layout->count(), 1);

    // Not yet there: the designer puts it in.
    auto *tabs = new QTabWidget;
    auto *designer = new QWidget;
    tabs->addTab(designer, QStringLiteral("Designer"));
    new ApplicationDesignPage(*m_host, designer, tabs);
    // Index 1 puts the new tabs after the ones from init(); the layout also gives them to the
    // host's window, which frees them in cleanup().
    QCOMPARE(m_host->layout->indexOf(tabs), 1);
}

// The moc file included below holds the meta-object code for the Q_OBJECT class declared in this
// source file; without it the test would not link.
KESTROM_QTEST_MAIN(DesignerTest)
#include "designer_test.moc"
