// Two measurements, each the median of several runs:
//  1. translating a generated 20,000-statement dBase program, next to
//     CPython compiling (and marshalling) the text it generates; the aim is
//     translation at most half of the compile;
//  2. 20,000 print_line calls and then showing the console, in microseconds
//     per call (aim: under 5), next to redrawing after every call;
//  3. a program's run as the runner does it, watched so that it can be
//     stopped, next to the same code run unwatched; the aim is at most 5 %
//     more.
//
//   bench_translators [runs]
#include <widgets/dosconsolewindow.h>
#include <translators/interpreterdbase.h>
#include <translators/scriptrunner.h>

#include <startup/genv.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

constexpr int kStatements = 20000;
constexpr int kPrints = 20000;
constexpr int kLoopPasses = 5000000;

QString makeProgram()
{
    QString src;
    src.reserve(kStatements * 40);
    int n = 0;
    while (n < kStatements) {
        const QString i = QString::number(n);
        src += QStringLiteral("** block ") + i + QLatin1Char('\n');
        src += QStringLiteral("SET COLOR TO w+/b\n");
        src += QStringLiteral("@ ") + QString::number(n % 80 + 1) + QStringLiteral(", ") + QString::number(n % 25 + 1)
            + QStringLiteral(" SAY \"Line ") + i + QStringLiteral("\" + \" of the report\"\n");
        src += QStringLiteral("total") + i + QStringLiteral(" = 1.5 * (2 + ") + i + QStringLiteral(")\n");
        src += QStringLiteral("FOR k = 1 TO 3\n");
        src += QStringLiteral("   ? \"row\\t\" + \"value\"\n");
        src += QStringLiteral("NEXT\n");
        n += 6; // SET, @, assignment, FOR, ?, NEXT
    }
    return src;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double timeMs(const std::function<void()> &fn)
{
    QElapsedTimer t;
    t.start();
    fn();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTROM_BATCH", "1");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const QString program = makeProgram();
    std::vector<double> translate, compile;
    QString generated;
    for (int r = 0; r < runs; ++r) {
        translate.push_back(timeMs([&]() {
            interpreter_dBase d(QStringLiteral("bench.prg"), interpreter_base::FromText{program});
            d.parse();
        }));
        generated = QStringLiteral("def pre_EntryPoint():\n") + genv.text_code;
        QByteArray image;
        ScriptReport report;
        compile.push_back(timeMs([&]() {
            report = scriptrunner::compileImage(generated, QStringLiteral("bench.bin"), image);
        }));
        if (!report.ok()) {
            std::fprintf(stderr, "the generated program does not compile:\n%s\n", qPrintable(report.text()));
            return 1;
        }
    }
    const double t = median(translate), c = median(compile);
    std::printf("dBase translation, %d statements (%lld generated lines)\n", kStatements,
                static_cast<long long>(generated.count(QLatin1Char('\n'))));
    std::printf("  translate            %8.2f ms\n", t);
    std::printf("  CPython compile      %8.2f ms  (compile() and marshal of the generated text)\n", c);
    std::printf("  translate / compile  %8.3f     (aim: at most 0.5)\n\n", t / c);

    std::vector<double> batched, eager;
    for (int r = 0; r < runs; ++r) {
        DOSConsoleWindow w;
        batched.push_back(timeMs([&]() {
            for (int i = 0; i < kPrints; ++i) {
                w.gotoxy(i % 70 + 1, i % 25 + 1);
                w.print_line(QStringLiteral("0123456789"));
            }
            w.show();
            QCoreApplication::processEvents();
        }));
        // What a redraw per call would cost, from a short sample.
        DOSConsoleWindow e;
        const int sample = 200;
        eager.push_back(timeMs([&]() {
            for (int i = 0; i < sample; ++i) {
                e.gotoxy(i % 70 + 1, i % 25 + 1);
                e.print_line(QStringLiteral("0123456789"));
                e.flushRedraw();
            }
        }) * kPrints / sample);
    }
    const double b = median(batched), g = median(eager);
    std::printf("Console, %d print_line calls, then shown\n", kPrints);
    std::printf("  per call             %8.3f us  (aim: under 5)\n", b * 1000.0 / kPrints);
    std::printf("  redraw on every call %8.1f us per call (for comparison)\n", g * 1000.0 / kPrints);

    // The loop is defined once; both runs call the same function.
    ScriptReport defined;
    scriptrunner::evaluate(QStringLiteral("exec('def _bench_loop():\\n    total = 0\\n    for i in range(%1):\\n"
                                          "        total += i * 2\\n    return total\\n', globals())")
                               .arg(kLoopPasses),
                           &defined);
    QByteArray call;
    const ScriptReport compiled = scriptrunner::compileImage(QStringLiteral("_bench_loop()\n"), QStringLiteral("bench.bin"), call);
    if (!defined.ok() || !compiled.ok()) {
        std::fprintf(stderr, "the loop does not run:\n%s%s\n", qPrintable(defined.text()), qPrintable(compiled.text()));
        return 1;
    }
    // In pairs, in turns first and second, so a load that changes during
    // the measurement weighs on both sides alike.
    std::vector<double> watched, unwatched, ratios;
    for (int r = 0; r < 2 * runs; ++r) {
        const auto runUnwatched = [&]() { return timeMs([&]() { scriptrunner::evaluate(QStringLiteral("_bench_loop()")); }); };
        const auto runWatched = [&]() { return timeMs([&]() { scriptrunner::executeImage(call); }); };
        const double u = r % 2 ? runUnwatched() : 0.0;
        const double w = runWatched();
        const double u2 = r % 2 ? u : runUnwatched();
        watched.push_back(w);
        unwatched.push_back(u2);
        ratios.push_back(w / u2);
    }
    std::printf("\nRunning a loop of %d passes that prints nothing\n", kLoopPasses);
    std::printf("  unwatched            %8.2f ms\n", median(unwatched));
    std::printf("  watched (stoppable)  %8.2f ms\n", median(watched));
    std::printf("  watched / unwatched  %8.3f     (median of %d pairs; aim: at most 1.05)\n", median(ratios),
                int(ratios.size()));
    return 0;
}
