/*
 * Checks the texts and return codes a user meets when something goes wrong, along with scripted
 * dialog answers, log records and console colours. Parse errors are raised through genv, counted
 * up to a limit and passed to the current reporter; without a recorder they come out on stderr as
 * dialog texts. Whole modes run through runModeWrapped(), which turns exceptions into text on
 * stdout and a return code. Counters, genv and the answer script are shared by the process, so the
 * limit tests reset the counters before raising errors and the script test removes its answers
 * when done.
 */
#include <startup/batchseam.h>
#include <support/streamcapture.h>
#include <startup/commandline.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/logger.h>
#include <startup/parsereporter.h>
#include <startup/reports.h>

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

TEST(Reports, ParseErrorReportReadsAsTheUserSeesIt)
{
    const QString report = parseErrorReport(QStringLiteral("assign sign expected."), 3, QStringLiteral("demo.prg"),
                                            QStringLiteral("src/translators/dbase.cpp"), 120);
    EXPECT_EQ(report, QStringLiteral("Exception occur at parsing:\n"
                                     "type      : unexpectedParserException\n"
                                     "value     : 1\n"
                                     "reason    : assign sign expected. at line: '3' in: 'demo.prg'.\n"
                                     "\n"
                                     "----------------------------------------\n"
                                     "file : src/translators/dbase.cpp\n"
                                     "line : 120"));
}

TEST(Reports, ConsoleReportHasSixLinesAndNamesOurSource)
{
    int raisedAt = 0;
    try {
        // The throw must stay on the line right after this one, or raisedAt no longer matches the
        // line the exception records.
        raisedAt = __LINE__ + 1;
        throw OSError(QStringLiteral("boom"));
    } catch (const KestromError &e) {
        const QStringList lines = consoleErrorReport(QStringLiteral("Exception occur:"), e).split('\n');
        ASSERT_EQ(lines.size(), 7); // six lines and the final line feed
        EXPECT_EQ(lines[0], QStringLiteral("Exception occur:"));
        EXPECT_EQ(lines[1], QStringLiteral("type : OSError"));
        EXPECT_EQ(lines[2], QStringLiteral("value: boom"));
        EXPECT_EQ(lines[3], QString(40, '-'));
        EXPECT_TRUE(lines[4].startsWith("file : ") && lines[4].endsWith("reports_test.cpp")) << lines[4].toStdString();
        EXPECT_EQ(lines[5], QStringLiteral("line : %1").arg(raisedAt));
    }
}

TEST(Reports, ExceptionTypesCarryTheirMessages)
{
    EXPECT_EQ(ENoParserError().message(), QStringLiteral("this exception marks no error, but end of data."));
    EXPECT_EQ(ENoParserError(QStringLiteral("x")).message(), QStringLiteral("x"));
    // This message holds a line feed, so it fills two lines wherever a report shows it.
    EXPECT_EQ(EInvalidParserError(QStringLiteral("FOO"), 7).message(), QStringLiteral("Exception: invalid id: 'FOO'\nline: 7"));
    EXPECT_EQ(e_no_more_data().message(), QStringLiteral("no more data"));
    EXPECT_EQ(StringRepeat(QStringLiteral("ab"), 3), QStringLiteral("ababab"));
}

TEST(Reports, ParseErrorOperationsShowTheirReasonsThroughTheSeam)
{
    struct Case { std::function<void()> raise; const char *reason; };
    // The cases set neither line nor file: the '1' and the example program's name expected below
    // come from genv as it stands.
    const Case cases[] = {
        {[] { genv.unexpectedToken("ENDIF"); }, "unexpected token: 'ENDIF'"},
        {[] { genv.unexpectedChar("$"); }, "unexpected character: '$'"},
        {[] { genv.unexpectedEndOfLine(); }, "unexpected end of line"},
        {[] { genv.unexpectedEscapeSign(); }, "nunexpected escape sign"},
    };
    for (const Case &c : cases) {
        // A capture for each case keeps the reports apart, so that startsWith() looks at the
        // beginning of this one.
        StreamCapture capturedErr(StreamCapture::Stderr);
        c.raise();
        const QString err = capturedErr.finish();
        EXPECT_TRUE(err.startsWith("[Exception]\n")) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("reason    : %1 at line: '1' in: './examples/dbase/example1.prg'.")
                                     .arg(QLatin1String(c.reason))))
            << err.toStdString();
        EXPECT_TRUE(err.contains("reports_test.cpp")) << "names the raising place";
    }
}

