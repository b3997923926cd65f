// The shared small widgets: their looks from the catalogue templates, the
// link handling of the text edit, the project-file button and the two
// helper widgets (tab page, lazily built place).
#include <support/widgettestsupport.h>

#include <startup/genv.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/customscrollview_help.h>
#include <widgets/lazywidget.h>
#include <widgets/myellipsebutton.h>
#include <widgets/mylineedit.h>
#include <widgets/mypushbutton.h>
#include <widgets/mytextedit.h>
#include <widgets/styletemplate.h>
#include <widgets/systemopen.h>

#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>

// QtTest runs init and cleanup around every data row, so the opener, the recorded targets, the
// scripted answers and the image directory do not leak from one row into the next. The catalogue
// and m_dir last for the whole run, so files made by one test stay there for later ones.
class WidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillStyleTemplate_data();
    void fillStyleTemplate();

    void lineEditName_data();
    void lineEditName();

    void pushButtonPictures_data();
    void pushButtonPictures();

    void textEditLinks_data();
    void textEditLinks();

    void ellipseButton_data();
    void ellipseButton();
    void ellipseButtonRunsBeforePageHandlers();

    void helpViewIsFixedHeight();
    void tabWidgetPages_data();
    void tabWidgetPages();
    void lazyWidgetBuildsOnceOnFirstShow();
    void lazyWidgetBuiltApartLooksAsIfBuiltWithTheWindow();
    void lazyWidgetContentTakesThePlacesTurnInTheTabOrder_data();
    void lazyWidgetContentTakesThePlacesTurnInTheTabOrder();

private:
    // Filled by the opener that init installs, in the order the targets arrive.
    QStringList m_opened;
    QTemporaryDir m_dir;
    QString m_savedImageDir;
};

void WidgetsTest::initTestCase()
{
    // Each style key gets a different sheet, so a widget that looks up the wrong key fails its
    // comparison. Only push_css carries placeholders, which the button has to fill with its two
    // pictures.
    installTestCatalogue({{"edit_css", "QLineEdit { border: 1px solid #123456; }"},
                          {"text_css", "QTextEdit { color: #654321; }"},
                          {"push_css", "QLabel { image: url(\"{fg}\"); } QLabel:hover { image: url(\"{bg}\"); }"},
                          {"tabs_css", "QTabBar::tab { color: navy; }"},
                          {"Open Project File", "Open Project File"}});
    m_savedImageDir = genv.v__app__img__int__;
}

void WidgetsTest::init()
{
    m_opened.clear();
    // Reports success without starting a program, so a clicked link is only recorded.
    setSystemOpener([this](const QString &target) {
        m_opened << target;
        return true;
    });
    scriptAnswers({});
}

void WidgetsTest::cleanup()
{
    // The recorder captures this, so it is replaced before the test object can go away.
    setSystemOpener({});
    genv.v__app__img__int__ = m_savedImageDir;
    scriptAnswers({});
}

void WidgetsTest::fillStyleTemplate_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every occurrence is replaced")
        << "a:{fg}; b:{fg}; c:{bc}" << "a:F; b:F; c:lime";
    // The key 2i is not among the values passed in, so its braces survive while {bg} in the same
    // string still becomes B.
    QTest::newRow("unknown placeholders stay") << "x:{2i}; y:{bg}" << "x:{2i}; y:B";
    QTest::newRow("no placeholder") << "QLabel { color: red; }" << "QLabel { color: red; }";
}

void WidgetsTest::fillStyleTemplate()
{
    QFETCH(QString, css);
    QFETCH(QString, expected);
    // The leading :: reaches the free function; without it the name would resolve to this test
    // slot, which hides it.
    QCOMPARE(::fillStyleTemplate(css, {{"fg", "F"}, {"bg", "B"}, {"bc", "lime"}}), expected);
}

void WidgetsTest::lineEditName_data()
{
    QTest::addColumn<QString>("name");
    // QString's == treats null and empty as equal, so this row passes whether the widget leaves
    // its name unset or sets an empty one.
    QTest::newRow("no name keeps the toolkit's empty name") << QString();
    QTest::newRow("a given name is set") << QStringLiteral("tab0_fold_edit2");
}

void WidgetsTest::lineEditName()
{
    QFETCH(QString, name);
    myLineEdit edit(QStringLiteral("some text"), name);
    QCOMPARE(edit.objectName(), name);
    QCOMPARE(edit.text(), QStringLiteral("some text"));
    QCOMPARE(edit.minimumHeight(), 26);
    QCOMPARE(edit.maximumWidth(), 250);
    QCOMPARE(edit.styleSheet(), QStringLiteral("QLineEdit { border: 1px solid #123456; }"));
}

