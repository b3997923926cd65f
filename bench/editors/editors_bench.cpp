// A 5 MB, 100,000-line dBase program on the editors page, every figure next
// to a plain QPlainTextEdit measured in the same run:
//  1. open to first paint, and the memory it takes (at first paint and once
//     the colouring has settled); scrolling through the file, painted;
//  2. full highlighting per language: load until the colours have settled;
//  3. one keystroke at line 90,000, painted;
//  4. typing "/*" on line 1 and removing it: the keystroke's return, the
//     time until the colours settle and the longest event-loop turn on the way;
//  5. 100 open/replace cycles: memory and objects before and after;
//  6. a keystroke in a 2 MB file of one line (a minified script), painted.
// Aims: open, scroll and keystroke within 3x of the plain editor; every
// language fully coloured within 2x of a plain load; no event-loop turn over
// 50 ms while colouring or typing; no growth in 5; in 6 a keystroke well under
// 100 ms where the plain editor stalls.
//
//   bench_editors [file.prg]
#include <editors/applicationeditorspage.h>
#include <editors/editortextedit.h>
#include <editors/sourcecodeeditorbase.h>

#include <startup/batchseam.h>
#include <startup/genv.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBlock>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kLines = 100000;

QByteArray makeProgram()
{
    QByteArray src;
    src.reserve(5 * 1024 * 1024 + 1024);
    for (int i = 0; i < kLines; ++i) {
        switch (i % 4) {
        case 0: src += "** block " + QByteArray::number(i) + " of the generated report program ......\n"; break;
        case 1: src += "SET COLOR TO w+/b   && colour of the line number " + QByteArray::number(i) + "\n"; break;
        case 2: src += "@ 10, 20 SAY \"Line " + QByteArray::number(i) + " of the report\" + \" and more text\"\n"; break;
        default: src += "IF total > 1 .AND. x < 2   // do the check once more here\n"; break;
        }
    }
    return src;
}

double ms(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double rssMb()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Shows the widget and waits for its first paint.
void paintOnce(QWidget *w)
{
    w->show();
    w->repaint();
    QCoreApplication::processEvents();
}

void typeAt(QPlainTextEdit *editor, int line, const QString &text)
{
    QTextCursor c(editor->document()->findBlockByNumber(line));
    editor->setTextCursor(c);
    editor->centerCursor();
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QCoreApplication::sendEvent(editor, &press);
    }
    editor->viewport()->repaint();
}

void removeAt(QPlainTextEdit *editor, int count)
{
    for (int i = 0; i < count; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
        QCoreApplication::sendEvent(editor, &press);
    }
    editor->viewport()->repaint();
}

// Runs the event loop until the highlighter has coloured everything;
// longestTurn gets the longest single pass of the loop.
double settle(SourceCodeEditorBase *highlighter, double *longestTurn = nullptr)
{
    double longest = 0;
    const double total = ms([&] {
        while (highlighter && !highlighter->isSettled())
            longest = qMax(longest, ms([] { QCoreApplication::processEvents(); }));
    });
    if (longestTurn)
        *longestTurn = longest;
    return total;
}

void scrollThrough(QPlainTextEdit *editor)
{
    QScrollBar *bar = editor->verticalScrollBar();
    const int steps = 200;
    for (int i = 0; i <= steps; ++i) {
        bar->setValue(static_cast<int>(static_cast<qint64>(bar->maximum()) * i / steps));
        editor->viewport()->repaint();
    }
}

int objectCount(QObject *root)
{
    return root->findChildren<QObject *>().size();
}

void row(const char *what, double ours, double plain)
{
    std::printf("%-44s %10.1f ms %10.1f ms   %5.2fx\n", what, ours, plain, plain > 0 ? ours / plain : 0.0);
}

const char *verdict(bool met)
{
    return met ? "met" : "missed";
}

void alone(const char *what, double ours)
{
    std::printf("%-44s %10.1f ms %13s\n", what, ours, "-");
}

