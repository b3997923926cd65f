// Assembly of the language pages: tabs, page keys, what each tab
// holds once shown, and the dBase page's SQL builder and data tables.
#include "fakehost.h"
#include <support/widgettestsupport.h>

#include <editors/languages.h>
#include <projects/designer/applicationdesignpage.h>
#include <projects/languagepages/dbasesqlbuilder.h>
#include <projects/languagepages/languagepages.h>
#include <projects/tablebuilder/mydatatabwidget.h>
#include <projects/tablebuilder/mysqldialog.h>
#include <projects/tablebuilder/scrollboxtablecreatordbf.h>
#include <widgets/applicationprojectpage.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/lazywidget.h>

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLayout>
#include <QTableWidget>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

// Gives the first count of six fixed titles, each behind the language and a blank: labels("dBASE",
// 6) runs from "dBASE Project" to "dBASE Reports". count may not go past six, the length of the
// list.
QStringList labels(const QString &language, int count)
{
    const QStringList all = {"Project", "Editor", "Designer", "SQL Builder", "Data Tables", "Reports"};
    QStringList out;
    for (int i = 0; i < count; ++i)
        out.append(language + QLatin1Char(' ') + all.at(i));
    return out;
}

} // namespace

class LanguagePagesTest : public QObject
{
    Q_OBJECT

private slots:
    void assembly_data();
    void assembly();
    void dBaseTools();
    void addTableTwice();
    void failingProjectWidgetLeavesTabEmpty();
};

void LanguagePagesTest::assembly_data()
{
    // The column order has to match the order in which newRow streams its values below.
    QTest::addColumn<QStringList>("tabKeys");
    QTest::addColumn<QString>("key");
    // Every page the language table names, with the tabs its row lists.
    for (const Language &l : languages()) {
        // A language without a page gives no row. The label only names the row in the test output;
        // the key is what the page is built and looked up by.
        if (l.languagePage)
            QTest::newRow(l.label) << l.tabKeys << l.key;
    }
}

// Runs once per row. It first checks the page while hidden, then forces the project tab's content,
// and shows the page last, because showing it is what starts the designer.
void LanguagePagesTest::assembly()
{
    QFETCH(QStringList, tabKeys);
    QFETCH(QString, key);
    const int tabs = tabKeys.size();
    FakeHost host;
    // The window is the parent and deletes the page, so the test has no delete of its own.
    auto *page = new ApplicationTabWidget(tabKeys, &host.window);
    host.layout->addWidget(page, 1);
    handleLanguagePage(*page, host, key);
    host.window.show();

    // Showing a window also shows its children unless they were hidden explicitly, so this holds
    // only if the page was hidden on purpose before.
    QVERIFY(page->isHidden());
    QCOMPARE(page->count(), tabs);
    QCOMPARE(host.layout->indexOf(page), 0);
    QCOMPARE(host.layout->count(), 1);

    auto *project = page->getTab(0)->findChild<ApplicationProjectPage *>();
    QVERIFY(project);
    QCOMPARE(project->objectName(), key);
    QCOMPARE(page->getTab(0)->layout()->contentsMargins(), QMargins());
    // Only a dBase project manager holds the table-structure grid, once built.
    QVERIFY(!page->getTab(0)->findChild<scrollBoxTableCreatorDBF *>());
    // The placeholder is found by its object name, which is the page key. The page is still hidden
    // here, so build() is called directly instead of waiting for a show.
    QWidget *place = page->getTab(0)->findChild<LazyWidget *>(key);
    QVERIFY(place);
    static_cast<LazyWidget *>(place)->build();
    QCOMPARE(page->getTab(0)->findChild<scrollBoxTableCreatorDBF *>() != nullptr, key == QLatin1String("dbase"));

    // The designer is built when its tab first shows.
    QVERIFY(!page->getTab(2)->findChild<ApplicationDesignPage *>());
    // The page has to be visible before the tab is switched, since a tab inside a hidden page is
    // never shown.
    page->show();
    page->setCurrentIndex(2);
    auto *designer = page->getTab(2)->findChild<ApplicationDesignPage *>();
    QVERIFY(designer);
    // The cast gives both sides of QCOMPARE one type, which its template needs.
    QCOMPARE(designer->tabs, static_cast<QTabWidget *>(page));
    QCOMPARE(host.layout->count(), 1);
}

