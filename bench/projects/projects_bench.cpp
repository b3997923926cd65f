// The language pages, "Add Table" and the design surface, each next to a
// reference measured in the same run:
//   - building a language page (as the start pays for it, and with every tab
//     shown once) against building and showing a minimal dialog;
//   - listing the tables of 50 databases, one with 10 million rows, against
//     only reading the same files' schemas;
//   - one repaint of a 3840x2160 design surface against filling that many
//     pixels once.
//
//   bench_projects [runs]
#include <editors/languages.h>
#include <projects/designer/mygridvieweroverlay.h>
#include <projects/languagepages/languagepages.h>
#include <projects/tablebuilder/localtables.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/pagehost.h>

#include <support/benchhost.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The ratio is the measured time over the reference time, so 30 ms against 20 ms prints 1.50.
// Reference rows pass their own time twice and print 1.00.
void report(const char *what, double ms, double reference)
{
    std::printf("%-44s %9.2f ms  ratio %6.2f\n", what, ms, ms / reference);
}

struct Page
{
    QString name;
    QString key;
    int tabs;
};

// Only languages flagged with a page of their own are taken, in the order languages() gives them.
std::vector<Page> languagePages()
{
    std::vector<Page> out;
    for (const Language &l : languages()) {
        if (l.languagePage)
            out.push_back({QString::fromUtf8(l.label), l.key, static_cast<int>(l.tabKeys.size())});
    }
    return out;
}
// Filled during static initialisation, so before main() runs and before the QApplication exists;
// languagePages() must therefore not come to need either.
const std::vector<Page> pages = languagePages();

// Host and page are built afresh in each call, so every run pays the full cost of construction.
// The tabs are labelled just "0" to tabs - 1.
void buildPage(const Page &p, bool showAll)
{
    BenchHost host;
    QStringList labels;
    for (int i = 0; i < p.tabs; ++i)
        labels.append(QString::number(i));
    auto *page = new ApplicationTabWidget(labels, &host.window);
    host.layout->addWidget(page);
    handleLanguagePage(*page, host, p.key);
    if (showAll) {
        host.window.show();
        page->show();
        // Selecting each tab in turn makes the page show it; the event pass afterwards brings the
        // pending layout and paint work into the measured time.
        for (int i = 0; i < p.tabs; ++i)
            page->setCurrentIndex(i);
        QCoreApplication::processEvents();
    }
}

void pageBench(int runs)
{
    const double reference = minimalDialogMs(runs);
    report("reference: minimal dialog shown", reference, reference);
    // A sum of the per-page medians, not the median of a combined run: medians of 4 and 6 ms give
    // 10 ms.
    double all = 0;
    for (const Page &p : pages) {
        const double ms = median(runs, [&p] { buildPage(p, false); });
        all += ms;
        report((QStringLiteral("page at start: ") + p.name).toUtf8().constData(), ms, reference);
    }
    report("all language pages at start", all, reference);
    for (const Page &p : pages)
        report((QStringLiteral("page, every tab shown: ") + p.name).toUtf8().constData(),
               median(runs, [&p] { buildPage(p, true); }), reference);
}

// sqlite3_exec stops at the first failing statement of the string; the error is printed and the
// bench goes on.
void exec(sqlite3 *db, const char *sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
}

// Two-digit padding names the files f00.db to f49.db; schemasOnly() builds the same names and has
// to stay in step.
void makeDatabases(const QString &dir)
{
    for (int i = 0; i < 50; ++i) {
        sqlite3 *db = nullptr;
        sqlite3_open(QFile::encodeName(dir + QStringLiteral("/f%1.db").arg(i, 2, 10, QLatin1Char('0'))).constData(),
                     &db);
        // The transaction stays open until the COMMIT below, so the inserts are not each written
        // out on their own. Over 50 files this gives 100 small tables with rows and 50 empty ones;
        // the large table makes 101 with rows.
        exec(db, "BEGIN; CREATE TABLE a(x); CREATE TABLE \"b c\"(x); CREATE TABLE empty(x);"
                 "INSERT INTO a VALUES(1),(2),(3); INSERT INTO \"b c\" VALUES('x');");
        if (i == 49) {
            // The large table: 10 million rows.
            exec(db, "CREATE TABLE big(x INTEGER);"
                     "WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 10000000) "
                     "INSERT INTO big SELECT n FROM c;");
        }
        exec(db, "COMMIT;");
        sqlite3_close(db);
    }
}

// Reads table names from sqlite_master and touches no table's rows, so the 10 million rows hardly
// matter to this reference.
void schemasOnly(const QString &dir)
{
    for (int i = 0; i < 50; ++i) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(dir + QStringLiteral("/f%1.db").arg(i, 2, 10, QLatin1Char('0'))).constData(),
                        &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
        }
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
}

void addTableBench(int runs)
{
    QTemporaryDir dir;
    std::printf("making 50 databases, one with 10 million rows...\n");
    makeDatabases(dir.path());
    const double reference = median(runs, [&] { schemasOnly(dir.path()); });
    report("reference: read the 50 schemas", reference, reference);
    // Each run overwrites the count, so the last run's is printed.
    int entries = 0;
    const double ms = median(runs, [&] { entries = int(tablesWithRows(dir.path()).size()); });
    report("Add Table listing, 50 files", ms, reference);
    std::printf("  (%d tables listed)\n", entries);
}

void gridBench(int runs)
{
    myGridViewerOverlay surface;
    surface.resize(3840, 2160);
    QImage image(3840, 2160, QImage::Format_ARGB32_Premultiplied);
    const double reference = median(runs, [&] {
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
    });
    report("reference: fill 3840x2160 once", reference, reference);
    // Called once outside median() so that this one-off cost stays out of the repaint figure.
    surface.render(&image); // the first paint makes the point list
    report("dot grid repaint, 3840x2160", median(runs, [&] { surface.render(&image); }), reference);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // atoi gives 0 for text that is no number, and max lifts 0 or a negative count to one run.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    pageBench(runs);
    gridBench(runs);
    addTableBench(runs);
    // The ratios are only printed; they do not affect the exit code.
    return 0;
}
