// The side bar: the 19 pages in their order and with their tabs, switching
// with the lime/gray/lightgray borders, the floating notes, and the step
// hint that paints only while its button can be seen.
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <app/workbenchpages.h>
#include <mainwindow/helpprojecttab.h>
#include <mainwindow/imagehelperoverlay.h>
#include <mainwindow/stepmark.h>
#include <mainwindow/myiconbutton.h>
#include <mainwindow/overlaywidget.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>
#include <widgets/myellipsebutton.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QEnterEvent>
#include <QLineEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QHBoxLayout>

// Sends mouse, enter and leave events to a real main window and reads the outcome back from its
// widgets: which page is visible, a button's state number, the border colour in its style sheet,
// the pixels an overlay paints. A test that needs the standard window builds its own
// WindowFixture, so each data row starts again on the help page and no switch carries over. Qt
// Test runs a slot once for each row that the slot of the same name ending in _data has added. The
// later tests pass page addresses through parsePageAddress into selectPage, and finally build a
// window from a two-row table to check what a page can do through its host.
class SideBarTest : public QObject
{
    Q_OBJECT

private slots:
    void pagesInTheirOrder();
    void pageTabs_data();
    void pageTabs();
    void startState();

    void switching_data();
    void switching();
    void c64ThenHelpLeavesOneLime();
    void onlyALeftPressOnThePictureSwitches_data();
    void onlyALeftPressOnThePictureSwitches();

    void hoverBorders_data();
    void hoverBorders();
    void noteFollowsThePointer_data();
    void noteFollowsThePointer();
    void noteShowsOnlyItsOwnStyle();
    void noteStaysOnTheScreen_data();
    void noteStaysOnTheScreen();

    void stepHintPlacement();
    void stepHintCoversNoControlAtTheDefaultSize();
    void stepMarkFontHasTheGlyph();
    void stepHintPaintsOnlyWhileButtonVisible_data();
    void stepHintPaintsOnlyWhileButtonVisible();

    void pageAddresses_data();
    void pageAddresses();
    void badAddressesAreNotRead_data();
    void badAddressesAreNotRead();
    void pageSeesTheWindowOnlyAsItsHost();
};

