/*
 * Checks a Pascal source by descending through its expected shape one significant character at a
 * time, with exceptions as the way out. parse() reads the module head, handle_pascal_code() loops
 * over routines until the main block, and checkRoutine() takes one routine per call. fail() and
 * failToken() throw CheckFailed after a report, while next() throws e_no_more_data at the end of
 * the text; parse() catches both, so the helpers need an active parse() above them.
 */
#include "interpreterpascal.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/parsereporter.h>

namespace {
// Ends the check after a report; caught in parse().
struct CheckFailed
{
};
} // namespace

interpreter_Pascal::interpreter_Pascal(const QString &file_name)
    : interpreter_base(file_name)
{
}

interpreter_Pascal::interpreter_Pascal(const QString &file_name, FromText source)
    : interpreter_base(file_name, std::move(source))
{
}

int interpreter_Pascal::next()
{
    const int c = skip_white_spaces(pascal_parser);
    if (isEnd(c))
        throw e_no_more_data();
    return c;
}

// c is already consumed, so it has to be put into token_str before getIdent() runs.
QString interpreter_Pascal::readWord(int c)
{
    token_str = charText(c);
    return getIdent();
}

void interpreter_Pascal::fail(const QString &message)
{
    genv.have_errors = true;
    unexpectedError(message);
    throw CheckFailed();
}

void interpreter_Pascal::failToken(const QString &token)
{
    genv.have_errors = true;
    unexpectedToken(token);
    throw CheckFailed();
}

void interpreter_Pascal::parse()
{
    genv.resetParseCounters();
    if (sourceLength() == 0) {
        // Reported without fail(), whose exception would have no handler outside the try block.
        genv.have_errors = true;
        unexpectedError(_("no data available."));
        return;
    }
    try {
        int c = next();
        if (!isLetter(c))
            fail(_("alpha ident expected"));
        readWord(c);
        c = next();
        if (!isLetter(c))
            fail(_("module ident name expected."));
        module_name = readWord(c);
        if (next() != ';')
            fail(_("semicolon expected"));
        c = next();
        if (!isLetter(c))
            fail(_("alpha ident expected"));
        handle_pascal_code(readWord(c));
    } catch (const e_no_more_data &) {
        // The scanner ends the source after a comment it reported; the check
        // has failed then, whatever the end looked like.
        if (parseReportCount() > 0)
            genv.have_errors = true;
        else
            showInfo(QStringLiteral("A no Error Exception"));
    } catch (const CheckFailed &) {
    }
}

void interpreter_Pascal::handle_pascal_code(const QString &first)
{
    // The word already read starts the loop, as if it were read again.
    QString word = first;
    for (;;) {
        // The upper-case copy makes Begin and BEGIN equal; word keeps its own spelling for the
        // report in failToken().
        const QString w = word.toUpper();
        if (w == QLatin1String("PROCEDURE") || w == QLatin1String("FUNCTION")) {
            checkRoutine(w == QLatin1String("FUNCTION"));
        } else if (w == QLatin1String("BEGIN")) {
            // Counted before the rest of the block is checked: a block that fails leaves
            // counter_begin one ahead of counter_end.
            ++counter_begin;
            const int c = next();
            if (!isLetter(c))
                fail(_("alpha ident expected"));
            if (readWord(c).toUpper() != QLatin1String("END"))
                fail(_("END expected"));
            ++counter_end;
            if (next() != '.')
                fail(_("end-point expected"));
            // A complete main block leaves the loop by the same exception as text that runs out,
            // and what follows the point is not read. The flag set here tells the two endings
            // apart.
            found = true;
            throw e_no_more_data();
        } else {
            failToken(word);
        }
        const int c = next();
        if (!isLetter(c))
            failToken(charText(c));
        word = readWord(c);
    }
}

void interpreter_Pascal::checkRoutine(bool isFunction)
{
    int c = next();
    if (!isLetter(c))
        fail(_("alpha ident expected"));
    readWord(c);
    if (next() != '(')
        fail(_("open paren expected"));
    if (next() != ')')
        fail(_("closed paren expected"));
    // A function needs a result type between ')' and ';', as in "function f(): integer;", while a
    // procedure goes straight to the semicolon. The type's name is read but not compared with
    // known types.
    if (isFunction) {
        if (next() != ':')
            fail(_("colom expected"));
        c = next();
        if (!isLetter(c))
            fail(_("alpha ident expected"));
        readWord(c);
    }
    if (next() != ';')
        fail(_("semicolon expected"));
    c = next();
    if (!isLetter(c))
        fail(_("alpha ident expected"));
    // Inside a routine the words are compared exactly: lower case only.
    const QString w = readWord(c);
    if (w == QLatin1String("var"))
        return;
    if (w != QLatin1String("begin"))
        fail(_("BEGIN, VAR expected"));
    ++counter_begin;
    c = next();
    if (!isLetter(c))
        fail(_("alpha ident expected"));
    if (readWord(c) != QLatin1String("end"))
        fail(_("END expected"));
    ++counter_end;
    if (next() != ';')
        fail(_("semicolon expected"));
}
