// The folder trees over a folder of 50,000 files (one in ten a .pro, and 20
// sub-folders), as a user meets them, beside a plain QFileSystemModel in a
// QTreeView measured in the same run:
//   - the locales tab's tree: a click on a drive row roots it at the folder;
//   - the project file dialog: a click on the folder in its directory tree
//     lists the folder's .pro files; expanding the folder in that tree.
// For each: the time until the first rows show, until the whole folder is
// listed, and the longest the window is blocked (the click's own return and
// every event-loop turn meanwhile). Aims: first rows under 100 ms, the whole
// folder under 0.5 s, never blocked over 50 ms. Medians of runs.
//
//   bench_locales_tree [runs]
#include <locales/localesprojecttab.h>
#include <locales/openprofiledialog.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kFiles = 50000;
constexpr int kFolders = 20;
constexpr int kProFiles = kFiles / 10;

struct Listing
{
    double firstMs = -1;
    double allMs = -1;
    double blockedMs = 0;
};

double msOf(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return t.nsecsElapsed() / 1e6;
}

// Runs `click`, then the event loop until `rows()` reaches `expected`.
Listing watch(const std::function<void()> &click, const std::function<int()> &rows, int expected)
{
    Listing l;
    QElapsedTimer since;
    since.start();
    l.blockedMs = msOf(click);
    while (since.elapsed() < 30000) {
        const int n = rows();
        if (n > 0 && l.firstMs < 0)
            l.firstMs = since.nsecsElapsed() / 1e6;
        if (n >= expected) {
            l.allMs = since.nsecsElapsed() / 1e6;
            break;
        }
        l.blockedMs = std::max(l.blockedMs, msOf([] { QCoreApplication::processEvents(QEventLoop::AllEvents, 5); }));
    }
    if (l.allMs < 0)
        std::fprintf(stderr, "  listed %d of %d rows\n", rows(), expected);
    return l;
}

Listing median(int runs, const std::function<Listing()> &once)
{
    std::vector<double> first, all, blocked;
    for (int i = 0; i < runs; ++i) {
        const Listing l = once();
        first.push_back(l.firstMs < 0 ? 1e9 : l.firstMs);
        all.push_back(l.allMs < 0 ? 1e9 : l.allMs);
        blocked.push_back(l.blockedMs);
    }
    for (auto *v : {&first, &all, &blocked})
        std::sort(v->begin(), v->end());
    return {first[runs / 2], all[runs / 2], blocked[runs / 2]};
}

// The row of `path` in a dialog's directory tree, rooted at its parent as a
// click on a drive or a project roots it.
QModelIndex childNamed(QTreeView *tree, const QString &path)
{
    auto *dialog = qobject_cast<OpenProFileDialog *>(tree->window());
    QTreeWidgetItem drive(QStringList{QFileInfo(path).absolutePath()});
    dialog->on_drive_clicked(&drive);
    const QAbstractItemModel *model = tree->model();
    for (int i = 0; i < 1000; ++i) {
        for (int row = 0; row < model->rowCount(tree->rootIndex()); ++row) {
            const QModelIndex index = model->index(row, 0, tree->rootIndex());
            if (index.data().toString() == QFileInfo(path).fileName())
                return index;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return QModelIndex();
}

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

void report(const char *what, const Listing &l, const Listing &plain, bool aims = true)
{
    std::printf("%-40s first %7.1f ms  all %7.1f ms  blocked %6.1f ms", what, l.firstMs, l.allMs, l.blockedMs);
    if (aims)
        std::printf("   %s/%s/%s   (plain: %.2fx/%.2fx/%.2fx)", verdict(l.firstMs < 100), verdict(l.allMs < 500),
                    verdict(l.blockedMs <= 50), l.firstMs / plain.firstMs, l.allMs / plain.allMs,
                    l.blockedMs / plain.blockedMs);
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("KESTROM_BATCH", "1");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    QTemporaryDir dir;
    // The dialog keeps its favourites in the working directory.
    QDir::setCurrent(dir.path());
    const QString many = dir.filePath(QStringLiteral("many"));
    QDir().mkpath(many);
    for (int i = 0; i < kFolders; ++i)
        QDir().mkpath(many + QStringLiteral("/sub%1").arg(i));
    for (int i = 0; i < kFiles; ++i) {
        QFile f(many + QStringLiteral("/f%1.%2").arg(i).arg(i % 10 == 0 ? "pro" : "txt"));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }
    std::printf("a folder of %d files (%d .pro) and %d sub-folders; median of %d runs\n", kFiles, kProFiles, kFolders,
                runs);
    std::printf("aims: first rows < 100 ms / whole folder < 500 ms / never blocked > 50 ms\n");

    const Listing plain = median(runs, [&] {
        QFileSystemModel model;
        QTreeView view;
        view.setModel(&model);
        view.resize(400, 600);
        view.show();
        QModelIndex root;
        return watch([&] { view.setRootIndex(root = model.setRootPath(many)); },
                     [&] { return model.rowCount(root); }, kFiles + kFolders);
    });
    report("plain QFileSystemModel, every file", plain, plain, false);

    const Listing locales = median(runs, [&] {
        LocalesProjectTab tab;
        tab.resize(1200, 800);
        tab.show();
        QTreeWidgetItem drive(QStringList{many});
        return watch([&] { tab.on_driveLocales_clicked(&drive); },
                     [&] { return tab.treeLocales->model()->rowCount(tab.treeLocales->rootIndex()); },
                     kProFiles + kFolders);
    });
    report("locales tab: tree rooted at the folder", locales, plain);

    const Listing dialogFiles = median(runs, [&] {
        OpenProFileDialog dialog;
        dialog.show();
        const QModelIndex folder = childNamed(dialog.tree_view, many);
        return watch([&] { dialog.on_tree_view_clicked(folder); },
                     [&] { return dialog.project_tree->topLevelItemCount(); }, kProFiles);
    });
    report("project file dialog: click the folder", dialogFiles, plain);

    const Listing dialogExpand = median(runs, [&] {
        OpenProFileDialog dialog;
        dialog.show();
        const QModelIndex folder = childNamed(dialog.tree_view, many);
        const QAbstractItemModel *dirs = dialog.tree_view->model();
        return watch([&] { dialog.tree_view->expand(folder); }, [&] { return dirs->rowCount(folder); }, kFolders);
    });
    report("project file dialog: expand the folder", dialogExpand, plain);

    const Listing measured[] = {locales, dialogFiles, dialogExpand};
    const bool met = std::all_of(std::begin(measured), std::end(measured), [](const Listing &l) {
        return l.firstMs < 100 && l.allMs < 500 && l.blockedMs <= 50;
    });
    std::printf("all aims: %s\n", verdict(met));
    return met ? 0 : 1;
}