namespace {
// isVisible is true only if the window and the parents in between are shown too, so this works on
// a shown window. A count, unlike a bool, tells no page (0) from two pages at once (2).
int visiblePages(FileWatcherGUI *w)
{
    int n = 0;
    for (QTabWidget *p : w->pages())
        n += p->isVisible() ? 1 : 0;
    return n;
}

// Takes the word between "solid " and the next semicolon: "border: 3px solid lime;" gives "lime",
// since at + 6 skips the six characters of "solid ". Only the first "solid " counts, and a style
// sheet without one gives an empty string, which matches none of the expected colours.
QString borderOf(myIconButton *b)
{
    const QString css = b->pix_label->styleSheet();
    const int at = css.indexOf(QStringLiteral("solid "));
    return at < 0 ? QString() : css.mid(at + 6).section(QLatin1Char(';'), 0, 0);
}

void pressPicture(myIconButton *b, Qt::MouseButton button = Qt::LeftButton)
{
    // The picture is 79 by 79, so (40, 40) is about its middle, away from the border. The click
    // goes to the label and not to the button around it.
    QTest::mouseClick(b->pix_label, button, Qt::NoModifier, QPoint(40, 40));
}

// Pixels the overlay draws, counted on a transparent canvas.
int paintedPixels(QWidget *overlay)
{
    QImage image(overlay->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The empty flags replace the default ones, which would add the widget's background and its
    // children. What remains is what the overlay's own paint event draws.
    overlay->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int n = 0;
    // Looks at no more than the top left 260 by 120 pixels, where the hint's image begins at its
    // offset of (20, 0). Callers compare the result with 100, so a few stray pixels do not pass
    // for a hint.
    for (int y = 0; y < 120 && y < image.height(); ++y)
        for (int x = 0; x < 260 && x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return n;
}
} // namespace

void SideBarTest::pagesInTheirOrder()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // Side-bar order, but the help-authoring page last.
    QVector<QWidget *> expected;
    // Relies on the page values being consecutive mode numbers. The loop leaves out Help, which is
    // added after it because its place in the layout differs from its place in the side bar.
    for (int mode = page::DBase; mode <= page::Settings; ++mode)
        expected << w->pageForMode(mode);
    expected << w->pageForMode(page::Help);
    // The side bar, every page, the devices column.
    QCOMPARE(w->main_layout->count(), workbenchPages().size() + 2);
    auto *side = qobject_cast<QScrollArea *>(w->main_layout->itemAt(0)->widget());
    QVERIFY(side);
    QCOMPARE(side->width(), 130);
    for (int i = 0; i < expected.size(); ++i) {
        QVERIFY(expected.at(i));
        // Item 0 is the side bar, so page i of the expected list is item i + 1: dBASE is item 1,
        // and Help, the 19th in the list, is item 19, just before the devices column.
        QCOMPARE(w->main_layout->itemAt(i + 1)->widget(), expected.at(i));
    }
    QCOMPARE(w->sideButtons().size(), workbenchPages().size());
}

void SideBarTest::pageTabs_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QStringList>("tabs");
    // For pages with the usual project, editor and designer tabs. The prefix is passed separately
    // from the button's label because the two can differ: the button says "ISO C", its tabs "ISO-C
    // Project" and so on.
    const auto three = [](const QString &l) {
        return QStringList{l + " Project", l + " Editor", l + " Designer"};
    };
    QTest::newRow("help") << 0 << "Help"
                          << QStringList{"Help Project", "Pre-/Post Actions", "Quillery", "Content"};
    QTest::newRow("dbase") << 1 << "dBASE"
                           << QStringList{"dBASE Project", "dBASE Editor", "dBASE Designer", "dBASE SQL Builder",
                                          "dBASE Data Tables", "dBASE Reports"};
    QTest::newRow("pascal") << 2 << "Pascal" << three("Pascal");
    QTest::newRow("isoc") << 3 << "ISO C" << three("ISO-C");
    QTest::newRow("java") << 4 << "Java" << three("Java");
    QTest::newRow("python") << 5 << "Python" << three("Python");
    QTest::newRow("javascript") << 6 << "JavaScript" << three("JavaScript");
    QTest::newRow("lisp") << 7 << "LISP" << three("LISP");
    QTest::newRow("locales") << 8 << "Locales" << three("Locales");
    QTest::newRow("console") << 9 << "Console" << QStringList{"Console"};
    QTest::newRow("todo") << 10 << "Todo / Tasks" << QStringList{"Todo"};
    QTest::newRow("setup") << 11 << "Setup" << QStringList{"Setup Project", "Setup Editor"};
    QTest::newRow("ssl") << 12 << "SSL Certs" << QStringList{"SSL Cert Project", "SSL Cert Editor"};
    QTest::newRow("github") << 13 << "github.com" << QStringList{"GitHub Project", "GitHub Editor"};
    QTest::newRow("web server") << 14 << "Web Server" << QStringList{"Web Server Configuration"};
    QTest::newRow("mysql") << 15 << "MySQL" << QStringList{"MySQL Project", "MySQL Editor"};
    QTest::newRow("squid") << 16 << "Squid" << QStringList{"Squid Project", "Squid Editor"};
    QTest::newRow("c64") << 17 << "C-64"
                         << QStringList{"C-64 Project", "C-64 Editor", "C-64 Editor (Sceen)", "C-64 Designer"};
    QTest::newRow("settings") << 18 << "Settings" << QStringList{"Settings"};
}

void SideBarTest::pageTabs()
{
    QFETCH(int, mode);
    QFETCH(QString, label);
    QFETCH(QStringList, tabs);
    WindowFixture f;
    myIconButton *b = f.window->sideButtons().at(mode);
    // The position in sideButtons must equal the button's mode. Other tests here fetch a button
    // with at(mode) and depend on it.
    QCOMPARE(b->mode, mode);
    QCOMPARE(b->txt_label->text(), label);
    QCOMPARE(b->pix_label->size(), QSize(79, 79));
    QVERIFY(b->image_fg.endsWith(QStringLiteral("1.png")));
    QVERIFY(b->image_bg.endsWith(QStringLiteral("2.png")));
    QTabWidget *page = f.window->pageForMode(mode);
    QStringList found;
    for (int i = 0; i < page->count(); ++i)
        found << page->tabText(i);
    QCOMPARE(found, tabs);
}

