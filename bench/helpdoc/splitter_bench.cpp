// Splitting a 50 MB document with 10,000 headings and 20,000 anchors and
// links, next to the floor: reading the same file once and writing the same
// 10,000 page files without looking at the text. Each measured run is a
// child process of its own, so its peak memory is its own too.
//
//   bench_helpdoc_splitter [runs]
#include <helpdoc/helpconst.h>
#include <helpdoc/htmlhelpproject.h>
#include <helpdoc/htmltopicsplitter.h>
#include <startup/genv.h>

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// The document, the exit check in runSplit, the sampled pages and the printed counts all derive
// from this number. With 50,000,000 bytes it gives each section a budget of 5,000 bytes.
constexpr int kHeadings = 10000;
constexpr qsizetype kDocumentBytes = 50 * 1000 * 1000;

const char kFiller[] =
    "The workbench keeps its settings beside the program and reads them at every start; "
    "a <b>help build</b> cuts one document into pages, <i>one per heading</i>, and the index "
    "lists every page by its title and by the names of its anchors.<br>\n";

// The document and the offsets at which its headings start.
QByteArray makeDocument(std::vector<qsizetype> &headingAt)
{
    // Appends one section per heading, each with an "s" anchor in its heading and a "p" anchor in
    // its text, and notes each heading's offset as it goes. headingAt is appended to, not cleared,
    // so it has to arrive empty.
    QByteArray doc;
    doc.reserve(kDocumentBytes + 8192);
    doc += "<html><head><title>bench</title></head><body>\n<p>Before the first heading.</p>\n";
    const qsizetype perSection = kDocumentBytes / kHeadings;
    for (int i = 0; i < kHeadings; ++i) {
        const int level = 1 + (i % 3);
        // Taken before the opening tag is added, so a page cut at this offset starts with its own
        // heading and ends just before the next one.
        headingAt.push_back(doc.size());
        const QByteArray n = QByteArray::number(i);
        const QByteArray l = QByteArray::number(level);
        doc += "<h" + l + " class=\"t\"><a name=\"s" + n + "\"></a>Section " + n + "</h" + l + ">\n<p>";
        // Leaves 5,000 - 200 = 4,800 bytes for filler. The loop stops after the copy that crosses
        // this mark, so sections and the whole document only come close to their nominal size;
        // main reports the real one.
        const qsizetype end = doc.size() + perSection - 200;
        int filler = 0;
        while (doc.size() < end) {
            doc += kFiller;
            // True once per section, after the third copy of the filler. The budget must hold at
            // least three copies, or the "p" anchor that another section links to would not exist.
            if (++filler == 3)
                doc += "<a name=\"p" + n + "\"></a>";
        }
        // Two links per section, forward and backward, to anchors elsewhere.
        doc += "See <a href=\"#s" + QByteArray::number((i + 17) % kHeadings) + "\">a later section</a> and "
            "<a href=\"#p" + QByteArray::number((i + kHeadings - 5) % kHeadings) + "\">an earlier one</a>.</p>\n";
    }
    doc += "</body></html>\n";
    return doc;
}

void writeFileOrDie(const QString &path, const QByteArray &bytes)
{
    // A short write counts as failure too, since a truncated document or offset list would still
    // produce plausible timings.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

int runFloor(const QString &source, const QString &offsets, const QString &out)
{
    QFile f(source);
    if (!f.open(QIODevice::ReadOnly))
        return 2;
    const QByteArray doc = f.readAll();
    QFile o(offsets);
    if (!o.open(QIODevice::ReadOnly))
        return 2;
    const QList<QByteArray> lines = o.readAll().split('\n');
    std::vector<qsizetype> at;
    for (const QByteArray &l : lines) {
        // The list ends with a newline, so split() returns an empty last element. Converted, it
        // would become offset 0 and add an extra page.
        if (!l.isEmpty())
            at.push_back(l.toLongLong());
    }
    // The document is ASCII, so its pages are headed as UTF-8.
    const QByteArray start = helpconst::htmlFileStart("utf-8");
    const QByteArray stop = helpconst::HTML_FILE_STOP.toLatin1();
    for (size_t i = 0; i < at.size(); ++i) {
        const qsizetype from = at[i];
        // The last page runs to the end of the document. Text before the first heading belongs to
        // no page, as the first offset lies behind it.
        const qsizetype to = i + 1 < at.size() ? at[i + 1] : doc.size();
        const QByteArray path = QFile::encodeName(out + QStringLiteral("/file%1.htm").arg(i));
        std::FILE *p = std::fopen(path.constData(), "wb");
        if (!p)
            return 2;
        // Must come before the first write to the stream. A section of about 5,000 bytes fits in
        // the 64 KB buffer, so its pieces are gathered instead of being written one by one.
        std::setvbuf(p, nullptr, _IOFBF, 1 << 16);
        std::fwrite(start.constData(), 1, size_t(start.size()), p);
        std::fwrite(doc.constData() + from, 1, size_t(to - from), p);
        std::fwrite(stop.constData(), 1, size_t(stop.size()), p);
        std::fclose(p);
    }
    return 0;
}

int runSplit(const QString &source, const QString &out)
{
    // The result is the child's exit code: any warning, or a page count other than kHeadings,
    // gives 3. runChild then stops the bench, so a wrong split never enters the table.
    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    HTMLTopicSplitter splitter(project, HTMLTopicSplitter::readSource(source), makeFilePageSink(out));
    int warnings = 0;
    splitter.warn = [&warnings](const QString &) { ++warnings; };
    splitter.run();
    return warnings == 0 && splitter.file_index == kHeadings ? 0 : 3;
}

struct Measure
{
    double seconds = 0;
    double cpuSeconds = 0;  // user + system: what waiting for the disk does not blur
    // In kilobytes, the unit Linux uses for ru_maxrss.
    long peakKb = 0;
};

// Runs this same program again with args as its command line and waits for it. args[0] only fills
// the child's argv[0]; the mode has to be args[1], which the failure message prints as well.
Measure runChild(const std::vector<QByteArray> &args)
{
    std::vector<char *> argv;
    for (const QByteArray &a : args)
        argv.push_back(const_cast<char *>(a.constData()));
    // execv finds the end of the arguments by this null. The other pointers borrow from args,
    // which stays alive through the call.
    argv.push_back(nullptr);
    QElapsedTimer t;
    // Started before the fork, so the wall time includes starting the process, equally for both
    // modes.
    t.start();
    const pid_t pid = fork();
    if (pid == 0) {
        execv("/proc/self/exe", argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and output buffers copied
        // from the parent, and 127 is caught below as a failure.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would mix in the earlier
    // ones.
    wait4(pid, &status, 0, &usage);
    Measure m;
    m.seconds = double(t.nsecsElapsed()) / 1e9;
    m.peakKb = usage.ru_maxrss;
    // Whole seconds and microseconds are summed apart: 0.8 s user and 0.3 s system give 0 +
    // 1,100,000 / 1e6 = 1.1 s.
    m.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "child %s failed (status %d)\n", args[1].constData(), status);
        std::exit(1);
    }
    return m;
}

} // namespace