// The mode selects the base name of a picture pair: mode 2 gives open1.png for the normal look and
// open2.png for hover.
void WidgetsTest::pushButtonPictures_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("base");
    QTest::newRow("create") << 1 << "create";
    QTest::newRow("open") << 2 << "open";
    QTest::newRow("repro") << 3 << "repro";
    QTest::newRow("build") << 4 << "build";
}

void WidgetsTest::pushButtonPictures()
{
    QFETCH(int, mode);
    QFETCH(QString, base);
    // A Windows-style image directory: the style must carry forward slashes.
    genv.v__app__img__int__ = QStringLiteral("C:\\kestrom\\_internal\\img");
    MyPushButton button(QStringLiteral("Caption"), mode);
    const QString dir = QStringLiteral("C:/kestrom/_internal/img/");
    const QString fg = dir + base + QStringLiteral("1.png"), bg = dir + base + QStringLiteral("2.png");
    // The two-argument arg() fills both places in one pass, so a percent sign inside the first
    // path could not be taken for a placeholder.
    QCOMPARE(button.styleSheet(),
             QStringLiteral("QLabel { image: url(\"%1\"); } QLabel:hover { image: url(\"%2\"); }").arg(fg, bg));
    // The caption is passed in but must not show up as text beside the picture.
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.minimumWidth(), 110);
    QCOMPARE(button.maximumWidth(), 110);
    QCOMPARE(button.minimumHeight(), 34);
}

void WidgetsTest::textEditLinks_data()
{
    QTest::addColumn<bool>("onLink");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("release on a link opens it") << true << QStringList{"https://www.doxygen.nl/"};
    QTest::newRow("plain text opens nothing") << false << QStringList{};
}