void SideBarTest::startState()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    QCOMPARE(visiblePages(w), 1);
    QVERIFY(w->pageForMode(page::Help)->isVisible());
    // State 2 goes with the lime border of the chosen page and state 0 with light gray. Number and
    // border are checked separately because the border is read from the style sheet, which could
    // fall out of step with the state.
    for (myIconButton *b : w->sideButtons()) {
        QCOMPARE(b->state, b->mode == 0 ? 2 : 0);
        QCOMPARE(borderOf(b), b->mode == 0 ? QStringLiteral("lime") : QStringLiteral("lightgray"));
    }
}

void SideBarTest::switching_data()
{
    QTest::addColumn<int>("mode");
    // Takes in mode 0, the page already shown at the start, so its row covers a first press that
    // changes no page but must still leave one page visible and count one worker stop.
    for (int mode = 0; mode < workbenchPages().size(); ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

void SideBarTest::switching()
{
    QFETCH(int, mode);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    pressPicture(w->sideButtons().at(mode));
    QCOMPARE(visiblePages(w), 1);
    QVERIFY(w->pageForMode(mode)->isVisible());
    for (myIconButton *b : w->sideButtons()) {
        QCOMPARE(b->state, b->mode == mode ? 2 : 0);
        QCOMPARE(borderOf(b), b->mode == mode ? QStringLiteral("lime") : QStringLiteral("lightgray"));
    }
    // Every switch stops the C-64 worker, also a press on the page already shown.
    QCOMPARE(f.workerStops, 1);
    // The second press must not act as a toggle: the page stays visible and alone, while the stop
    // count goes from 1 to 2.
    pressPicture(w->sideButtons().at(mode));
    QCOMPARE(f.workerStops, 2);
    QVERIFY(w->pageForMode(mode)->isVisible());
    QCOMPARE(visiblePages(w), 1);
}

void SideBarTest::c64ThenHelpLeavesOneLime()
{
    WindowFixture f;
    pressPicture(f.window->sideButtons().at(17));
    pressPicture(f.window->sideButtons().at(0));
    // Collects the labels instead of counting, so a failure names the button that kept its lime
    // border.
    QStringList lime;
    for (myIconButton *b : f.window->sideButtons()) {
        if (borderOf(b) == QStringLiteral("lime"))
            lime << b->txt_label->text();
    }
    QCOMPARE(lime, QStringList{"Help"});
    QVERIFY(f.window->pageForMode(page::Help)->isVisible());
    QVERIFY(!f.window->pageForMode(page::C64)->isVisible());
}

void SideBarTest::onlyALeftPressOnThePictureSwitches_data()
{
    QTest::addColumn<bool>("onLabel");
    QTest::addColumn<int>("button");
    QTest::newRow("right press on the picture") << false << int(Qt::RightButton);
    QTest::newRow("left press on the label under it") << true << int(Qt::LeftButton);
}

// Uses Python, which is not the page shown at the start, so a wrong switch would be seen both in
// the pages and in the button's state.
void SideBarTest::onlyALeftPressOnThePictureSwitches()
{
    QFETCH(bool, onLabel);
    QFETCH(int, button);
    WindowFixture f;
    myIconButton *b = f.window->sideButtons().at(5);
    // The two labels have different pointer types, and the conditional operator needs a common
    // one, hence the cast to QWidget.
    QWidget *target = onLabel ? static_cast<QWidget *>(b->txt_label) : b->pix_label;
    QTest::mouseClick(target, Qt::MouseButton(button), Qt::NoModifier, QPoint(5, 5));
    QVERIFY(f.window->pageForMode(page::Help)->isVisible());
    QVERIFY(!f.window->pageForMode(page::Python)->isVisible());
    QCOMPARE(b->state, 0);
}

void SideBarTest::hoverBorders_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<QString>("outside");
    // No press is needed for either row: in a fresh window mode 3 is unselected and mode 0 is
    // selected.
    QTest::newRow("unselected: gray, then light gray") << 3 << "gray" << "lightgray";
    QTest::newRow("selected stays lime") << 0 << "lime" << "lime";
}

void SideBarTest::hoverBorders()
{
    QFETCH(int, mode);
    QFETCH(QString, inside);
    QFETCH(QString, outside);
    WindowFixture f;
    myIconButton *b = f.window->sideButtons().at(mode);
    QEvent enter(QEvent::Enter);
    // The event goes to the whole button, although the border read back belongs to the picture
    // inside it. sendEvent returns only after the handler has run, so the border can be read at
    // once.
    QApplication::sendEvent(b, &enter);
    QCOMPARE(borderOf(b), inside);
    QCOMPARE(b->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b, &leave);
    QCOMPARE(borderOf(b), outside);
    QCOMPARE(b->cursor().shape(), Qt::ArrowCursor);
}

void SideBarTest::noteFollowsThePointer_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("note");
    QTest::newRow("catalogue note") << 0 << "Help Authoring for/with:\no doxygen\no Quillery";
    QTest::newRow("fixed note") << 14 << "Configure Web Server";
    // In a C++ literal \f is the form feed character, so this text reads "C-64", one form feed,
    // then "rom int". The note must hold exactly these characters.
    QTest::newRow("note with a form feed") << 17 << "The most popular Commodore C-64\from int the 1980er";
}

