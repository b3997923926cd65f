/*
 * Runs a translator on a piece of source and gathers the outcome as text that tests can compare.
 * translate() captures standard error during the run, shortens the printed dialogs to one entry
 * each, and takes the generated code and error flag from the shared genv; describe() joins these
 * into one block. recordedCalls() goes further and executes generated code in the embedded
 * interpreter. The other helpers cut out console output, build expected screens and redirect the
 * internal directory for one test.
 */
#include "translatorharness.h"
#include <support/streamcapture.h>

#include <translators/interpreterdbase.h>
#include <translators/interpreterlisp.h>
#include <translators/interpreterpascal.h>
#include <translators/scriptrunner.h>

#include <startup/genv.h>
#include <startup/parsereporter.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

QStringList dialogsIn(const std::string &stderrText)
{
    static const QRegularExpression title(QStringLiteral("^\\[(Information|Warning|Error|Exception)\\]$"));
    // The line "reason : bad token at line: '12' in: 'input'." becomes "report: bad token @ 12".
    static const QRegularExpression reason(QStringLiteral("^reason\\s*: (.*) at line: '(-?\\d+)' in: '.*'\\.$"));
    const QStringList lines = QString::fromStdString(stderrText).split(QLatin1Char('\n'));
    QStringList out;
    for (int i = 0; i < lines.size(); ++i) {
        const auto t = title.match(lines.at(i));
        // A title needs a line after it to make an entry, so one on the last line is skipped.
        if (!t.hasMatch() || i + 1 >= lines.size())
            continue;
        QString entry = t.captured(1) + QStringLiteral(": ") + lines.at(i + 1);
        // The reason is looked for in the five lines after the title, and counts only if the first
        // of them announces a parsing exception. Otherwise the entry stays as title and first
        // line.
        for (int k = i + 1; k < lines.size() && k < i + 6; ++k) {
            const auto r = reason.match(lines.at(k));
            if (r.hasMatch() && lines.at(i + 1).startsWith(QLatin1String("Exception occur at parsing"))) {
                entry = QStringLiteral("report: ") + r.captured(1) + QStringLiteral(" @ ") + r.captured(2);
                break;
            }
        }
        out << entry;
    }
    return out;
}

QStringList captureDialogs(const std::function<void()> &fn)
{
    // If fn throws, the destructor of the capture still puts standard error back.
    StreamCapture capturedErr(StreamCapture::Stderr);
    fn();
    return dialogsIn(capturedErr.finish().toStdString());
}

QStringList recordReports(const std::function<void()> &fn)
{
    RecordingParseReporter reports;
    // Declared after reports, so it is destroyed first and the recorder outlives its use.
    const ScopedParseReporter recording(reports);
    fn();
    return reports.entries;
}

Translation translate(Language language, const QString &source, const QString &scriptName)
{
    Translation t;
    t.dialogs = captureDialogs([&]() {
        const interpreter_base::FromText text{source};
        // The translators are local to their case blocks, so they are destroyed while the capture
        // still runs and anything their destructors print is caught too.
        switch (language) {
        case Language::DBase:
        case Language::DBaseHeader: {
            interpreter_dBase d(scriptName, text);
            d.setHeaderMode(language == Language::DBaseHeader);
            d.parse();
            // Read back from the translator after the parse rather than taken from language; for
            // Pascal and Lisp it stays false.
            t.headerMode = d.headerMode();
            break;
        }
        case Language::Pascal: {
            interpreter_Pascal p(scriptName, text);
            p.parse();
            break;
        }
        case Language::Lisp: {
            interpreter_Lisp l(scriptName, text);
            l.parse();
            break;
        }
        }
    });
    // Copied right after the run, since genv is shared and a later translation could replace the
    // values.
    t.text = genv.text_code;
    t.haveErrors = genv.have_errors;
    return t;
}

