// The help page's heavy parts, each beside a reference measured in the same
// run:
//  - the 22 Doxygen settings pages (some 320 option rows): the Quillery tab's
//    first show, the option store's table, and the rows of the pages not
//    shown yet if the user opened them all, beside a minimal dialog and
//    beside the main window's own start;
//  - Convert on a Doxyfile written by `doxygen -g`: reading it into the
//    option store with no page built (the pages it built are counted)
//    beside reading the same file with QFile, and the help build of a 47 MB
//    document (split, project files, chmcmd) beside reading that document;
//  - a 10,000-line topics file loaded into the topics tree beside reading
//    and splitting the same file.
//
//   bench_helpdoc_settings [runs] [pages]   ("pages": the settings pages only)
#include <app/workbenchpages.h>
#include <helpdoc/compilerwatch.h>
#include <helpdoc/createhtmlproject.h>
#include <helpdoc/interpreter_doxygen.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <mainwindow/filewatchergui.h>
#include <mainwindow/topicstree.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/startupsequence.h>
#include <widgets/pagetable.h>

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr qsizetype kDocumentBytes = 47 * 1000 * 1000;
constexpr int kSections = 2000;
constexpr int kTopicLines = 10000;
// How long chmcmd may show no sign of life before the bench gives up on it.
constexpr int kCompileLimitMs = 60000;

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e12;
    for (int i = 0; i < runs; ++i)
        best = std::min(best, msOf(work));
    return best;
}