TEST(ParseReporter, RecordsReportsAndStopsAtTheLimitUntilTheNextParse)
{
    // Declared before the scoped object and so destroyed after it: the recorder outlives its use
    // as the current reporter.
    RecordingParseReporter reports;
    const ScopedParseReporter recording(reports);
    genv.resetParseCounters();
    genv.have_errors = false;
    // 25 errors against a limit of 20: entries 0 to 19 are "bad 0" to "bad 19", entry 20 is the
    // notice of suppression, and the last four errors leave nothing.
    for (int i = 0; i < kMaxParseReports + 5; ++i)
        genv.unexpectedError(QStringLiteral("bad %1").arg(i));
    ASSERT_EQ(reports.entries.size(), kMaxParseReports + 1);
    EXPECT_EQ(reports.entries.first(), QStringLiteral("report: bad 0 @ 1"));
    EXPECT_EQ(reports.entries.at(kMaxParseReports - 1), QStringLiteral("report: bad 19 @ 1"));
    EXPECT_EQ(reports.entries.last(), QStringLiteral("suppressed: too many errors, further errors were suppressed."));
    EXPECT_TRUE(genv.have_errors) << "the parse has failed";

    // Resetting the counters begins a new parse: reports come through again and the count starts
    // from 0, so one error makes it 1.
    genv.resetParseCounters();
    genv.have_errors = false;
    genv.unexpectedError(QStringLiteral("next parse"));
    EXPECT_EQ(reports.entries.last(), QStringLiteral("report: next parse @ 1"));
    EXPECT_EQ(parseReportCount(), 1);
}

TEST(ParseReporter, DialogsShowTheLimitOnceAsAnError)
{
    // No recorder is installed here, so the reports take the dialog path to stderr. Of 23 errors
    // 20 are shown as exceptions, the 21st brings the notice, and two stay silent.
    genv.resetParseCounters();
    StreamCapture capturedErr(StreamCapture::Stderr);
    for (int i = 0; i < kMaxParseReports + 3; ++i)
        genv.unexpectedError(QStringLiteral("bad"));
    const QString err = capturedErr.finish();
    // Later tests that raise parse errors would otherwise find the limit used up.
    genv.resetParseCounters();
    genv.have_errors = false;
    EXPECT_EQ(err.count(QStringLiteral("[Exception]\nException occur at parsing:")), kMaxParseReports);
    EXPECT_EQ(err.count(QStringLiteral("[Error]\ntoo many errors, further errors were suppressed.\n")), 1);
}

TEST(Reports, UsageTextIsAlignedUnderTheProgramName)
{
    // The later lines are indented by 7 spaces, the width of "Usage: ".
    EXPECT_EQ(usageText(), QStringLiteral("Usage: kestrom --dbase   file.prg\n"
                                          "       kestrom --pascal  file.pas\n"
                                          "       kestrom --doxygen file.dox\n"
                                          "       kestrom --exec    file.bin\n"
                                          "       kestrom --gui\n"));
}

struct WrapperCase
{
    const char *name;
    std::function<void(const QString &)> mode;
    int code;
    // What stdout must begin with; the text after it is not compared.
    const char *output;
};

void PrintTo(const WrapperCase &c, std::ostream *os)
{
    *os << c.name;
}

class RunModeWrapper : public ::testing::TestWithParam<WrapperCase> {};