void SideBarTest::noteFollowsThePointer()
{
    QFETCH(int, mode);
    QFETCH(QString, note);
    WindowFixture f;
    myIconLabel *picture = f.window->sideButtons().at(mode)->pix_label;
    OverlayWidget *overlay = picture->overlay;
    QVERIFY(!overlay->isVisible());
    QVERIFY(overlay->windowFlags() & Qt::ToolTip);
    QCOMPARE(overlay->label->text(), note);

    const QPoint pointer(300, 200);
    // The third point is the pointer's position on the screen, the first two are local and window
    // positions. The note is placed from the third: (300, 200) puts it at (350, 200), provided the
    // screen has room for it there.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(pointer));
    QApplication::sendEvent(picture, &enter);
    QVERIFY(overlay->isVisible());
    QCOMPARE(overlay->pos(), pointer + QPoint(50, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(picture, &leave);
    QVERIFY(!overlay->isVisible());
}

// The picture's style (image, light-gray frame) must not reach the note.
void SideBarTest::noteShowsOnlyItsOwnStyle()
{
    WindowFixture f;
    OverlayWidget *overlay = f.window->sideButtons().at(1)->pix_label->overlay;
    QLabel *label = overlay->label;
    // Without its text the note is all background: no picture, no other frame.
    label->clear();
    // The note has not been shown in this test, so its layout is run by hand to give the label its
    // size before an image of that size is made.
    overlay->layout()->activate();
    QImage image(label->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    label->render(&image, QPoint(), QRegion(), QWidget::RenderFlags(QWidget::DrawWindowBackground));
    const QColor own(0x10, 0x20, 0x40);
    int foreign = 0;
    // The canvas started transparent, so a pixel the label leaves unpainted counts as foreign just
    // like one from a picture or a frame.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            foreign += image.pixelColor(x, y) != own ? 1 : 0;
    // Guards the count below: on an empty image the loops would not run and foreign would be 0
    // without anything having been checked.
    QVERIFY(image.width() > 100 && image.height() >= 100);
    QCOMPARE(foreign, 0);
}

void SideBarTest::noteStaysOnTheScreen_data()
{
    QTest::addColumn<QPoint>("fromBottomRight"); // pointer offset from the screen's bottom-right
    QTest::newRow("near the bottom edge") << QPoint(-600, -5);
    QTest::newRow("near the right edge") << QPoint(-5, -400);
    QTest::newRow("in the corner") << QPoint(-2, -2);
}

void SideBarTest::noteStaysOnTheScreen()
{
    QFETCH(QPoint, fromBottomRight);
    WindowFixture f;
    myIconLabel *picture = f.window->sideButtons().at(18)->pix_label;
    OverlayWidget *overlay = picture->overlay;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a screen of 1920 by 1080 at (0, 0) bottomRight is (1919, 1079), so the corner row puts
    // the pointer at (1917, 1077). The usual 50 to the right would give 1967, past the edge, so
    // the note has to be moved back.
    const QPoint pointer = screen.bottomRight() + fromBottomRight;
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(pointer));
    QApplication::sendEvent(picture, &enter);
    QVERIFY(overlay->isVisible());
    // contains with a rectangle asks for the whole note to lie inside, not just its top left
    // corner. The message gives the note's position and size on failure.
    QVERIFY2(screen.contains(overlay->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(overlay->x()).arg(overlay->y())
                            .arg(overlay->width()).arg(overlay->height())));
}

void SideBarTest::stepHintPlacement()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // 70 right of the button and 50 below it, unless the hint would then
    // reach past the status bar: then it stands above the button.
    const auto expectAt = [&] {
        // Reads the hint and the button anew at each call, because a resize moves both.
        imageHelperOverlay *hint = w->helper_overlay;
        const QPoint button = w->findChild<QPushButton *>("tab0_fold_push2")->mapTo(w, QPoint(0, 0));
        // With the button at (300, 400) and an image 100 high, the image would start at (390, 450)
        // and end at row 549, as bottom() is the last row inside. It fits if the status bar starts
        // at 550 or lower. Otherwise the hint goes to y = 300 and its image ends at row 399, right
        // above the button.
        const QRect below(button + QPoint(70, 50) + hint->imageOffset(), hint->imageSize());
        const bool fitsBelow = below.bottom() < w->status_bar->y();
        const QPoint p = fitsBelow ? button + QPoint(70, 50)
                                   : QPoint(button.x() + 70, button.y() - hint->imageSize().height());
        QCOMPARE(hint->pos(), p);
        // The hint's object name carries its position, such as "X370:Y450", and must be renewed
        // with each move.
        QCOMPARE(hint->objectName(), QStringLiteral("X%1:Y%2").arg(p.x()).arg(p.y()));
        const QRect drawn(hint->pos() + hint->imageOffset(), hint->imageSize());
        QVERIFY(drawn.top() >= 0 && drawn.bottom() < w->status_bar->y());
    };
    // The button has been laid out by now, away from (0, 0).
    QVERIFY(w->findChild<QPushButton *>("tab0_fold_push2")->pos() != QPoint(0, 0));
    expectAt();
    QCOMPARE(w->helper_overlay->imageOffset(), QPoint(20, 0));
    // The hint lies over the window's controls, so mouse events have to pass through it to
    // whatever is beneath.
    QVERIFY(w->helper_overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    w->resize(1500, 950);
    // Resize and layout events must be delivered before the positions are read, or the check could
    // meet the old layout.
    QCoreApplication::processEvents();
    expectAt();
    // A low window moves the button up; the hint goes with it.
    w->resize(1200, 500);
    QCoreApplication::processEvents();
    expectAt();
}

void SideBarTest::stepHintCoversNoControlAtTheDefaultSize()
{
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    // The rest holds only for the start size: in a lower window the hint may stand above the
    // button, which stepHintPlacement allows and this test does not.
    QCOMPARE(w->geometry(), startGeometry);
    // Where it belongs: 70 right of the button and 50 below it.
    const QPoint button = w->findChild<QPushButton *>("tab0_fold_push2")->mapTo(w, QPoint(0, 0));
    imageHelperOverlay *hint = w->helper_overlay;
    QCOMPARE(hint->pos(), button + QPoint(70, 50));
    const QRect drawn(hint->pos() + hint->imageOffset(), hint->imageSize());
    QVERIFY(drawn.bottom() < w->status_bar->y());
    auto *tab = w->findChild<HelpProjectTab *>();
    QVERIFY(tab);
    int controls = 0;
    for (QWidget *c : tab->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractItemView *>(c) || qobject_cast<QLineEdit *>(c)
            || qobject_cast<QAbstractButton *>(c) || qobject_cast<QLabel *>(c);
        // Controls on inner pages not shown at the moment are skipped, since they may share the
        // hint's area without being seen together with it.
        if (!control || !c->isVisible())
            continue;
        ++controls;
        // Brings the control into window coordinates, the same as those of the drawn rectangle.
        // Only the image's area counts, not the whole overlay widget.
        const QRect area(c->mapTo(w, QPoint(0, 0)), c->size());
        QVERIFY2(!area.intersects(drawn), qPrintable(c->metaObject()->className() + QStringLiteral(" ")
                                                      + c->objectName()));
    }
    // Without this the loop would also pass if it had found no visible control to compare.
    QVERIFY(controls > 10);
}

void SideBarTest::stepMarkFontHasTheGlyph()
{
    // The circled digit one, in a font of its own that holds it: no empty box.
    const StepMark &mark = stepMark();
    QCOMPARE(mark.text, QString(QChar(0x2460)));
    QVERIFY2(fontHasGlyph(mark.font, 0x2460), qPrintable(mark.font.family()));
    QVERIFY(mark.font.bold());
    QCOMPARE(mark.font.pointSize(), 16);
    // The check itself tells a font without the glyph.
    QVERIFY(!fontHasGlyph(mark.font, 0x10FFFD));
}

void SideBarTest::stepHintPaintsOnlyWhileButtonVisible_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("helpTab");
    QTest::addColumn<bool>("painted");
    QTest::newRow("Help Project tab shown") << 0 << 0 << true;
    // The help page's current tab is the right one here, but the page itself is hidden. The hint
    // needs both the page and the tab.
    QTest::newRow("another page") << 1 << 0 << false;
    QTest::newRow("another tab of the help page") << 0 << 3 << false;
}

void SideBarTest::stepHintPaintsOnlyWhileButtonVisible()
{
    QFETCH(int, mode);
    QFETCH(int, helpTab);
    QFETCH(bool, painted);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    pressPicture(w->sideButtons().at(mode));
    w->pageForMode(page::Help)->setCurrentIndex(helpTab);
    // Checks the overlay's own answer and then its real painting, so the two cannot disagree
    // unnoticed.
    QCOMPARE(w->helper_overlay->isHintShown(), painted);
    QCOMPARE(paintedPixels(w->helper_overlay) > 100, painted);
    // And back: the Help Project tab of the help page brings the hint back.
    w->pageForMode(page::Help)->setCurrentIndex(0);
    // The tab was set while the help page may still be hidden, so the press is what shows the page
    // again in the row that left it.
    pressPicture(w->sideButtons().at(0));
    QVERIFY(paintedPixels(w->helper_overlay) > 100);
}

void SideBarTest::pageAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("innerTab"); // current tab of the page's inner tab widget, -1: none checked
    QTest::addColumn<QString>("missing");
    QTest::newRow("a mode alone") << "17" << 17 << 0 << -1 << "";
    QTest::newRow("a mode and its tab") << "1/4" << 1 << 4 << -1 << "";
    QTest::newRow("the help page's Quillery tab, Expert settings page 5") << "0/2/5" << 0 << 2 << 1 << "";
    QTest::newRow("the help page's Quillery tab, Wizard settings page 2") << "0/2/2" << 0 << 2 << 0 << "";
    // An address that leads too far is followed as far as it goes. "19" leaves the window on the
    // help page, "9/1" still opens page 9 on its first tab, and "0/2/23" still opens tab 2 with
    // its inner tab unchanged at 0.
    QTest::newRow("a mode past the side bar") << "19" << 0 << 0 << -1 << "no side-bar mode: 19";
    QTest::newRow("a tab past the page") << "9/1" << 9 << 0 << -1 << "no tab 1 on page 9";
    QTest::newRow("a sub-page past the settings pages") << "0/2/23" << 0 << 2 << 0 << "no sub-page 23 on tab 2 of page 0";
    QTest::newRow("a sub-page past the inner tabs") << "0/3/2" << 0 << 3 << 0 << "no sub-page 2 on tab 3 of page 0";
    QTest::newRow("a sub-page of a tab without inner tabs") << "1/1/0" << 1 << 1 << -1
                                                            << "no sub-page 0 on tab 1 of page 1";
}