void LanguagePagesTest::dBaseTools()
{
    FakeHost host;
    auto *page = new ApplicationTabWidget(labels("dBASE", 6), &host.window);
    host.layout->addWidget(page, 1);
    // Calls the dBase assembly directly, with the language table left out, so six tabs are needed
    // here whatever that table lists.
    handleDBase(*page, host);
    host.window.show();
    page->show();

    QCOMPARE(page->getTab(0)->contentsMargins(), QMargins(1, 1, 1, 1));
    // A layout counts as a child object too, so the last tab must hold neither widgets nor a
    // layout.
    QVERIFY(page->getTab(5)->children().isEmpty());

    // The builder's widgets are looked up only after their tab has been made current.
    page->setCurrentIndex(3);
    const auto windows = page->getTab(3)->findChildren<MySQLDialog *>();
    QCOMPARE(windows.size(), 2);
    QCOMPARE(windows.at(0)->title_label->text(), QStringLiteral("Table A"));
    QCOMPARE(windows.at(1)->title_label->text(), QStringLiteral("Table B"));
    auto *join = page->getTab(3)->findChild<QTableWidget *>();
    QVERIFY(join);
    QCOMPARE(join->rowCount(), 4);
    QCOMPARE(join->height(), 180);
    QCOMPARE(join->horizontalHeaderItem(1)->text(), QStringLiteral("Table2"));
    // The blanks around ROW1 belong to the label and are compared as well.
    QCOMPARE(join->verticalHeaderItem(1)->text(), QStringLiteral(" ROW1  "));
    QCOMPARE(join->horizontalHeader()->sectionResizeMode(3), QHeaderView::Stretch);

    page->setCurrentIndex(4);
    auto *data = page->getTab(4)->findChild<myDataTabWidget *>();
    QVERIFY(data);
    QCOMPARE(data->table_widget->columnCount(), 5);
    QCOMPARE(data->table_widget->rowCount(), 0);
    QCOMPARE(data->table_name->text(), QStringLiteral("session"));
    // In the C++ literal each backslash is doubled, so the field shows a dot, two backslashes and
    // server1.
    QCOMPARE(data->data_source->text(), QStringLiteral(".\\\\server1"));
}

void LanguagePagesTest::addTableTwice()
{
    QTemporaryDir dir;
    const QString cwd = QDir::currentPath();
    // The listing reads the working directory, so the test moves into an empty one to get headings
    // without entries.
    QDir::setCurrent(dir.path());
    FakeHost host;
    StreamCapture err(StreamCapture::Stderr);
    dbase_builder_btn1_clicked(host);
    dbase_builder_btn1_clicked(host);
    // Restored before the checks, because a failed QCOMPARE returns at once and would leave later
    // tests in a directory that is being deleted.
    QDir::setCurrent(cwd);
    // Each click runs its own modal dialog; an empty directory lists only the headings.
    QCOMPARE(err.text().count(QStringLiteral("[Add Table]")), 2);
    QVERIFY(err.text().contains(QStringLiteral("Local Data Files:\nLocal Data Sources:\nRemote Data Sources:")));
}

void LanguagePagesTest::failingProjectWidgetLeavesTabEmpty()
{
    QWidget tab;
    StreamCapture err(StreamCapture::Stderr);
    // The builder throws inside the constructor. The page has to catch that itself, or the
    // exception would end this test before its checks.
    auto *page = new ApplicationProjectPage(&tab, QStringLiteral("pascal"), [](QWidget *, const QString &) -> QWidget * {
        throw std::runtime_error("project file unreadable");
    });
    QVERIFY(!page->projectWidget());
    QCOMPARE(page->layout()->count(), 0);
    QVERIFY(err.text().contains(QStringLiteral("project file unreadable")));

    // The counterpart: a builder that returns a widget gets it placed first in the page's layout.
    QWidget other;
    auto *built = new ApplicationProjectPage(&other, QStringLiteral("java"),
                                             [](QWidget *tab, const QString &key) { return new QWidget(tab); });
    QVERIFY(built->projectWidget());
    QCOMPARE(built->layout()->indexOf(built->projectWidget()), 0);
}

KESTROM_QTEST_MAIN(LanguagePagesTest)
#include "languagepages_test.moc"
