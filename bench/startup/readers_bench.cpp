// Reading time of the four readers of outside input at 1, 10 and 50 MB, in
// a realistic and an adversarial shape each: the settings file, the
// catalogue, a Doxyfile and the help source; and of the catalogue's flag
// list at 100 KB, 1 MB and 10 MB. A linear reader takes about 50 times as
// long for 50 MB as for 1 MB; the aim is at most 60 (a fifth more than
// linear, for every row), or a fifth more than a reference that only holds
// the same amount of data, where memory alone grows faster than linear.
//
//   bench_startup_readers [runs [part of a reader or shape name]]
#include <helpdoc/helpconst.h>
#include <helpdoc/htmlhelpproject.h>
#include <helpdoc/htmltopicsplitter.h>
#include <helpdoc/interpreter_doxygen.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/guistartup.h>
#include <startup/inidocument.h>

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

#include <zlib.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr qsizetype kMB = 1000 * 1000;

// ---- inputs ---------------------------------------------------------------

QByteArray settingsFile(qsizetype bytes, bool oneSection)
{
    QByteArray out = "[common]\nlanguage = en_us\n\n[dBaseProject]\nForm = \n";
    for (int s = 0; out.size() < bytes; ++s) {
        if (!oneSection || s == 0)
            out += "\n[project" + QByteArray::number(s) + "]\n";
        for (int k = 0; k < 50 && out.size() < bytes; ++k)
            out += "path" + QByteArray::number(s) + "_" + QByteArray::number(k) + " = /home/user/p/file.prg\n";
    }
    return out;
}

void put32(QByteArray &b, qsizetype at, quint32 v)
{
    qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(b.data()) + at);
}

// A catalogue of about the given size: distinct entries, or entries that
// all name the one text that fills half the file.
QByteArray moFile(qsizetype bytes, bool shared)
{
    QByteArray strings;
    QVector<std::pair<quint32, quint32>> ranges; // (length, offset in strings)
    quint32 count = 0;
    if (shared) {
        count = quint32(bytes / 2 / 16);
        strings = QByteArray(bytes / 2, 'x') + '\0';
    } else {
        while (strings.size() + count * 16 < bytes) {
            for (const QByteArray &s : {"Message " + QByteArray::number(count) + " of the workbench",
                                        "Meldung " + QByteArray::number(count) + " der Werkbank"}) {
                ranges.append({quint32(s.size()), quint32(strings.size())});
                strings += s + '\0';
            }
            ++count;
        }
    }
    const quint32 orig = 28, trans = orig + 8 * count, at = trans + 8 * count;
    QByteArray mo(qsizetype(at), '\0');
    mo += strings;
    const quint32 head[] = {0x950412deu, 0u, count, orig, trans, 0u, at};
    for (int i = 0; i < 7; ++i)
        put32(mo, 4 * i, head[i]);
    for (quint32 i = 0; i < count; ++i) {
        for (quint32 table : {orig, trans}) {
            const auto r = shared ? std::pair{quint32(strings.size() - 1), 0u}
                                  : ranges.at(int(2 * i + (table == trans ? 1 : 0)));
            put32(mo, table + 8 * i, r.first);
            put32(mo, table + 8 * i + 4, at + r.second);
        }
    }
    return mo;
}