TEST_P(RunModeWrapper, ReportsByKindOfError)
{
    const auto &c = GetParam();
    StreamCapture capturedOut(StreamCapture::Stdout);
    const int code = runModeWrapped(c.mode, QString());
    const QString out = capturedOut.finish();
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(out.startsWith(QString::fromUtf8(c.output))) << out.toStdString();
}

// A missing settings key still counts as a normal end, with code 0 and a short rule before
// "Done."; the other exceptions give 1. Run-time, system and conversion errors get a line of their
// own and "abort.", the rest the longer report. "Other" shows a value of two lines, as its message
// holds a line feed. "ForeignException" throws a standard library type, which the wrapper must
// catch as well.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RunModeWrapper,
    ::testing::Values(
        WrapperCase{"Normal", [](const QString &) {}, 0, "Done.\n"},
        WrapperCase{"MissingSettingsKey", [](const QString &) { throw SettingsKeyError("k"); }, 0, "----\nDone.\n"},
        WrapperCase{"DivisionByZero", [](const QString &) { throw ZeroDivisionError("division by zero"); }, 1,
                    "Handling run-time error: division by zero\nabort.\n"},
        WrapperCase{"OperatingSystem", [](const QString &) { throw OSError(osErrorText(ENOENT, "x.bin")); }, 1,
                    "OS error: [Errno 2] No such file or directory: 'x.bin'\nabort.\n"},
        WrapperCase{"Conversion", [](const QString &) { throw ValueError("bad json"); }, 1,
                    "Could not convert data: bad json\nabort.\n"},
        WrapperCase{"Other", [](const QString &) { throw EInvalidParserError("FOO", 2); }, 1,
                    "Exception occur:\ntype : EInvalidParserError\nvalue: Exception: invalid id: 'FOO'\nline: 2\n"},
        WrapperCase{"ForeignException", [](const QString &) { throw std::runtime_error("plain"); }, 1,
                    "Exception occur:\n"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RunModeWrapper, OtherErrorEndsWithRuleAndTextThenAbort)
{
    StreamCapture capturedOut(StreamCapture::Stdout);
    runModeWrapped([](const QString &) { throw RuntimeError("went wrong"); }, QString());
    const QString out = capturedOut.finish();
    EXPECT_TRUE(out.endsWith(QString(40, '-') + "\nwent wrong\nabort.\n")) << out.toStdString();
    // QString::count() also counts overlapping matches, so a rule one dash longer would already
    // raise the number. Two means two rules of exactly 40 dashes.
    EXPECT_EQ(out.count(QString(40, '-')), 2);
}

// requestExit() throws, and the wrapper must let that through: neither "Done." nor "abort." is
// printed, and the code reaches the caller inside the exception.
TEST(RunModeWrapper, ExitRequestPassesThroughUnchanged)
{
    StreamCapture capturedOut(StreamCapture::Stdout);
    try {
        runModeWrapped([](const QString &) { requestExit(1); }, QString());
        ADD_FAILURE() << "exit request swallowed";
    } catch (const ExitRequest &r) {
        EXPECT_EQ(r.code(), 1);
    }
    EXPECT_EQ(capturedOut.finish().toStdString(), "");
}

TEST(BatchSeam, ScriptedAnswersPickButtonsCancelOrTheAffirmativeOne)
{
    using B = QMessageBox;
    // std::nullopt means that there is no scripted answer and picks the affirmative button; an
    // empty string is an answer and picks the refusing one, No or Cancel. Other text is matched to
    // a button without regard to case, and text that fits none is treated like no answer.
    EXPECT_EQ(batchAnswer(B::Yes | B::No, std::nullopt), B::Yes);
    EXPECT_EQ(batchAnswer(B::Ok | B::Cancel, std::nullopt), B::Ok);
    EXPECT_EQ(batchAnswer(B::Yes | B::No, QStringLiteral("no")), B::No);
    EXPECT_EQ(batchAnswer(B::Yes | B::No, QStringLiteral("")), B::No);
    EXPECT_EQ(batchAnswer(B::Ok | B::Cancel, QStringLiteral("")), B::Cancel);
    EXPECT_EQ(batchAnswer(B::Ok | B::Cancel, QStringLiteral("OK")), B::Ok);
    EXPECT_EQ(batchAnswer(B::Yes | B::No, QStringLiteral("Retry")), B::Yes) << "unknown answer: affirmative";
}

TEST(BatchSeam, AnswersAreConsumedInOrderByEveryKindOfDialog)
{
    // Four answers divided by |, the third one empty. The dialogs below draw on one script, so
    // their order must follow it; the fifth finds nothing left and gets Yes. reload() makes the
    // seam take up the new value.
    qputenv("KESTROM_ANSWERS", "No|typed text||/tmp/chosen");
    seam::reload();
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_EQ(messageBox(nullptr, QMessageBox::Question, "Quit", "Would you close the Application?",
                         QMessageBox::Yes | QMessageBox::No), QMessageBox::No);
    bool ok = false;
    EXPECT_EQ(getText(nullptr, "Name", "Project name:", QString(), &ok), QStringLiteral("typed text"));
    EXPECT_TRUE(ok);
    EXPECT_EQ(getOpenFileName(nullptr, "Open", "/home"), QString()) << "empty answer cancels";
    EXPECT_EQ(getExistingDirectory(nullptr, "Folder"), QStringLiteral("/tmp/chosen"));
    EXPECT_EQ(messageBox(nullptr, QMessageBox::Question, "Again", "?", QMessageBox::Yes | QMessageBox::No),
              QMessageBox::Yes) << "script used up";
    const QString err = capturedErr.finish();
    EXPECT_TRUE(err.startsWith("[Quit]\nWould you close the Application?\n[Name]\nProject name:\n")) << err.toStdString();
    qunsetenv("KESTROM_ANSWERS");
    seam::reload();
}

TEST(Logger, RecordsLookLikeTimeLevelMessage)
{
    // 42 milliseconds must come out as 042, padded to three digits after a comma.
    const QDateTime t(QDate(2026, 12, 15), QTime(5, 28, 13, 42));
    EXPECT_EQ(Logger::formatRecord(t, Logger::Info, QStringLiteral("init ok: session start...")),
              QStringLiteral("2026-12-15 05:28:13,042: INFO: init ok: session start...\n"));
    EXPECT_EQ(Logger::formatRecord(t, Logger::Debug, QStringLiteral("macro   : 3")),
              QStringLiteral("2026-12-15 05:28:13,042: DEBUG: macro   : 3\n"));
}

TEST(GlobalEnv, ConsoleColourPairsShareTheirColours)
{
    EXPECT_EQ(genv.concolors.size(), 22);
    EXPECT_EQ(genv.concolors.first(), QStringLiteral("n"));
    EXPECT_EQ(genv.concolors.last(), QStringLiteral("w+"));
    for (const char *pair : {"gb:bg", "rb:br", "rg:gr", "gb+:bg+", "rb+:br+", "rg+:gr+"}) {
        const QStringList p = QString::fromLatin1(pair).split(':');
        EXPECT_EQ(genv.consoleColor(p[0]), genv.consoleColor(p[1])) << pair;
        // Two names without a colour would be equal as well, both empty, so the pair must also
        // have one.
        EXPECT_FALSE(genv.consoleColor(p[0]).isEmpty());
    }
    EXPECT_EQ(genv.consoleColor("gb"), QStringLiteral("#8B008B"));
    // 47 characters, among them neither the capital A nor the dot.
    EXPECT_EQ(genv.ascii_charset.size(), 26 + 10 + 11);
    EXPECT_FALSE(genv.ascii_charset.contains("A"));
    EXPECT_FALSE(genv.ascii_charset.contains("."));
}

} // namespace