// Paints a widget once, as its first show would.
void paint(QWidget *w)
{
    w->show();
    QCoreApplication::processEvents();
    w->grab();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray makeDocument()
{
    static const char filler[] =
        "The workbench reads its settings at every start; a <b>help build</b> cuts one document "
        "into pages, <i>one per heading</i>, and lists every page in the index.<br>\n";
    QByteArray doc;
    doc.reserve(kDocumentBytes + 4096);
    doc += "<html><head><title>bench</title></head><body>\n";
    const qsizetype perSection = kDocumentBytes / kSections;
    for (int i = 0; i < kSections; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray l = QByteArray::number(1 + i % 3);
        doc += "<h" + l + "><a name=\"s" + n + "\"></a>Section " + n + "</h" + l + ">\n<p>";
        const qsizetype end = doc.size() + perSection - 120;
        while (doc.size() < end)
            doc += filler;
        doc += "See <a href=\"#s" + QByteArray::number((i + 7) % kSections) + "\">another section</a>.</p>\n";
    }
    doc += "</body></html>\n";
    return doc;
}

QByteArray makeTopics()
{
    QByteArray text;
    int depth = 0;
    for (int i = 0; i < kTopicLines; ++i) {
        text += QByteArray(depth, '+') + "Topic " + QByteArray::number(i) + '\n';
        // Down a level, back to the top now and then.
        depth = i % 7 == 6 ? 0 : std::min(depth + 1, 4);
    }
    return text;
}

// Runs work with the standard output sent to /dev/null: a batch console
// prints the compiler's every line.
template<class F>
void quietly(F work)
{
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    close(null);
    work();
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(saved);
}

// One whole help build from _internal/temp/test.html; its failure text, or
// empty when a help file was made.
QString helpBuild()
{
    QString failure;
    quietly([&] {
        try {
            createHTMLproject build;
        } catch (const KestromError &e) {
            failure = e.message();
        }
    });
    return failure;
}

void line(const char *what, double ms, const char *refName, double refMs, const char *aim = "")
{
    std::printf("%-44s %9.1f ms   %-26s %9.1f ms   ratio %7.2f  %s\n", what, ms, refName, refMs,
                refMs > 0 ? ms / refMs : 0.0, aim);
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    setProcessArguments(argc, argv);
    runStartupSequence();
    isApplicationInit();
    QTemporaryDir dir;

    // Settings pages, beside a minimal dialog and the main window's start.
    // The first dialog of the process: later ones find everything cached.
    const double dialogMs = msOf([] {
        QDialog d;
        auto *l = new QVBoxLayout(&d);
        l->addWidget(new QLabel(QStringLiteral("A minimal dialog")));
        l->addWidget(new QPushButton(QStringLiteral("OK")));
        d.resize(400, 300);
        paint(&d);
    });
    // The Quillery tab builds its Expert pages' rows when each is first
    // shown; the rest wait until the user opens them.
    double windowMs = 1e12, firstShowMs = 1e12, storeMs = 1e12, restMs = 1e12;
    int rows = 0;
    for (int i = 0; i < runs; ++i) {
        std::unique_ptr<FileWatcherGUI> w;
        windowMs = std::min(windowMs, msOf([&] {
            w = std::make_unique<FileWatcherGUI>(workbenchPages());
            paint(w.get());
        }));
        DoxyGenElementLayoutList.clear();
        DoxyGenCheckBoxList.clear();
        firstShowMs = std::min(firstShowMs, msOf([&] {
            w->selectPage(PageAddress{0, 2, 5});
            QCoreApplication::processEvents();
            w->grab();
        }));
        storeMs = std::min(storeMs, msOf([&] {
            doxygenOptions().clear();
            doxygenOptions().names();
        }));
        // What opening each of the other pages builds, without the paint.
        restMs = std::min(restMs, msOf([&] {
            for (ExpertSettingsPage *page : w->findChildren<ExpertSettingsPage *>())
                page->buildRows();
        }));
        rows = DoxyGenElementLayoutList.size() + DoxyGenCheckBoxList.size();
    }
    std::printf("settings pages: %d option widgets registered\n", rows);
    line("Quillery tab shown at Expert page 5", firstShowMs, "minimal dialog", dialogMs, "(aim < 150 ms)");
    line("  option store: the table of every option", storeMs, "minimal dialog", dialogMs);
    line("  the other 17 pages' rows, if all opened", restMs, "minimal dialog", dialogMs);
    line("  all 22 pages", firstShowMs + restMs, "minimal dialog", dialogMs, "(aim < 150 ms)");
    line("  their share if built with the --gui start", firstShowMs + restMs, "main window start",
         windowMs + firstShowMs + restMs);
    if (argc > 2 && QByteArray(argv[2]) == "pages")
        return 0;

    // Convert: a real Doxyfile into the pages, then the help build.
    const QString doxyfile = dir.filePath(QStringLiteral("Doxyfile"));
    QProcess doxygen;
    doxygen.start(QStringLiteral("/usr/bin/doxygen"), {QStringLiteral("-g"), doxyfile});
    if (!doxygen.waitForFinished(60000) || doxygen.exitCode() != 0) {
        std::fprintf(stderr, "doxygen -g failed\n");
        return 1;
    }
    FileWatcherGUI window(workbenchPages());
    window.selectPage(PageAddress{0, 2, 5});
    const double fileMs = bestOf(runs, [&] { readAll(doxyfile); });
    const double readMs = bestOf(runs, [&] {
        // The reader prints its source and every key; not part of the table.
        quietly([&] {
            interpreter_DoxyGen reader(doxyfile, &window);
            try {
                reader.parse();
            } catch (const ENoParserError &) {
            }
        });
    });
    line("Doxyfile read into the option store", readMs, "same file with QFile", fileMs);
    int built = 0;
    for (const ExpertSettingsPage *page : window.findChildren<ExpertSettingsPage *>())
        built += page->rowsBuilt() ? 1 : 0;
    std::printf("  Expert pages built by it: %d of 18 (the window is not shown)\n", built);

    const QString internal = dir.filePath(QStringLiteral("_internal"));
    QDir().mkpath(internal + QStringLiteral("/temp"));
    const QString source = internal + QStringLiteral("/temp/test.html");
    if (!writeAll(source, makeDocument()) || !QFile::copy(genv.v__app__internal__ + QStringLiteral("/temp/formate.css"),
                                                          internal + QStringLiteral("/temp/formate.css"))) {
        std::fprintf(stderr, "cannot write the test document\n");
        return 1;
    }
    genv.v__app__internal__ = internal;
    const double docMs = bestOf(runs, [&] { readAll(source); });
    // The build up to the compiler: a stand-in that writes nothing, so the
    // run ends with its (expected) complaint right after starting it.
    genv.hhc_compiler = QStringLiteral("/bin/true");
    const double splitMs = msOf([&] { helpBuild(); });
    line("help build of the 47 MB document, no compile", splitMs, "same file with QFile", docMs);
    const QString chmcmd = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
    if (chmcmd.isEmpty()) {
        std::printf("help compile: chmcmd missing, not measured\n");
    } else {
        genv.hhc_compiler = chmcmd;
        setHelpCompilerStallLimit(kCompileLimitMs);
        // One run: the compile alone takes long.
        QString failure;
        const double buildMs = msOf([&] { failure = helpBuild(); });
        if (failure.isEmpty())
            line("  the same with chmcmd compiling", buildMs, "same file with QFile", docMs);
        else
            std::printf("  the same with chmcmd compiling: %s (after %.0f ms)\n", qPrintable(failure), buildMs);
    }

    // Topics.
    const QString topics = dir.filePath(QStringLiteral("topics.txt"));
    writeAll(topics, makeTopics());
    const double linesMs = bestOf(runs, [&] {
        const QStringList lines = QString::fromLocal8Bit(readAll(topics)).split(QLatin1Char('\n'));
        Q_UNUSED(lines);
    });
    double treeMs = 1e12;
    for (int i = 0; i < runs; ++i) {
        TopicsTree tree;
        treeMs = std::min(treeMs, msOf([&] { tree.populate_tree_view(topics); }));
    }
    line("10,000-line topics file into the tree", treeMs, "same file read and split", linesMs, "(aim < 100 ms)");
    return 0;
}