QByteArray gzip(const QByteArray &data)
{
    z_stream zs{};
    deflateInit2(&zs, 6, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(qsizetype(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QStringList acceptedKeys()
{
    QStringList keys;
    for (const QJsonValue &v : QJsonDocument::fromJson(_("doxytoken").toUtf8()).array())
        keys << v.toString();
    return keys;
}

// Settings lines of accepted keys; or one value continued over every line.
QByteArray doxyfile(qsizetype bytes, bool oneValue)
{
    static const QStringList keys = acceptedKeys();
    QByteArray out = "# Doxyfile\n";
    if (oneValue) {
        out += "INPUT                  = ";
        while (out.size() < bytes)
            out += "src/some/directory/with/sources \\\n";
        return out + "end\n";
    }
    for (int i = 0; out.size() < bytes; ++i)
        out += keys.at(i % keys.size()).toLatin1().leftJustified(23) + "= value " + QByteArray::number(i) + "\n";
    return out;
}

// Headings with text; or nothing but anchors and links between them, in
// headings whose levels climb and fall over a thousand steps.
QByteArray helpSource(qsizetype bytes, bool dense)
{
    QByteArray out = "<html><body>\n";
    for (int i = 0; out.size() < bytes; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (dense) {
            const int step = i % 2000;
            const QByteArray l = QByteArray::number(1 + (step < 1000 ? step : 1999 - step));
            out += "<h" + l + "><a name=\"a" + n + "\"></a>T" + n + "</h" + l + "><a href=\"#a" +
                QByteArray::number(i / 2) + "\">x</a>";
        } else {
            const QByteArray l = QByteArray::number(1 + i % 3);
            out += "<h" + l + "><a name=\"s" + n + "\"></a>Section " + n + "</h" + l + ">\n<p>";
            for (int k = 0; k < 20; ++k)
                out += "The workbench keeps its settings beside the program and reads them at start.<br>\n";
            out += "See <a href=\"#s" + QByteArray::number(i / 2) + "\">an earlier section</a>.</p>\n";
        }
    }
    return out + "</body></html>\n";
}

// Entries of the flag list as the catalogue writes them; or names of the
// flag folder and nothing else, each replaced by a longer text.
QByteArray flagList(qsizetype bytes, bool onlyNames)
{
    QByteArray out = "[\n";
    for (int i = 0; out.size() < bytes; ++i) {
        if (onlyNames)
            out += "['n', cdn_host + cdn_host + cdn_host + cdn_suff + cdn_suff + cdn_suff],\n";
        else
            out += "  ['Country " + QByteArray::number(i) + "', cdn_host + 'C" + QByteArray::number(i) +
                "' + cdn_suff],\n";
    }
    return out + "]\n";
}

// ---- readers, as the program reads --------------------------------------

void readSettings(const QString &path)
{
    (void)IniDocument::load(path).value(QStringLiteral("common"), QStringLiteral("language"));
}

void readCatalogue(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(2);
    const QByteArray data = f.readAll();
    (void)parseCatalogueFile(data, catalogueKind(data)).size();
}

void readDoxyfile(const QString &path)
{
    // The reader prints the source and a line per key: not what is measured.
    std::fflush(stdout);
    const int saved = dup(STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);
    try {
        interpreter_DoxyGen reader(path);
        reader.parse();
    } catch (const ENoParserError &) {
    }
    std::fflush(stdout);
    dup2(saved, STDOUT_FILENO);
    close(null);
    close(saved);
}

class CountingSink : public PageSink
{
public:
    void open(const QString &) override { ++pages; }
    void write(std::string_view bytes) override { written += qsizetype(bytes.size()); }
    void close() override {}
    int pages = 0;
    qsizetype written = 0;
};

void readHelpSource(const QString &path)
{
    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    HTMLTopicSplitter splitter(project, HTMLTopicSplitter::readSource(path), std::make_unique<CountingSink>());
    splitter.warn = [](const QString &) {};
    splitter.run();
}

void readFlagList(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(2);
    const QByteArray bytes = f.readAll();
    (void)guistartup::parseFlagList(QString::fromUtf8(bytes), QStringLiteral("http://cdn.example")).size();
}

// The reference: no reader, only the file read and its lines held in a hash
// as many small entries, which is what every reader above ends with. Its
// growth from the small to the large size is what memory alone costs on
// this machine (caches, page faults), measured in the same run.
QByteArray referenceLines(qsizetype bytes)
{
    QByteArray out;
    for (int i = 0; out.size() < bytes; ++i)
        out += "line " + QByteArray::number(i) + " of the reference, held as one entry\n";
    return out;
}

void holdLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::exit(2);
    const QByteArray bytes = f.readAll();
    QHash<QByteArray, int> lines;
    for (qsizetype from = 0; from < bytes.size();) {
        qsizetype to = bytes.indexOf('\n', from);
        if (to < 0)
            to = bytes.size();
        lines.insert(bytes.mid(from, to - from), int(from));
        from = to + 1;
    }
}

// ---- measuring ------------------------------------------------------------

struct Sizes
{
    qsizetype bytes[3];
    const char *names[4]; // the three sizes and the ratio's column
};

const Sizes kFiles = {{1 * kMB, 10 * kMB, 50 * kMB}, {"1 MB", "10 MB", "50 MB", "50/1"}};
// Catalogue tables are small texts: read from 100 KB up.
const Sizes kTables = {{kMB / 10, 1 * kMB, 10 * kMB}, {"100 KB", "1 MB", "10 MB", "10/0.1"}};

struct Case
{
    const Sizes *sizes;
    const char *reader;
    const char *shape;
    std::function<QByteArray(qsizetype)> make;
    std::function<void(const QString &)> read;
};

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Processor time, not wall time: on a shared machine the wall clock mostly
// measures the neighbours.
double bestSeconds(const Case &c, const QString &path, int runs)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const double start = cpuSeconds();
        c.read(path);
        best = std::min(best, cpuSeconds() - start);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    // Large blocks would come fresh from the kernel at every run, small ones
    // from memory freed by the run before: keep all of them on the heap, so
    // that the sizes compare the readers and not the page faults.
    mallopt(M_MMAP_MAX, 0);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    {
        QFile gz(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
        if (!gz.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "no catalogue in the build\n");
            return 2;
        }
        const QByteArray bytes = gz.readAll();
        installCatalog(parseCatalogueFile(bytes, catalogueKind(bytes)));
    }
    const std::vector<Case> cases = {
        {&kFiles, "reference", "lines held in a hash", referenceLines, holdLines},
        {&kFiles, "settings", "sections of 50 keys", [](qsizetype n) { return settingsFile(n, false); }, readSettings},
        {&kFiles, "settings", "all keys in one section", [](qsizetype n) { return settingsFile(n, true); }, readSettings},
        {&kFiles, "catalogue", "packed, distinct entries", [](qsizetype n) { return gzip(moFile(n, false)); }, readCatalogue},
        {&kFiles, "catalogue", "every entry names one range", [](qsizetype n) { return moFile(n, true); }, readCatalogue},
        {&kFiles, "Doxyfile", "accepted keys", [](qsizetype n) { return doxyfile(n, false); }, readDoxyfile},
        {&kFiles, "Doxyfile", "one value continued", [](qsizetype n) { return doxyfile(n, true); }, readDoxyfile},
        {&kFiles, "help source", "headings with text", [](qsizetype n) { return helpSource(n, false); }, readHelpSource},
        {&kFiles, "help source", "anchors, links, deep levels", [](qsizetype n) { return helpSource(n, true); },
         readHelpSource},
        {&kTables, "reference", "lines held in a hash", referenceLines, holdLines},
        {&kTables, "flag list", "entries as written", [](qsizetype n) { return flagList(n, false); },
         readFlagList},
        {&kTables, "flag list", "folder names only", [](qsizetype n) { return flagList(n, true); }, readFlagList},
    };

    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/input");
    bool over = false;
    const Sizes *header = nullptr;
    double referenceRatio = 0;
    for (const Case &c : cases) {
        const bool reference = QByteArray(c.reader) == "reference";
        if (argc > 2 && !reference && !QByteArray(c.reader).append(' ').append(c.shape).contains(argv[2]))
            continue;
        const qsizetype *sizes = c.sizes->bytes;
        // Linear is the ratio of the sizes; the aim allows a fifth more.
        const double linear = double(sizes[2]) / double(sizes[0]);
        if (header != c.sizes) {
            header = c.sizes;
            referenceRatio = 0;
            const char *const *n = header->names;
            std::printf("%-12s %-30s %10s %10s %10s %8s  (aim at most %.0fx, or 1.2 times the reference)\n",
                        "reader", "shape", n[0], n[1], n[2], n[3], 1.2 * linear);
        }
        double seconds[3] = {};
        for (int i = 0; i < 3; ++i) {
            // The size is that of the content a reader takes in: a packed
            // catalogue is sized by what it inflates to.
            const QByteArray input = c.make(sizes[i]);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(input) != input.size())
                return 2;
            f.close();
            // Small inputs are quick and noisy: more runs, best taken.
            seconds[i] = bestSeconds(c, path, i == 0 ? runs * 3 : runs);
        }
        const double ratio = seconds[2] / seconds[0];
        // Memory's own growth, when the reference shows more than linear,
        // is not the readers' to answer for.
        if (reference)
            referenceRatio = ratio;
        const double allowed = 1.2 * std::max(linear, referenceRatio);
        const bool tooSlow = ratio > allowed;
        over = over || tooSlow;
        std::printf("%-12s %-30s %9.4fs %9.4fs %9.4fs %7.1fx%s\n", c.reader, c.shape, seconds[0], seconds[1],
                    seconds[2], ratio, tooSlow ? "  over" : "");
        std::fflush(stdout);
    }
    return over ? 1 : 0;
}
