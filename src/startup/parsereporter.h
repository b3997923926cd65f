#pragma once
// Where parse-error reports go. genv.unexpectedError builds a ParseReport and
// hands it to the registered reporter: by default the exception dialog (in
// batch mode its printed form), in tests and fuzzers a list. The error limit
// lives here too: after kMaxParseReports reports in one parse the rest are
// dropped, the reporter is told once, and the parse counts as failed.
#include <QString>
#include <QStringList>

struct ParseReport
{
    QString message;    // e.g. "assign sign expected."
    int line = 1;       // line of the script
    QString script;     // the script's name
    QString sourceFile; // place in our source that raised it
    int sourceLine = 0;
};

class ParseReporter
{
public:
    virtual ~ParseReporter();
    virtual void report(const ParseReport &r) = 0;
    // Said once per parse, when the limit is passed.
    virtual void suppressed(const QString &text) = 0;
};

// Shows each report in the exception dialog, the notice in the error dialog.
class DialogParseReporter : public ParseReporter
{
public:
    void report(const ParseReport &r) override;
    void suppressed(const QString &text) override;
};

// Keeps every report as "report: <message> @ <line>" and the notice as
// "suppressed: <text>".
class RecordingParseReporter : public ParseReporter
{
public:
    void report(const ParseReport &r) override;
    void suppressed(const QString &text) override;
    QStringList entries;
};

// Installs a reporter for as long as it lives; the previous one returns after.
class ScopedParseReporter
{
public:
    explicit ScopedParseReporter(ParseReporter &reporter);
    ~ScopedParseReporter();
    ScopedParseReporter(const ScopedParseReporter &) = delete;
    ScopedParseReporter &operator=(const ScopedParseReporter &) = delete;

private:
    ParseReporter *m_previous;
};

constexpr int kMaxParseReports = 20;

// Passes a report on, unless the limit of this parse has been reached.
void deliverParseReport(const ParseReport &r);
// A parse starts: the count goes back to 0.
void resetParseReports();
// Reports delivered in this parse (at most kMaxParseReports).
int parseReportCount();
// True once the limit was passed; the parse has failed and reports are dropped.
bool parseReportsSuppressed();
