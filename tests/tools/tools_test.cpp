/*
 * Tests the tool pages by clicking, showing and switching real widgets and then reading what is
 * visible from outside: captured standard output, child widgets, geometry and worker counts. Pages
 * made by a handler function are put into a FakeHost window before it is shown, so that a test can
 * compare them before and after the first show. The worker tests run real threads and wait for
 * them with time limits. Several tests change process-wide state (genv, the system opener, an
 * environment variable) and put it back at their end, because the tests share one process.
 */
#include "../projects/fakehost.h"

#include <editors/applicationeditorspage.h>
#include <startup/genv.h>
#include <tools/c64bildschirm.h>
#include <tools/c64page.h>
#include <tools/c64workerthread.h>
#include <tools/certsslpage.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/colorcomboboxdelegate.h>
#include <tools/settingspage.h>
#include <tools/toolpages.h>
#include <tools/webserverpage.h>
#include <widgets/systemopen.h>
#include <support/widgettestsupport.h>

#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using PageBuilder = void (*)(ApplicationTabWidget &, PageHost &);

// The tool pages with an editor tab (always their second tab), by page key.
QMap<QByteArray, PageBuilder> toolEditorPages()
{
    // The keys do double duty: they name the test rows, and the editors page inside the tab must
    // carry the same text as its object name.
    return {{"setup", handleSetup}, {"github", handleGitHub}, {"mysql", handleMySQL},
            {"squid", handleSquid}, {"c64", handleCommodoreC64}};
}

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The class is declared in a source file, so its moc output has to be included at
// the end.
class ToolsTest : public QObject
{
    Q_OBJECT
private:
    // Returns the button with this text at position `which`, counted from 0, or null when there
    // are fewer matches.
    template <typename Page>
    static QPushButton *buttonOf(Page &page, const QString &text, int which)
    {
        int seen = 0;
        for (QPushButton *b : page.template findChildren<QPushButton *>()) {
            // `seen` grows only on a text match, since && stops before it otherwise. With which =
            // 1 the first match compares 0 and moves on, the second compares 1 and is returned.
            if (b->text() == text && seen++ == which)
                return b;
        }
        return nullptr;
    }

private slots:
    void traceButtons_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("which");
        // The text the click must print, without its line end.
        QTest::addColumn<QString>("line");
        QTest::newRow("cert_new") << "ssl" << "Create Cert" << 0 << "cert new";
        QTest::newRow("cert_add") << "ssl" << "Append Cert" << 0 << "cert add";
        QTest::newRow("cert_del") << "ssl" << "Delete Cert" << 0 << "cert del";
        QTest::newRow("saveca") << "ssl" << "Save CA Data" << 0 << "saveca ca";
        QTest::newRow("create_ca") << "ssl" << "Create CA" << 0 << "create ca";
        QTest::newRow("delete_ca") << "ssl" << "Delete CA" << 0 << "delete ca";
        QTest::newRow("clear_all_ca") << "ssl" << "Clear All" << 0 << "clear all ca";
        // In the "web" rows `which` is the index of the tab; in the "ssl" rows it is the position
        // among buttons of equal text.
        QTest::newRow("start_iis") << "web" << "Start Server" << 0 << "start iis";
        QTest::newRow("start_apache") << "web" << "Start Server" << 1 << "start apache";
        QTest::newRow("start_tomcat") << "web" << "Start Server" << 2 << "start tomcat";
        QTest::newRow("stop_iis") << "web" << "Stop Server" << 0 << "stop iis";
        QTest::newRow("stop_apache") << "web" << "Stop Server" << 1 << "stop apache";
        QTest::newRow("stop_tomcat") << "web" << "Stop Server" << 2 << "stop tomcat";
        QTest::newRow("send_iis") << "web" << "Send Repair Message" << 0 << "send to iis clients";
        QTest::newRow("send_apache") << "web" << "Send Repair Message" << 1 << "send to apache clients";
        QTest::newRow("send_tomcat") << "web" << "Send Repair Message" << 2 << "send to tomcat clients";
    }
    void traceButtons()
    {
        QFETCH(QString, page);
        QFETCH(QString, button);
        QFETCH(int, which);
        QFETCH(QString, line);
        // Both pages are built for each row, before the capture starts, so that nothing they print
        // while being built gets into the compared text.
        CertSslPage ssl;
        WebServerPage web;
        // The web server's buttons are told apart by their tab (IIS, Apache 2, Tomcat).
        QPushButton *b = page == "ssl" ? buttonOf(ssl, button, which)
                                       : buttonOf(*web.findChild<QTabWidget *>()->widget(which), button, 0);
        // QVERIFY leaves the test on failure, so a missing button is reported here and not
        // clicked.
        QVERIFY(b);
        StreamCapture out(StreamCapture::Stdout);
        b->click();
        // Compares the whole output, so a second line or a click that triggers two handlers fails
        // too.
        QCOMPARE(out.text(), line + "\n");
    }

    void editorTabsHostTheEditorsPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("tabs");
        const QMap<QByteArray, PageBuilder> pages = toolEditorPages();
        // The handler is recognised by its function address: the C-64 page is given four tabs, the
        // others two.
        for (auto it = pages.cbegin(); it != pages.cend(); ++it)
            QTest::newRow(it.key()) << QString::fromLatin1(it.key()) << (it.value() == &handleCommodoreC64 ? 4 : 2);
    }
    void editorTabsHostTheEditorsPage()
    {
        QFETCH(QString, key);
        QFETCH(int, tabs);
        FakeHost host;
        QStringList labels;
        // The handlers get tabs named "0", "1" and so on; the test finds its tab by index, not by
        // label.
        for (int i = 0; i < tabs; ++i)
            labels << QString::number(i);
        // The host's window is the parent and deletes the page, so the test holds a plain pointer.
        auto *page = new ApplicationTabWidget(labels, &host.window);
        host.layout->addWidget(page);
        toolEditorPages().value(key.toLatin1())(*page, host);
        QWidget *editorTab = page->getTab(1);
        // Built when the tab first shows, not with the page.
        QVERIFY(!editorTab->findChild<ApplicationEditorsPage *>());
        // A child is not visible before its window is, so the checks above still see the page in
        // its unshown state.
        host.window.show();
        page->show();
        // Tab 0 was current until now; this switch is the first show of the editor tab.
        page->setCurrentIndex(1);
        auto *editors = editorTab->findChild<ApplicationEditorsPage *>();
        QVERIFY(editors);
        QCOMPARE(editors->objectName(), key);
        // findChildren() also finds hidden widgets, so a count of 1 means that leaving the tab
        // neither removed the editors page nor made another.
        page->setCurrentIndex(0);
        QCOMPARE(editorTab->findChildren<ApplicationEditorsPage *>().size(), 1);
    }

    void heavyPagesAreBuiltWhenFirstShown_data()
    {
        QTest::addColumn<QString>("key");
        // A class name instead of a type: inherits() asks the meta-object, so the test needs no
        // header for DOSConsoleWindow.
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("console") << "console" << QByteArray("DOSConsoleWindow");
        QTest::newRow("certssl") << "certssl" << QByteArray("CertSslPage");
        QTest::newRow("apache") << "apache" << QByteArray("WebServerPage");
    }
    void heavyPagesAreBuiltWhenFirstShown()
    {
        QFETCH(QString, key);
        QFETCH(QByteArray, content);
        const QMap<QString, PageBuilder> builders = {
            {"console", handleConsole}, {"certssl", handleCertSSL}, {"apache", handleApache}};
        FakeHost host;
        auto *page = new ApplicationTabWidget({"0", "1"}, &host.window);
        host.layout->addWidget(page);
        builders.value(key)(*page, host);
        // Searches anew on each call, so the same check serves before and after the show.
        const auto built = [&] {
            for (QWidget *w : page->getTab(0)->findChildren<QWidget *>()) {
                if (w->inherits(content.constData()))
                    return true;
            }
            return false;
        };
        QVERIFY(!built());
        host.window.show();
        page->show();
        // Tab 0 is current from the start, so showing the window is enough to have its content
        // built.
        QVERIFY(built());
    }

    void caPasswordIsHiddenAndEmptyByDefault()
    {
        // Without a configuration the field must be empty; resetting it first removes what another
        // test may have left.
        genv.v__app__config.reset();
        CertSslPage page;
        QCOMPARE(page.passwordField()->echoMode(), QLineEdit::Password);
        QVERIFY(page.passwordField()->text().isEmpty());
        genv.v__app__config = IniDocument::parse("[certssl]\nca_password = s3cret\n");
        // Starts before the second page is built, so the capture covers its constructor as well as
        // the clicks below.
        StreamCapture out(StreamCapture::Stdout);
        CertSslPage configured;
        QCOMPARE(configured.passwordField()->text(), QStringLiteral("s3cret"));
        // Presses each button of the page, because any of them might print the field; the password
        // must not reach standard output.
        for (QPushButton *b : configured.findChildren<QPushButton *>())
            b->click();
        QVERIFY(!out.text().contains("s3cret"));
        genv.v__app__config.reset();
    }

    void certificateColumnsShowWholeTexts()
    {
        CertSslPage page;
        page.resize(1000, 700);
        page.show();
        // The sizes are read after the window is exposed, when the layout and the header have
        // their final widths.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QTreeWidget *tree = page.certificates();
        QHeaderView *header = tree->header();
        for (int column = 0; column < tree->columnCount(); ++column) {
            const QString title = tree->headerItem()->text(column);
            // The 8 pixels are room around the title: one that is 60 wide needs a section of at
            // least 68.
            QVERIFY2(header->sectionSize(column) >= header->fontMetrics().horizontalAdvance(title) + 8,
                     qPrintable(title));
        }
        const QAbstractItemModel *model = tree->model();
        const QModelIndex root = model->index(0, 0);
        // Checks the first top-level row and its first child. A row that does not exist, or a
        // child under a collapsed parent, has an empty rectangle, so its width 0 fails against a
        // text width plus 6.
        for (const QModelIndex &row : {root, model->index(0, 0, root)}) {
            for (int column = 0; column < tree->columnCount(); ++column) {
                const QModelIndex cell = row.siblingAtColumn(column);
                const QString text = cell.data().toString();
                // In the tree column visualRect() leaves out the indentation, so a child has less
                // room there than its parent.
                QVERIFY2(tree->visualRect(cell).width() >= tree->fontMetrics().horizontalAdvance(text) + 6,
                         qPrintable(text));
            }
        }
        // Every column lies inside the tree at this size.
        QVERIFY(header->length() <= tree->viewport()->width());
    }

    void dotColours_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("256_blue") << "256" << QColor(Qt::blue);
        QTest::newRow("512_red") << "512" << QColor(Qt::red);
        // The named colour: "lime" is the bright one.
        QTest::newRow("1024_green") << "1024" << QColor("green");
        // Qt::green equals this bright colour, while the colour named "green" in the row above is
        // the dark one.
        QTest::newRow("2048_lime") << "2048" << QColor("lime");
        QTest::newRow("4096_yellow") << "4096" << QColor(Qt::yellow);
        // A number outside the list falls back to blue, the same colour as 256.
        QTest::newRow("other_blue") << "8" << QColor(Qt::blue);
    }
    void dotColours()
    {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(ColorComboBoxDelegate::dotColor(text), colour);
    }

    void iconTextsAreCentredToTheLongestPlusThree()
    {
        const QStringList texts = WebServerPage::iconTexts();
        QCOMPARE(texts.size(), 3);
        // The texts share one length in characters. "SSL Certs" has 9, so 9 of its 18 are padding,
        // which trimmed() removes below.
        for (const QString &t : texts)
            QCOMPARE(t.size(), 18);
        QCOMPARE(texts.at(1).trimmed(), QStringLiteral("SSL Certs"));
    }

    void webServerIconTextsAreNotElided()
    {
        WebServerPage page;
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(page.iconLists().size(), 3);
        for (QListWidget *icons : page.iconLists()) {
            // The width has a lower bound of 120 and may grow with the font, while the height is
            // fixed.
            QVERIFY(icons->gridSize().width() >= 120);
            QCOMPARE(icons->gridSize().height(), 64);
            for (int i = 0; i < icons->count(); ++i) {
                const QString text = icons->item(i)->text();
                // An item is laid out within its grid cell, so the cell must hold the text and 12
                // pixels more or the text would be cut with dots.
                QVERIFY2(icons->gridSize().width() >= icons->fontMetrics().horizontalAdvance(text) + 12,
                         qPrintable(text));
            }
        }
    }

    void downloadGoesThroughTheSystemOpener()
    {
        QString opened;
        // Records the address instead of opening it and returns false, which makes the page take
        // its failure path.
        setSystemOpener([&opened](const QString &url) {
            opened = url;
            return false;
        });
        qputenv("KESTROM_HELPTOOL_URL", "https://example.org/help-tool");
        SettingsPage page;
        // Starts as "none" so that a signal with an empty reason would still count as sent.
        QString failure = "none";
        connect(&page, &SettingsPage::openFailed, this, [&failure](const QString &why) { failure = why; });
        buttonOf(page, "download HTML-Workshop...", 0)->click();
        QCOMPARE(opened, QStringLiteral("https://example.org/help-tool"));
        QVERIFY(failure != "none");
        // With the variable gone, downloadAddress() must supply an https address by itself.
        qunsetenv("KESTROM_HELPTOOL_URL");
        QVERIFY(SettingsPage::downloadAddress().startsWith("https://"));
        // The opener refers to the local `opened` and must not stay installed after this function.
        setSystemOpener({});
    }

    void workerWritesWholeLinesWhileRunning()
    {
        StreamCapture out(StreamCapture::Stdout);
        c64WorkerThread worker;
        worker.start();
        // Two lines show that the worker repeats; the time limit keeps a stuck one from blocking
        // the run.
        QTRY_VERIFY_WITH_TIMEOUT(out.text().count("debug text\n") >= 2, 3000);
        worker.stop();
        worker.join();
        // Read after join(), when the worker can no longer be in the middle of a line.
        const QString text = out.text();
        // "debug text" and its line end make 11 characters, so two lines must give 22. A torn line
        // or other output breaks the equation.
        QCOMPARE(text.count("debug text\n") * 11, text.size());
        QVERIFY(worker.isFinished());
    }

    void stopWakesASleepingWorker()
    {
        StreamCapture out(StreamCapture::Stdout);
        c64WorkerThread worker;
        worker.start();
        // Its first line written, the worker is in its sleep.
        QTRY_VERIFY_WITH_TIMEOUT(out.text().contains("debug text\n"), 3000);
        QElapsedTimer clock;
        clock.start();
        worker.stop();
        worker.join();
        // Half a period is the limit: a stop that let the sleep run out would be expected to take
        // longer.
        QVERIFY2(clock.elapsed() < c64WorkerThread::periodMs / 2, qPrintable(QString::number(clock.elapsed())));
    }

    void droppingARunningWorkerNeitherAbortsNorHangs()
    {
        auto *worker = new c64WorkerThread;
        worker->start();
        QTRY_VERIFY_WITH_TIMEOUT(worker->isRunning(), 3000);
        delete worker; // joins
        // liveCount() is static and not tied to this worker, so one left over from an earlier test
        // would show here too.
        QCOMPARE(c64WorkerThread::liveCount(), 0);
    }

    void tabRulesLeaveOneRunningWorker()
    {
        // Declared outside the inner block, so the screen outlives the page that points to it.
        c64Bildschirm screen;
        {
            C64Page page(&screen);
            QVERIFY(!screen.worker_thread->isRunning()); // created, not started
            page.onC64TabChanged(C64Page::screenTab);
            QVERIFY(page.worker_hasFocus);
            page.onC64TabChanged(0);
            // The second visit to the screen tab; together with the first it must not leave two
            // workers running.
            page.onC64TabChanged(C64Page::screenTab);
            // start() and stop() set the flag before they return: no wait.
            int running = 0;
            // The workers are looked up as children of the page, so a forgotten one is counted as
            // well as the current one. Each true flag adds 1.
            for (c64WorkerThread *w : page.findChildren<c64WorkerThread *>())
                running += w->isRunningFlag();
            QCOMPARE(running, 1);
            page.onC64TabChanged(1);
            QVERIFY(!page.worker_hasFocus);
            QVERIFY(!page.currentWorker()->isRunningFlag());
            QVERIFY(page.currentWorker()); // kept until the next visit
            page.onC64TabChanged(C64Page::screenTab);
            // Unlike leaving the tab, this also lets go of the worker, so currentWorker() is null
            // afterwards.
            page.stopAndDrop(); // a page switch
            QVERIFY(!page.currentWorker());
        }
        // The page is gone but the screen still exists, so the worker it began with must be gone
        // too. The retry loop runs events, which a deferred deletion needs.
        QTRY_COMPARE_WITH_TIMEOUT(c64WorkerThread::liveCount(), 0, 2000);
    }
};

// The platform plugin is chosen in the QApplication constructor, so this main sets the environment
// before that.
KESTROM_QTEST_MAIN(ToolsTest)
#include "tools_test.moc"