void WidgetsTest::textEditLinks()
{
    QFETCH(bool, onLink);
    QFETCH(QStringList, opened);
    myTextEdit edit(QStringLiteral("<p>Plain words here, then <a href=\"https://www.doxygen.nl/\">the manual</a></p>"));
    edit.resize(500, 120);
    edit.show();
    // The point below comes from the text layout, so the window has to be up at its final size
    // before it is computed.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QCOMPARE(edit.styleSheet(), QStringLiteral("QTextEdit { color: #654321; }"));

    const QString plain = edit.toPlainText();
    QTextCursor cursor(edit.document());
    // Two characters past the start lies inside the word, so the centre of the cursor rectangle
    // falls on the word and not on its edge. The rectangle is in viewport coordinates, which both
    // anchorAt and the simulated mouse events expect.
    cursor.setPosition(plain.indexOf(onLink ? QStringLiteral("manual") : QStringLiteral("words")) + 2);
    const QPoint at = edit.cursorRect(cursor).center();
    // Checks the chosen point itself first; a point that missed the link would make the later
    // expectations meaningless.
    QCOMPARE(edit.anchorAt(at).isEmpty(), !onLink);

    QTest::mousePress(edit.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The override cursor belongs to the whole application, so the press may set it only on a link
    // and the release has to take it off again, or it would stay for later tests.
    QCOMPARE(QApplication::overrideCursor() != nullptr, onLink);
    if (onLink)
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    QTest::mouseRelease(edit.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(m_opened, opened);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(edit.anchor.isEmpty());
}

// The paths are markers because the temporary directory is known only at run time; ellipseButton
// expands them. "unchanged" is the value that test stores in doxygen_project_file before the
// click, so it means the project file was not touched.
void WidgetsTest::ellipseButton_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("answer"); // "<file>" stands for an existing file
    QTest::addColumn<QString>("field");  // expected field text afterwards
    QTest::addColumn<QString>("project"); // expected doxygen_project_file
    QTest::addColumn<QString>("box");     // text of the information box, if any

    QTest::newRow("mode 2 puts the path into the field and the project file")
        << 2 << "<file>" << "<file>" << "<file>" << QString();
    // The picked file ends up in neither place: the field keeps old.pro, and that text becomes the
    // project file.
    QTest::newRow("mode 1 leaves the field but copies it")
        << 1 << "<file>" << "old.pro" << "old.pro" << QString();
    // The single empty answer reaches the seam as a lone separator, which stands for a cancelled
    // dialog and not for default answers.
    QTest::newRow("cancel: no source file given")
        << 2 << "" << "old.pro" << "unchanged" << "no source file given.\n";
    QTest::newRow("a missing file is refused")
        << 2 << "/no/such/dir/x.pro" << "old.pro" << "unchanged"
        << "You selected a file, that can not be open.\nno file will be open.";
    // The path exists, so a check for existence alone would let it through.
    QTest::newRow("a directory is refused")
        << 2 << "<dir>" << "old.pro" << "unchanged"
        << "You selected a file, that can not be open.\nno file will be open.";
}

void WidgetsTest::ellipseButton()
{
    QFETCH(int, mode);
    QFETCH(QString, answer);
    QFETCH(QString, field);
    QFETCH(QString, project);
    QFETCH(QString, box);
    const QString file = m_dir.path() + QStringLiteral("/help.pro");
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(file).open(QIODevice::WriteOnly);
    // Takes its argument by value because replace() edits in place; strings without a marker, such
    // as old.pro, come back as they were.
    const auto expand = [&](QString s) {
        return s.replace(QStringLiteral("<file>"), file).replace(QStringLiteral("<dir>"), m_dir.path());
    };

    QWidget page;
    auto *name = new QLineEdit(QStringLiteral("old.pro"), &page);
    name->setObjectName(QStringLiteral("tab0_fold_edit2"));
    // The button is handed the page and not the field, so it has to find the field among the
    // page's children. It is declared after the page and therefore destroyed first, which takes it
    // off the page's child list before the page deletes what is left there.
    MyEllipseButton button(&page, QFont(QStringLiteral("Arial"), 10), mode, &page);
    QCOMPARE(button.text(), QStringLiteral("..."));
    QCOMPARE(button.maximumWidth(), 36);
    QCOMPARE(button.minimumHeight(), 36);

    doxygen_project_file = QStringLiteral("unchanged");
    scriptAnswers({expand(answer)});
    StreamCapture err(StreamCapture::Stderr);
    // click() runs the connected handlers before it returns, so the field, the project file and
    // the printed text can be checked straight away.
    button.click();
    const QString printed = err.text();

    QCOMPARE(name->text(), expand(field));
    QCOMPARE(doxygen_project_file, expand(project));
    QVERIFY(printed.startsWith(QStringLiteral("[Open Project File]\n")));
    // Without an expected box even its heading must be absent; with one, the text has to follow
    // the heading directly. The whole output is shown on failure.
    if (box.isEmpty())
        QVERIFY(!printed.contains(QStringLiteral("[Information]")));
    else
        QVERIFY2(printed.contains(QStringLiteral("[Information]\n") + box), qPrintable(printed));
}

// Slots of one signal run in the order they were connected. The page connects after the button is
// constructed, so its handler must already find the new project file. The file name differs from
// the one in ellipseButton, so a value left over from there cannot satisfy the comparison.
void WidgetsTest::ellipseButtonRunsBeforePageHandlers()
{
    const QString file = m_dir.path() + QStringLiteral("/order.pro");
    QFile(file).open(QIODevice::WriteOnly);
    QWidget page;
    auto *name = new QLineEdit(&page);
    name->setObjectName(QStringLiteral("tab0_fold_edit2"));
    MyEllipseButton button(&page, QFont(), 2, &page);
    QString seenByPage;
    connect(&button, &QPushButton::clicked, [&] { seenByPage = doxygen_project_file; });
    scriptAnswers({file});
    StreamCapture err(StreamCapture::Stderr);
    button.click();
    QCOMPARE(seenByPage, file);
}

void WidgetsTest::helpViewIsFixedHeight()
{
    customScrollView_help view;
    // Equal minimum and maximum leave a layout no room to stretch or squeeze the view.
    QCOMPARE(view.minimumHeight(), 100);
    QCOMPARE(view.maximumHeight(), 100);
    QCOMPARE(view.font().family(), genv.v__app__font);
    QCOMPARE(view.font().pointSize(), 11);
}

void WidgetsTest::tabWidgetPages_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("three tabs") << QStringList{"Pascal Project", "Pascal Editor", "Pascal Designer"};
    QTest::newRow("no tabs") << QStringList{};
}

void WidgetsTest::tabWidgetPages()
{
    QFETCH(QStringList, labels);
    QWidget host;
    auto *tabs = new ApplicationTabWidget(labels, &host);
    host.show();
    // Showing a parent also shows its children unless they were hidden explicitly, so this holds
    // only if the tab widget hides itself. The host must be shown first, since under a hidden host
    // the check would pass for any child.
    QVERIFY(!tabs->isVisible());
    QCOMPARE(tabs->count(), labels.size());
    QCOMPARE(tabs->styleSheet(), QStringLiteral("QTabBar::tab { color: navy; }"));
    for (int i = 0; i < labels.size(); ++i) {
        QCOMPARE(tabs->tabText(i), labels.at(i));
        QCOMPARE(tabs->getTab(i), tabs->widget(i));
    }
    // The index equal to the count is the first one past the end: getTab(3) for three labels,
    // getTab(0) for none. Both ends must give null.
    QVERIFY(tabs->getTab(labels.size()) == nullptr);
    QVERIFY(tabs->getTab(-1) == nullptr);
}