int main(int argc, char **argv)
{
    // The child modes are handled before any set-up, so a child neither builds a document nor
    // starts children of its own.
    if (argc >= 5 && QByteArray(argv[1]) == "floor")
        return runFloor(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc >= 4 && QByteArray(argv[1]) == "split")
        return runSplit(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));

    // atoi gives 0 for text that is no number, which becomes one run.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    QTemporaryDir dir;
    const QString source = dir.path() + QStringLiteral("/test.html");
    const QString offsets = dir.path() + QStringLiteral("/offsets.txt");
    std::vector<qsizetype> headingAt;
    qsizetype docSize = 0;
    {
        // The block frees the document before the first fork. A forked child starts with its
        // parent's memory, and Linux keeps the recorded peak across exec, so a document still held
        // here could raise the children's figures.
        const QByteArray doc = makeDocument(headingAt);
        docSize = doc.size();
        writeFileOrDie(source, doc);
        QByteArray list;
        for (qsizetype at : headingAt)
            list += QByteArray::number(at) + '\n';
        writeFileOrDie(offsets, list);
    }
    const QString floorDir = dir.path() + QStringLiteral("/floor");
    const QString splitDir = dir.path() + QStringLiteral("/split");
    QDir().mkpath(floorDir);
    QDir().mkpath(splitDir);

    // Times keep the smallest value, so they start huge; the peak keeps the largest, so it starts
    // at 0.
    Measure floorBest{1e9, 1e9, 0}, splitBest{1e9, 1e9, 0};
    // Alternate, so both see the same state of the disk cache.
    for (int i = 0; i < runs; ++i) {
        const Measure f = runChild({argv[0], "floor", QFile::encodeName(source), QFile::encodeName(offsets),
                                    QFile::encodeName(floorDir)});
        const Measure s = runChild({argv[0], "split", QFile::encodeName(source), QFile::encodeName(splitDir)});
        floorBest.seconds = std::min(floorBest.seconds, f.seconds);
        floorBest.cpuSeconds = std::min(floorBest.cpuSeconds, f.cpuSeconds);
        splitBest.cpuSeconds = std::min(splitBest.cpuSeconds, s.cpuSeconds);
        floorBest.peakKb = std::max(floorBest.peakKb, f.peakKb);
        splitBest.seconds = std::min(splitBest.seconds, s.seconds);
        splitBest.peakKb = std::max(splitBest.peakKb, s.peakKb);
    }
    // Both wrote the same pages; the split's only differ by the page names
    // that its links gained.
    for (int i : {0, kHeadings / 2, kHeadings - 1}) {
        QFile a(floorDir + QStringLiteral("/file%1.htm").arg(i)), b(splitDir + QStringLiteral("/file%1.htm").arg(i));
        a.open(QIODevice::ReadOnly);
        b.open(QIODevice::ReadOnly);
        // The two links per page may add up to 64 bytes together; two names like "file9999.htm"
        // take 24. A missing split page has size 0 and fails the lower bound.
        if (b.size() < a.size() || b.size() > a.size() + 64) {
            std::fprintf(stderr, "page %d differs in size: floor %lld, split %lld\n", i, a.size(), b.size());
            return 1;
        }
    }

    const double mb = double(docSize) / 1e6;
    std::printf("document: %.1f MB, %d headings, %d anchors, %d links; best of %d runs\n", mb, kHeadings,
                2 * kHeadings, 2 * kHeadings, runs);
    std::printf("floor (read once, write %d pages): %.3f s (cpu %.3f s), peak memory %.1f MB\n", kHeadings,
                floorBest.seconds, floorBest.cpuSeconds, floorBest.peakKb / 1024.0);
    std::printf("split (two passes, %d pages):      %.3f s (cpu %.3f s), peak memory %.1f MB\n", kHeadings,
                splitBest.seconds, splitBest.cpuSeconds, splitBest.peakKb / 1024.0);
    std::printf("time split/floor:    %.2fx wall, %.2fx cpu (aim: within 1.5x)\n", splitBest.seconds / floorBest.seconds,
                splitBest.cpuSeconds / floorBest.cpuSeconds);
    // The peak is in units of 1,024 bytes: 97,657 KB over a document of 50,000,000 bytes prints as
    // 2.00x.
    std::printf("memory split/document: %.2fx (aim: under 3x)\n", splitBest.peakKb * 1024.0 / double(docSize));
    return 0;
}
