/*
 * Passes parse errors to the current reporter and caps how many one parse may show. The reporter,
 * count and suppressed flag are shared by the whole program, so resetParseReports must run before
 * each parse, or the next one inherits the old count.
 */
#include "parsereporter.h"

#include "catalogue.h"
#include "dialogs.h"
#include "genv.h"
#include "reports.h"

namespace {
DialogParseReporter s_dialogs;
ParseReporter *s_reporter = &s_dialogs;
int s_count = 0;
bool s_suppressed = false;
} // namespace

ParseReporter::~ParseReporter() = default;

void DialogParseReporter::report(const ParseReport &r)
{
    showException(parseErrorReport(r.message, r.line, r.script, r.sourceFile, r.sourceLine));
}

void DialogParseReporter::suppressed(const QString &text)
{
    showError(text);
}

void RecordingParseReporter::report(const ParseReport &r)
{
    entries << QStringLiteral("report: ") + r.message + QStringLiteral(" @ ") + QString::number(r.line);
}

void RecordingParseReporter::suppressed(const QString &text)
{
    entries << QStringLiteral("suppressed: ") + text;
}

ScopedParseReporter::ScopedParseReporter(ParseReporter &reporter)
    : m_previous(s_reporter)
{
    s_reporter = &reporter;
}

ScopedParseReporter::~ScopedParseReporter()
{
    // Nested scopes must end in reverse order, or a reporter already gone could be put back.
    s_reporter = m_previous;
}

void deliverParseReport(const ParseReport &r)
{
    if (s_suppressed)
        return;
    // Reports 1 to 20 are delivered, the 21st becomes the notice, and later ones return above. The
    // flag is set before the notice goes out, so an error raised while showing it is dropped.
    if (s_count == kMaxParseReports) {
        // One bad expression must not open thousands of dialogs.
        s_suppressed = true;
        genv.have_errors = true;
        s_reporter->suppressed(_("too many errors, further errors were suppressed."));
        return;
    }
    ++s_count;
    s_reporter->report(r);
}

void resetParseReports()
{
    s_count = 0;
    s_suppressed = false;
}

int parseReportCount()
{
    return s_count;
}

bool parseReportsSuppressed()
{
    return s_suppressed;
}