void SideBarTest::pageAddresses()
{
    QFETCH(QString, address);
    QFETCH(int, mode);
    QFETCH(int, tab);
    QFETCH(int, innerTab);
    QFETCH(QString, missing);
    WindowFixture f;
    FileWatcherGUI *w = f.window.get();
    bool ok = false;
    const PageAddress place = parsePageAddress(address, &ok);
    // Parsing judges only the form of an address, so "19" is read without complaint. Whether the
    // place exists is for selectPage to say, which returns an empty string on success and
    // otherwise the message for the missing part.
    QVERIFY(ok);
    QCOMPARE(w->selectPage(place), missing);
    QVERIFY(w->pageForMode(mode)->isVisible());
    QCOMPARE(visiblePages(w), 1);
    QCOMPARE(borderOf(w->sideButtons().at(mode)), QStringLiteral("lime"));
    QCOMPARE(w->pageForMode(mode)->currentIndex(), tab);
    if (innerTab >= 0) {
        // The search starts at the addressed tab's widget, so it finds the tab widget nested in
        // that tab and not the page's own.
        auto *inner = w->pageForMode(mode)->widget(tab)->findChild<QTabWidget *>();
        QVERIFY(inner);
        QCOMPARE(inner->currentIndex(), innerTab);
    }
}

