// A 20,000-entry catalogue: our load and save next to msgunfmt (which reads
// a .mo) and msgfmt (which writes one) on the same file; filling the editor's
// list; and the .pro tree over a directory of 50,000 files. Medians of runs.
#include <locales/catalogueeditor.h>
#include <locales/extensionfilterproxymodel.h>
#include <locales/mocatalogue.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileSystemModel>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// Odd, so that the sorted times have a true middle: index 5 / 2 = 2 is the third of five.
constexpr int kRuns = 5;

// Calls work kRuns times in a row, so it must bear repeating. Times of 9, 7, 30, 8 and 7 ms sort
// to 7, 7, 8, 9, 30 and give 8; one slow run does not shift the result.
double median(const std::function<void()> &work)
{
    std::vector<double> ms;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[kRuns / 2];
}

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    // False when the program cannot start, needs more than five minutes or exits with an error.
    return p.waitForFinished(300000) && p.exitCode() == 0;
}

void row(const char *what, double ours, const char *other, double theirs)
{
    std::printf("%-28s %9.1f ms   %-10s %9.1f ms   ratio %.2f\n", what, ours, other, theirs, ours / theirs);
}
} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QApplication is constructed, which picks the platform plugin. A
    // platform already chosen in the environment is kept.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("KESTROM_BATCH", "1");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString po = dir.filePath("big.po"), mo = dir.filePath("big.mo"), out = dir.filePath("out.po");
    {
        QFile f(po);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        // The entry with the empty msgid is the catalogue's header; its charset tells msgfmt how
        // to read the umlauts below.
        f.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n");
        for (int i = 0; i < 20000; ++i)
            f.write(QStringLiteral("msgid \"message number %1 with some text\"\nmsgstr \"Nachricht Nummer %1 mit Text äöü\"\n\n")
                        .arg(i).toUtf8());
    }
    // Also produces the .mo file that the load, msgunfmt and editor measurements read, so nothing
    // can go on without it.
    if (!run("msgfmt", {"-o", mo, po})) {
        std::fputs("msgfmt is needed\n", stderr);
        return 1;
    }

    MoCatalogue cat;
    // cat keeps the last run's catalogue, which the save measurement below writes out.
    const double load = median([&] { cat = MoCatalogue::load(mo); });
    const double unfmt = median([&] { run("msgunfmt", {"-o", out, mo}); });
    row("load 20,000 entries", load, "msgunfmt", unfmt);
    const QString saved = dir.filePath("saved.mo");
    const double save = median([&] { cat.save(saved); });
    const double fmt = median([&] { run("msgfmt", {"-o", saved, po}); });
    row("save 20,000 entries", save, "msgfmt", fmt);

    CatalogueEditor editor;
    // The same editor is used throughout, so later runs open the file over a list that is already
    // filled.
    const double fill = median([&] { editor.openFile(mo); });
    std::printf("%-28s %9.1f ms   (%d items)\n", "open and fill the list", fill, editor.list_widget->count());

    const QString many = dir.filePath("many");
    QDir().mkpath(many);
    for (int i = 0; i < 50000; ++i) {
        // Every tenth file is a .pro: 0, 10, ... 49,990, which makes the 5,000 rows checked below.
        QFile f(many + QStringLiteral("/f%1.%2").arg(i).arg(i % 10 == 0 ? "pro" : "txt"));
        f.open(QIODevice::WriteOnly);
    }
    const double tree = median([&] {
        // A new model per run, so each one has to list the directory again.
        QFileSystemModel model;
        model.setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        ExtensionFilterProxyModel proxy({QStringLiteral(".pro")});
        proxy.setSourceModel(&model);
        proxy.sort(0);
        QEventLoop loop;
        // Connected before setRootPath starts the listing, so that the signal ending the loop
        // cannot be missed.
        QObject::connect(&model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
        const QModelIndex root = model.setRootPath(many);
        loop.exec();
        // Takes in whatever the model still holds back, as the row count covers only fetched rows.
        while (model.canFetchMore(root))
            model.fetchMore(root);
        QCoreApplication::processEvents();
        // A wrong count is only reported; the run's time still enters the median.
        if (proxy.rowCount(proxy.mapFromSource(root)) != 5000)
            std::fprintf(stderr, "tree shows %d rows\n", proxy.rowCount(proxy.mapFromSource(root)));
    });
    std::printf("%-28s %9.1f ms\n", "tree over 50,000 files", tree);
    return 0;
}