void memoryRow(const char *what, double ours, double plain)
{
    std::printf("%-44s %10.1f MB %10.1f MB   %5.2fx\n", what, ours, plain, plain > 0 ? ours / plain : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("KESTROM_BATCH", "1");
    QApplication app(argc, argv);
    seam::reload();
    QTemporaryDir dir;
    const QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("big.prg"));
    if (argc <= 1) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(makeProgram()) < 0)
            return 1;
    }
    std::printf("file: %s, %.1f MB\n", qPrintable(path), QFile(path).size() / (1024.0 * 1024.0));
    std::printf("%-44s %13s %13s   %s\n", "", "editors", "plain", "ratio");

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QString text = QString::fromUtf8(file.readAll());

    // 1. Open to first paint.
    const double rss0 = rssMb();
    QPlainTextEdit plain;
    plain.resize(1000, 700);
    const double plainOpen = ms([&] {
        plain.setPlainText(text);
        paintOnce(&plain);
    });
    const double rssPlain = rssMb() - rss0;

    QWidget window;
    window.resize(1200, 800);
    QWidget *tab = new QWidget(&window);
    auto *page = new ApplicationEditorsPage(&window, tab, QStringLiteral("dbase"));
    tab->resize(1200, 800);
    const double rss1 = rssMb();
    const double ourOpen = ms([&] {
        page->openFile(path);
        paintOnce(&window);
    });
    const double rssOurs = rssMb() - rss1;
    auto *editor = qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data());
    row("open to first paint", ourOpen, plainOpen);
    memoryRow("memory at first paint", rssOurs, rssPlain);
    double longestOpening = 0;
    alone("colours settled after first paint", settle(editor->highlighter, &longestOpening));
    alone("  longest event-loop turn meanwhile", longestOpening);
    memoryRow("memory once coloured", rssMb() - rss1, rssPlain);
    row("scroll through the file, 200 pages painted", ms([&] { scrollThrough(editor); }),
        ms([&] { scrollThrough(&plain); }));

    // 2. Full highlighting, per language.
    double longestColouring = 0;
    for (const char *type : {"dbase", "pascal", "isoc", "lisp"}) {
        EditorTextEdit other(nullptr, QString(), QLatin1String(type));
        double longest = 0;
        const double ours = ms([&] {
            other.setPlainText(text);
            settle(other.highlighter, &longest);
        });
        longestColouring = qMax(longestColouring, longest);
        QPlainTextEdit bare;
        const double base = ms([&] { bare.setPlainText(text); });
        row((QByteArray("load, colours settled: ") + type).constData(), ours, base);
        std::printf("  aim: within 2x of a plain load: %s\n", verdict(ours <= 2 * base));
    }
    alone("  longest event-loop turn while colouring", longestColouring);

    // 3. One keystroke at line 90,000.
    const int keys = 50;
    const double ourKey = ms([&] { for (int i = 0; i < keys; ++i) typeAt(editor, 90000, QStringLiteral("x")); }) / keys;
    const double plainKey = ms([&] { for (int i = 0; i < keys; ++i) typeAt(&plain, 90000, QStringLiteral("x")); }) / keys;
    row("keystroke at line 90,000, painted", ourKey, plainKey);

    // 4. The cascade: "/*" on line 1 colours every following line.
    double longest = 0;
    const double typing = ms([&] { typeAt(editor, 0, QStringLiteral("/*")); });
    row("typing /* on line 1, keystrokes return", typing, ms([&] { typeAt(&plain, 0, QStringLiteral("/*")); }));
    alone("  colours settled", settle(editor->highlighter, &longest));
    alone("  longest event-loop turn meanwhile", longest);
    const double longestAfterTyping = longest;
    const double removing = ms([&] { removeAt(editor, 2); });
    row("removing it, keystrokes return", removing, ms([&] { removeAt(&plain, 2); }));
    alone("  colours settled", settle(editor->highlighter, &longest));
    alone("  longest event-loop turn meanwhile", longest);
    // A keystroke is one turn of the loop, so it counts as one too.
    const double longestTurn =
        std::max({longestOpening, longestColouring, longestAfterTyping, longest, ourKey, typing / 2, removing / 2});
    std::printf("aim: no event-loop turn over 50 ms while colouring or typing (longest %.1f ms): %s\n", longestTurn,
                verdict(longestTurn <= 50));

    // 5. Open/replace cycles; the first ones warm the allocator.
    editor->document()->setModified(false);
    for (int i = 0; i < 5; ++i)
        page->openFile(path);
    QCoreApplication::processEvents();
    const double rssBefore = rssMb();
    const int objectsBefore = objectCount(&window);
    const double cycles = ms([&] {
        for (int i = 0; i < 100; ++i) {
            page->openFile(path);
            QCoreApplication::processEvents();
        }
    });
    const double rssAfter = rssMb();
    const int objectsAfter = objectCount(&window);
    std::printf("100 open/replace cycles: %.0f ms; memory %.1f MB -> %.1f MB; objects %d -> %d%s\n", cycles,
                rssBefore, rssAfter, objectsBefore, objectsAfter,
                objectsAfter > objectsBefore ? "  (GROWTH)" : "");

    // 6. One line of 2 MB.
    const QString oneLine = dir.filePath(QStringLiteral("minified.js"));
    {
        QFile f(oneLine);
        if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray("var a=1;").repeated(262144) + "\n") < 0)
            return 1;
    }
    // A page of its own, in place of the dBase page.
    tab->hide();
    QWidget *scriptTab = new QWidget(&window);
    scriptTab->resize(1200, 800);
    auto *scripts = new ApplicationEditorsPage(&window, scriptTab, QStringLiteral("javascript"));
    scripts->openFile(oneLine);
    scriptTab->show();
    paintOnce(&window);
    auto *longEditor = qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data());
    QPlainTextEdit plainLong;
    plainLong.resize(1000, 700);
    plainLong.setPlainText(QString(QStringLiteral("var a=1;")).repeated(262144));
    paintOnce(&plainLong);
    // The cursor is placed once; each keystroke then returns and is painted.
    const auto keystrokes = [](QPlainTextEdit *editor, int count) {
        editor->setTextCursor(QTextCursor(editor->document()->firstBlock()));
        return ms([&] {
                   for (int i = 0; i < count; ++i) {
                       QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("x"));
                       QCoreApplication::sendEvent(editor, &press);
                       editor->viewport()->repaint();
                   }
               })
               / count;
    };
    row("keystroke in a 2 MB line, painted", keystrokes(longEditor, 5), keystrokes(&plainLong, 5));
    return 0;
}