void SideBarTest::badAddressesAreNotRead_data()
{
    QTest::addColumn<QString>("address");
    QTest::newRow("empty") << "";
    QTest::newRow("a word") << "help";
    QTest::newRow("negative") << "-1";
    QTest::newRow("four parts") << "0/2/5/1";
    QTest::newRow("an empty part") << "0//5";
}

void SideBarTest::badAddressesAreNotRead()
{
    QFETCH(QString, address);
    // Starts as true so that the parser has to clear it. pageAddresses starts from false for the
    // same reason.
    bool ok = true;
    parsePageAddress(address, &ok);
    QVERIFY(!ok);
}

void SideBarTest::pageSeesTheWindowOnlyAsItsHost()
{
    // A page of a one-row table fills itself through its host: it asks for
    // another page and stops the C-64 worker without knowing the window.
    int stops = 0;
    PageTable table(2);
    // This row has no build function: a page must also come up with nothing but its tabs.
    table[0].mode = 0;
    table[0].tabKeys = QStringList{"First"};
    table[1].mode = 1;
    table[1].tabKeys = QStringList{"Second", "Third"};
    table[1].build = [&](ApplicationTabWidget &page, PageHost &host) {
        // The page hands its stopper to the host, and the window calls it on a switch. The lambda
        // refers to stops, which is declared before the window and so outlives it.
        host.setC64WorkerStopper([&] { ++stops; });
        page.getTab(1)->setObjectName("built by its row");
        // Right after the side bar: the first row's page comes last.
        QCOMPARE(host.mainLayout()->indexOf(&page), 1);
    };
    // This test makes its window without WindowFixture, so it installs the catalogue itself,
    // before the window is constructed.
    installWindowCatalogue();
    FileWatcherGUI w(table);
    QCOMPARE(w.sideButtons().size(), 2);
    QCOMPARE(w.pages().size(), 2);
    QCOMPARE(w.pageForMode(1)->count(), 2);
    QVERIFY(w.pageForMode(1)->findChild<QWidget *>("built by its row"));
    w.showPage(1);
    // One call to showPage gives exactly one stop, so building the window must not have counted
    // any.
    QCOMPARE(stops, 1);
    // isHidden reads the page's own flag. isVisible would also be false merely because the window
    // is not shown, and this test never shows it.
    QVERIFY(w.pageForMode(0)->isHidden());
}

KESTROM_QTEST_MAIN(SideBarTest)
#include "sidebar_test.moc"