void WidgetsTest::lazyWidgetBuildsOnceOnFirstShow()
{
    int calls = 0;
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *lazy = new LazyWidget([&](QWidget *parent) {
        ++calls;
        return new QLineEdit(QStringLiteral("heavy"), parent);
    });
    // The explicit hide keeps host.show() from showing the place too, which would build the
    // content before the count is checked.
    lazy->hide();
    layout->addWidget(lazy);
    host.show();
    QCOMPARE(calls, 0);
    QVERIFY(!lazy->isBuilt());

    // Attached before the first show, because a spy misses signals sent earlier.
    QSignalSpy built(lazy, &LazyWidget::built);
    lazy->show();
    QCOMPARE(calls, 1);
    QCOMPARE(built.count(), 1);
    QVERIFY(qobject_cast<QLineEdit *>(lazy->content()));
    QCOMPARE(lazy->content()->parentWidget(), lazy);
    // A second hide and show must keep the content and not call the factory again.
    lazy->hide();
    lazy->show();
    QCOMPARE(calls, 1);
}

void WidgetsTest::lazyWidgetContentTakesThePlacesTurnInTheTabOrder_data()
{
    QTest::addColumn<bool>("apart");
    QTest::newRow("in place") << false;
    QTest::newRow("apart") << true;
}

// Controls before and after the place, and two inside what it builds: Tab
// goes through them in the order they stand.
void WidgetsTest::lazyWidgetContentTakesThePlacesTurnInTheTabOrder()
{
    QFETCH(bool, apart);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(QStringLiteral("before"));
    layout->addWidget(before);
    auto *lazy = new LazyWidget(
        [](QWidget *parent) {
            auto *box = new QWidget(parent);
            auto *inner = new QVBoxLayout(box);
            // The edits are created without a parent; the layout hands them to box, which
            // therefore owns them.
            inner->addWidget(new QLineEdit(QStringLiteral("inside 1")));
            inner->addWidget(new QLineEdit(QStringLiteral("inside 2")));
            return box;
        },
        nullptr, apart ? LazyWidget::Placement::Apart : LazyWidget::Placement::InPlace);
    lazy->hide();
    layout->addWidget(lazy);
    layout->addWidget(new QLineEdit(QStringLiteral("after")));
    window.show();
    // By now "after" is already in the focus chain, and Qt appends new widgets at its end. Without
    // reordering by the place, Tab would go before, after, inside 1, inside 2.
    lazy->show();
    QVERIFY(lazy->isBuilt());

    QStringList order;
    QWidget *w = before;
    // The focus chain is a ring that also holds the window, the place and the box. The cast keeps
    // only the line edits, and the walk ends on returning to its start.
    do {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            order << edit->text();
        w = w->nextInFocusChain();
    } while (w != before);
    QCOMPARE(order, (QStringList{"before", "inside 1", "inside 2", "after"}));
}

// The window sets its own style sheet after its contents exist; a widget
// built later in place misses what that order gives (here the scroll bar's
// own sheet), one built apart and moved in does not.
void WidgetsTest::lazyWidgetBuiltApartLooksAsIfBuiltWithTheWindow()
{
    QWidget window;
    window.resize(300, 200);
    auto *layout = new QVBoxLayout(&window);
    // Starts out non-null, so the null check further down proves that the factory ran and was
    // given no parent.
    QWidget *factoryParent = &window;
    auto *lazy = new LazyWidget(
        [&](QWidget *parent) {
            factoryParent = parent;
            auto *view = new QTreeView(parent);
            // The tree has no model and nothing to scroll, so the bar would otherwise stay hidden
            // and could not be grabbed.
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            view->setStyleSheet(QStringLiteral("QScrollBar:horizontal { background: #00ff00; height: 14px; }\n"
                                               "QScrollBar::handle:horizontal { background: #00ff00; }"));
            return view;
        },
        nullptr, LazyWidget::Placement::Apart);
    lazy->hide();
    layout->addWidget(lazy);
    // Must come after the place is in the layout and before it is shown: this is the order in
    // which the content is built later than the window's sheet.
    window.setStyleSheet(QStringLiteral("padding:0px;margin:0px;"));
    window.show();
    lazy->show();
    QVERIFY(lazy->isBuilt());
    QVERIFY(factoryParent == nullptr);
    QCOMPARE(lazy->content()->parentWidget(), lazy);
    auto *view = qobject_cast<QTreeView *>(lazy->content());
    QVERIFY(view);
    QWidget *bar = view->horizontalScrollBar();
    // Waits through the event loop, since the view may lay out its scroll bars only after show()
    // has returned.
    QTRY_VERIFY(bar->isVisible());
    const QImage shot = bar->grab().toImage();
    // Background and handle share one green, so the sampled pixel does not depend on where the
    // handle sits.
    QCOMPARE(shot.pixelColor(shot.width() / 2, 1), QColor(0, 255, 0));
}

// The arguments are passed on to QtTest, so a single test or data row can be named on the command
// line.
KESTROM_QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
