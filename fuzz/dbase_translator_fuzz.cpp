// Any bytes as a source: the scanner and the dBase translator (plain and
// form programs), then the Pascal and Lisp readers, must end without a
// crash or an endless loop; output calls stay on one line, the line
// counter never drops below 1 and no parse reports more than the limit.
// Reports are recorded, not printed.
#include <translators/interpreterdbase.h>
#include <translators/interpreterlisp.h>
#include <translators/interpreterpascal.h>

#include <startup/genv.h>
#include <startup/parsereporter.h>

#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void checkGenerated()
{
    if (genv.line_row < 1)
        std::abort();
    for (const QString &line : genv.text_code.split(QLatin1Char('\n'))) {
        if (line.contains(QLatin1Char('\r')))
            std::abort();
        const QString code = line.trimmed();
        if (code.startsWith(QLatin1String("console.win.print_line(")) && !code.endsWith(QLatin1Char(')')))
            std::abort();
    }
}

template <typename T>
void parseWith(const QString &text, int headerMode = -1)
{
    RecordingParseReporter reports;
    const ScopedParseReporter recording(reports);
    T t(QStringLiteral("fuzz.src"), interpreter_base::FromText{text});
    if (headerMode >= 0)
        t.setHeaderMode(headerMode == 1);
    t.parse();
    checkGenerated();
    // The limit's reports and the one notice after them.
    if (reports.entries.size() > kMaxParseReports + 1)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Dialogs print themselves and return; no screen is needed.
    setenv("KESTROM_BATCH", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text;
    try {
        text = decodeSourceText(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    } catch (const UnicodeDecodeError &) {
        return 0;
    }
    parseWith<interpreter_dBase>(text, 0);
    parseWith<interpreter_dBase>(text, 1);
    parseWith<interpreter_Pascal>(text);
    parseWith<interpreter_Lisp>(text);
    return 0;
}