QString describe(const Translation &t)
{
    QString out = QStringLiteral("--- text_code ---\n") + t.text;
    // The note makes a text without a final line feed differ from the same text with one; an empty
    // text gets no note.
    if (!t.text.isEmpty() && !t.text.endsWith(QLatin1Char('\n')))
        out += QStringLiteral("\n--- (no final line feed) ---\n");
    out += QStringLiteral("--- dialogs ---\n");
    for (const QString &d : t.dialogs)
        out += d + QLatin1Char('\n');
    out += QStringLiteral("--- have_errors: ") + (t.haveErrors ? QStringLiteral("true") : QStringLiteral("false"))
        + QStringLiteral(", header mode: ") + (t.headerMode ? QStringLiteral("on") : QStringLiteral("off"))
        + QStringLiteral(" ---\n");
    return out;
}

QString recordedCalls(const QString &textCode)
{
    // The text becomes the body of pre_EntryPoint(), so its outermost lines must be indented by
    // one tab to match the return added after them. That return hands out the local variables
    // sorted by name, which keeps the result stable. For example, a body of x = 1 and
    // console.win.gotoxy(2, 3) gives the line ('gotoxy', 2, 3) and then vars: {'x': 1}.
    const QString program = QStringLiteral(
                                "class _RecordingWindow:\n"
                                "    def __init__(self):\n"
                                "        self.calls = []\n"
                                "    def gotoxy(self, x, y):\n"
                                "        self.calls.append(('gotoxy', x, y))\n"
                                "    def print_line(self, text):\n"
                                "        self.calls.append(('print_line', text))\n"
                                "    def setcolor(self, fg, bg):\n"
                                "        self.calls.append(('setcolor', fg, bg))\n"
                                "class _RecordingConsole:\n"
                                "    def __init__(self):\n"
                                "        self.win = _RecordingWindow()\n"
                                "console = _RecordingConsole()\n"
                                "def pre_EntryPoint():\n")
        + textCode
        + QStringLiteral("\n\treturn {k: v for k, v in sorted(locals().items())}\n"
                         "_recorded_vars = pre_EntryPoint()\n");
    QByteArray image;
    ScriptReport r = scriptrunner::compileImage(program, QStringLiteral("recorded.py"), image);
    // Code that does not compile is not executed; both kinds of error leave through the check
    // below.
    if (r.ok())
        r = scriptrunner::executeImage(image);
    if (!r.ok())
        return QStringLiteral("error: ") + r.type + QStringLiteral(": ") + r.message;
    QString out;
    const QString calls = scriptrunner::evaluate(QStringLiteral("'\\n'.join(repr(c) for c in console.win.calls)"));
    if (!calls.isEmpty())
        out += calls + QLatin1Char('\n');
    out += QStringLiteral("vars: ") + scriptrunner::evaluate(QStringLiteral("repr(_recorded_vars)")) + QLatin1Char('\n');
    return out;
}

QStringList consoleBlock(const QString &stdoutText)
{
    const QStringList lines = stdoutText.split(QLatin1Char('\n'));
    const int start = lines.indexOf(QStringLiteral("--- console ---"));
    const int end = lines.indexOf(QStringLiteral("--- end console ---"), start + 1);
    if (start < 0 || end < 0)
        return {QStringLiteral("(no console block)")};
    return lines.mid(start + 1, end - start - 1);
}

QStringList screen(std::initializer_list<std::pair<int, QString>> rows)
{
    QStringList lines;
    for (int i = 0; i < 25; ++i)
        lines << QString();
    // Rows count from 0 and must stay below 25, as they index the list directly; for a row given
    // twice the later text wins.
    for (const auto &[row, text] : rows)
        lines[row] = text;
    return lines;
}

// A derived fixture with its own SetUp() has to call this one, or its test works in the directory
// genv already names.
void PrivateInternalTest::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_saved = genv.v__app__internal__;
    genv.v__app__internal__ = m_dir.path();
}

void PrivateInternalTest::TearDown()
{
    // Later tests in the process share genv, so the path goes back before m_dir deletes the folder
    // along with the fixture.
    genv.v__app__internal__ = m_saved;
}
