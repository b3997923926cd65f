/*
 * Turns dBase statements into Python text that collects in genv.text_code. parse() takes either
 * the form path or the statement loop; the loop reads the first character of a statement and hands
 * over to a handler, which consumes the statement and appends its generated lines. A handler that
 * cannot go on returns Step::Stop, which ends the loop, while running out of source behind the
 * first word of an assignment is thrown and caught in parse(). Nesting is carried by
 * genv.counter_for, which tabs() turns into indentation, and variable names pass through
 * pythonName() so they do not clash with Python's own.
 */
#include "interpreterdbase.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/headermode.h>
#include <startup/parsereporter.h>
#include <startup/reports.h>

#include <QRegularExpression>
#include <QSet>


namespace {

// A character of an assignment's value that is kept: the shared filter plus
// upper-case letters and the decimal point, so "x = 1.5" and "A + 2" survive.
bool keptInValue(const QString &ch)
{
    if (ch.size() == 1) {
        const QChar c = ch.at(0);
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c == QLatin1Char('.'))
            return true;
    }
    return genv.ascii_charset.contains(ch);
}

// One character inside a generated double-quoted literal.
QString literalChar(const QString &ch)
{
    if (ch == QLatin1String("\""))
        return QStringLiteral("\\\"");
    if (ch == QLatin1String("\\"))
        return QStringLiteral("\\\\");
    // Python's \x takes exactly two hex digits, hence the padding: a tab becomes \x09.
    if (ch.size() == 1 && (ch.at(0).unicode() < 0x20 || ch.at(0).unicode() == 0x7f))
        return QStringLiteral("\\x%1").arg(ch.at(0).unicode(), 2, 16, QLatin1Char('0'));
    return ch;
}

} // namespace

// Spelling counts with its case, as in Python: "for" becomes "for_", while "FOR" is left alone.
QString pythonName(const QString &name)
{
    // Python's keywords and the names the generated program itself uses.
    static const QSet<QString> taken = {
        "False", "None", "True", "and", "as", "assert", "async", "await", "break", "class",
        "continue", "def", "del", "elif", "else", "except", "finally", "for", "from", "global",
        "if", "import", "in", "is", "lambda", "nonlocal", "not", "or", "pass", "raise", "return",
        "try", "while", "with", "yield",
        "console", "range", "super", "DOSConsole", "dbase_TForm", "pre_EntryPoint"};
    return taken.contains(name) ? name + QLatin1Char('_') : name;
}

QString pythonNames(const QString &expression)
{
    // A name must not follow a word character or a point, so attributes and the letter inside 1e5
    // stay as they are: "in+2*x.is" becomes "in_+2*x.is".
    static const QRegularExpression name(QStringLiteral("(?<![\\w.])[^\\W\\d]\\w*"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QString out;
    qsizetype from = 0;
    for (auto it = name.globalMatch(expression); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += expression.mid(from, m.capturedStart() - from) + pythonName(m.captured());
        from = m.capturedEnd();
    }
    return out + expression.mid(from);
}

interpreter_dBase::interpreter_dBase(const QString &file_name)
    : interpreter_base(file_name)
{
}

interpreter_dBase::interpreter_dBase(const QString &file_name, FromText source)
    : interpreter_base(file_name, std::move(source))
{
}

// getIdent() appends, so token_str is first replaced by the character already read.
QString interpreter_dBase::readWord(int c)
{
    token_str = charText(c);
    return getIdent();
}

void interpreter_dBase::closeOpenOutputCall()
{
    // last_command is false while a print_line( stands in the text without its closing
    // parenthesis.
    if (!genv.last_command) {
        genv.text_code += QStringLiteral(")\n");
        genv.last_command = true;
    }
}

void interpreter_dBase::parse()
{
    genv.resetParseCounters();
    token_str.clear();
    if (sourceLength() == 0) {
        unexpectedError(_("no data available."));
        // Nothing to run as a form either: the program gets the plain
        // ending, whose empty entry function fails to compile.
        if (headerMode()) {
            turnHeaderModeOff();
            setHeaderMode(false);
        }
        return;
    }
    try {
        if (headerMode())
            parseForm();
        else
            handle_scoped_commands();
    } catch (const e_no_more_data &) {
        // Source that runs out in mid-statement is a normal end: an open output call is closed and
        // what was translated is kept.
        closeOpenOutputCall();
        genv.text_paren.clear();
    } catch (const KestromError &e) {
        showException(consoleErrorReport(QStringLiteral("Exception occur:"), e));
    } catch (const std::exception &e) {
        showException(consoleErrorReport(QStringLiteral("Exception occur:"), QStringLiteral("Exception"),
                                         QString::fromLocal8Bit(e.what()), QStringLiteral(__FILE__), __LINE__));
    }
}

void interpreter_dBase::handle_scoped_commands()
{
    for (;;) {
        if (parseReportsSuppressed())
            return;
        const int c = skip();
        if (isEnd(c))
            return;
        if (isIdentStart(c)) {
            // The word keeps its spelling for use as a variable name; the upper-case copy serves
            // to recognise commands whatever their case.
            const QString word = readWord(c);
            const QString w = word.toUpper();
            if (w == QLatin1String("CLASS")) {
                // A class takes over the rest of the scan: its text starts in class_code, and this
                // loop does not resume after handle_class().
                genv.class_code += QStringLiteral("class ");
                handle_class();
                return;
            }
            if (w == QLatin1String("SET")) {
                if (handleSet() == Step::Stop)
                    return;
            } else if (w == QLatin1String("FOR")) {
                handleFor();
            } else if (w == QLatin1String("NEXT")) {
                // A NEXT without FOR must not push later statements out of the function.
                genv.counter_for = qMax(0, genv.counter_for - 1);
            } else if (handleAssignment(word) == Step::Stop) {
                return;
            }
            continue;
        }
        if (c == '@') {
            handle_say();
            continue;
        }
        if (c == '?') {
            if (handleOutput() == Step::Stop)
                return;
            continue;
        }
        unexpectedChar(charText(c));
    }
}

interpreter_dBase::Step interpreter_dBase::handleSet()
{
    int c = skip();
    if (!isIdentStart(c)) {
        if (!isEnd(c))
            ungetChar(1);
        return Step::Go;
    }
    if (readWord(c).compare(QLatin1String("COLOR"), Qt::CaseInsensitive) != 0) {
        unexpectedToken(_("COLOR expected"));
        return Step::Stop;
    }
    c = skip();
    if (!isIdentStart(c) || readWord(c).compare(QLatin1String("TO"), Qt::CaseInsensitive) != 0) {
        unexpectedError(_("TO expected"));
        return Step::Stop;
    }
    // Must come before the output line, since it fills fg_color and bg_color, with defaults where
    // the source names no colour.
    check_color_token();
    genv.text_code += tabs() + QStringLiteral("console.win.setcolor('") + fg_color + QStringLiteral("','")
        + bg_color + QStringLiteral("')\n");
    return Step::Go;
}

// "FOR i = 1 TO 10" becomes "i_cnt = range(1, 10 + 1)" and "for i in i_cnt:". Missing parts are
// reported and the translation goes on with the pieces it has.
void interpreter_dBase::handleFor()
{
    ident = expect_ident() ? pythonName(token_str) : QString();
    if (ident.isEmpty())
        unexpectedError(_("expected ident."));
    expect_assign();
    // expect_expr() appends to temp_code, so it is cleared before each bound, and the first bound
    // is copied out before the second is read.
    genv.temp_code.clear();
    if (!expect_expr())
        unexpectedError(_("expr expected."));
    const QString from = pythonNames(genv.temp_code);
    if (!expect_ident(QStringLiteral("to")))
        unexpectedError(_("expect TO"));
    genv.temp_code.clear();
    if (!expect_expr())
        unexpectedError(_("expr2 expected."));
    const QString to = pythonNames(genv.temp_code);
    // FOR includes its end value, as in every dBase.
    genv.text_code += tabs() + ident + QStringLiteral("_cnt = range(") + from + QStringLiteral(", ") + to
        + QStringLiteral(" + 1)\n");
    genv.text_code += tabs() + QStringLiteral("for ") + ident + QStringLiteral(" in ") + ident
        + QStringLiteral("_cnt:\n");
    // Indents the statements that follow by one more tab until NEXT takes it back.
    ++genv.counter_for;
}

// Decides by the first character behind the word: an equals sign makes an assignment, a
// parenthesis or a further word is passed over without generated code, the end of the source is
// thrown to parse(), and something else stops the loop.
interpreter_dBase::Step interpreter_dBase::handleAssignment(const QString &word)
{
    const int c = skip();
    if (c == '=') {
        QString value;
        // Read with getChar() because the line end closes the value; characters outside the filter
        // are dropped one by one.
        for (;;) {
            const int d = getChar();
            if (d == '\n' || isEnd(d))
                break;
            const QString ch = charText(d);
            if (keptInValue(ch))
                value += ch;
        }
        genv.text_code += tabs() + pythonName(word) + QStringLiteral(" = ") + pythonNames(value) + QLatin1Char('\n');
        return Step::Go;
    }
    if (c == '(')
        return Step::Go;
    if (isLetter(c)) {
        readWord(c);
        return Step::Go;
    }
    if (isEnd(c))
        throw e_no_more_data();
    unexpectedError(_("variable can not assign."));
    return Step::Stop;
}

interpreter_dBase::Step interpreter_dBase::handleOutput()
{
    // Remembered so that dropOpener can cut the text back to exactly this length.
    const qsizetype opener = genv.text_code.size();
    genv.text_code += tabs() + QStringLiteral("console.win.print_line(");
    genv.last_command = false;
    // No string follows: take the half-written call back, so what was
    // translated before still compiles.
    const auto dropOpener = [&]() {
        genv.text_code.truncate(opener);
        genv.last_command = true;
        unexpectedError(err_unknownCS);
    };
    const int c = skip();
    QString text;
    if (c == '[') {
        if (skip() != '"') {
            dropOpener();
            return Step::Stop;
        }
        ungetChar(1);
        text = handle_string();
        const int close = skip();
        if (close != ']') {
            // Given back first: the report names the line the "]" belongs on.
            if (!isEnd(close))
                ungetChar(1);
            unexpectedError(_("] expected."));
        }
    } else if (c == '"') {
        ungetChar(1);
        text = handle_string();
    } else {
        dropOpener();
        if (c != '\n' && !isEnd(c))
            skipRestOfLine();
        return Step::Go;
    }
    genv.text_code += text + QStringLiteral(")\n");
    genv.last_command = true;
    return Step::Go;
}

// Returns Python source including the quotes, so joined literals such as "a" + "b" come out as
// that same expression. Without an opening quote the result is an empty literal, which keeps the
// call around it complete.
QString interpreter_dBase::handle_string(int mode)
{
    Q_UNUSED(mode);
    QString out;
    int c = skip();
    if (c != '"') {
        unexpectedError(err_unknownCS);
        if (!isEnd(c))
            ungetChar(1);
        return QStringLiteral("\"\"");
    }
    for (;;) {
        out += QLatin1Char('"');
        for (bool closed = false; !closed;) {
            const int d = getChar();
            if (isEnd(d) || d == '\n') {
                // A literal ends on its own line; close it where it broke off.
                unexpectedError(err_commandNF);
                // The line end is given back, so "abc broken off there gives "abc" and the next
                // reader meets the line end itself.
                if (d == '\n')
                    ungetChar(1);
                return out + QLatin1Char('"');
            }
            if (d == '"') {
                out += QLatin1Char('"');
                closed = true;
            } else if (d == '\\') {
                // The listed letter and backslash escapes mean the same in Python and are copied.
                // Another escaped character loses its backslash unless literalChar() adds one: \q
                // gives q, while \" stays \".
                const int e = getChar();
                switch (e) {
                case '\\': out += QStringLiteral("\\\\"); break;
                case 't': out += QStringLiteral("\\t"); break;
                case 'n': out += QStringLiteral("\\n"); break;
                case 'r': out += QStringLiteral("\\r"); break;
                case 'a': out += QStringLiteral("\\a"); break;
                case '\n': unexpectedEndOfLine(); break;
                case ' ': unexpectedEscapeSign(); break;
                default:
                    if (isEnd(e)) {
                        unexpectedError(err_commandNF);
                        return out + QLatin1Char('"');
                    }
                    out += literalChar(charText(e));
                }
            } else {
                out += literalChar(charText(d));
            }
        }
        c = skip();
        if (c != '+') {
            if (!isEnd(c))
                ungetChar(1);
            return out;
        }
        const int q = skip();
        if (q != '"') {
            unexpectedError(err_unknownCS);
            if (!isEnd(q))
                ungetChar(1);
            return out;
        }
        // Added only after the next opening quote was seen, so a plus with no literal behind it
        // leaves no dangling operator in the result.
        out += QStringLiteral(" + ");
    }
}

// The line end is consumed too, so scanning resumes at the first character of the next line.
void interpreter_dBase::skipRestOfLine()
{
    for (;;) {
        const int c = getChar();
        if (c == '\n' || isEnd(c))
            return;
    }
}

// The statement @ 2,5 SAY "Hi" becomes console.win.gotoxy(2,5) and console.win.print_line("Hi").
// The position is written as soon as both numbers are read, so it stays in the program when the
// part behind them is refused.
void interpreter_dBase::handle_say()
{
    genv.temp_code.clear();
    genv.text_paren.clear();
    temp_code.clear();
    text_paren.clear();
    command_ok = false;
    second_part = false;
    prev_sign.clear();
    prev_expr.clear();

    const int row = genv.line_row;
    // After a report the rest of the statement's line is dropped; what lies
    // on a later line is given back as the next statement.
    const auto fail = [&](const QString &message, int c, int startPos) {
        unexpectedError(message);
        if (isEnd(c))
            return;
        // For "@ 2,5" followed by "x = 1" on the next line, the word x is stepped back to startPos
        // and becomes a statement of its own.
        if (tokenLine() != row) {
            while (pos >= startPos)
                ungetChar(1);
            return;
        }
        // A word read to the end of the line has taken the line end already.
        if (!lineEndAt(pos))
            skipRestOfLine();
    };
    const auto isOperator = [](int c) { return c == '(' || c == ')' || c == '+' || c == '-' || c == '*' || c == '/'; };

    int c = skip();
    if (!isDigit(c)) {
        fail(c == ',' ? _("prev comma") : isOperator(c) ? _("loliutz") : _("unexpected character found."), c, pos);
        return;
    }
    token_str = charText(c);
    const QString x = getNumber();
    prev_expr = x;
    c = skip();
    if (c != ',') {
        fail(_("comma prevv"), c, pos);
        return;
    }
    prev_sign = QStringLiteral(",");
    c = skip();
    if (!isDigit(c)) {
        fail(c == ',' ? _("comma prevv 22") : _(" l l k k k "), c, pos);
        return;
    }
    token_str = charText(c);
    const QString y = getNumber();
    second_part = true;
    genv.text_code += tabs() + QStringLiteral("console.win.gotoxy(") + x + QLatin1Char(',') + y + QStringLiteral(")\n");

    c = skip();
    // Kept because readWord() moves pos past the word, and fail needs its first index to step
    // back.
    const int wordStart = pos;
    if (!isIdentStart(c)) {
        fail(_("unexpected character found 2."), c, wordStart);
        return;
    }
    const QString word = readWord(c).toUpper();
    if (word == QLatin1String("GET")) {
        showInfo(_("get not implemented"));
        return;
    }
    if (word != QLatin1String("SAY")) {
        fail(_("say or get expected"), c, wordStart);
        return;
    }
    c = skip();
    if (c != '"') {
        // The character after SAY is consumed; nothing more is generated.
        unexpectedError(_("say command not okay."));
        return;
    }
    ungetChar(1);
    const QString text = handle_string();
    genv.text_code += tabs() + QStringLiteral("console.win.print_line(") + text + QStringLiteral(")\n");
    command_ok = true;
}

// Accepts one letter, optionally followed by a plus or a second letter, in the shapes B, W+ or BG.
// An unknown code is reported and leaves bg_color at its earlier value.
void interpreter_dBase::readBackground()
{
    const int c = skip();
    if (!isLetter(c)) {
        if (!isEnd(c))
            ungetChar(1);
        return;
    }
    QString code = charText(c);
    const int next = getChar();
    if (next == '+' || isLetter(next))
        code += charText(next);
    const QString value = genv.consoleColor(code);
    if (value.isEmpty())
        unexpectedError(_("bg error"));
    else
        bg_color = value;
}

// Reads a foreground and, after a slash, a background, in shapes such as W/B, W+/B and GR/B. The
// second character selects the branch, and the defaults set first remain for parts that are
// missing.
void interpreter_dBase::check_color_token(int flag)
{
    Q_UNUSED(flag);
    fg_color = QStringLiteral("#FF0000");
    bg_color = QStringLiteral("#000000");
    const int c = skip();
    if (!isLetter(c)) {
        if (!isEnd(c))
            ungetChar(1);
        return;
    }
    const QString first = charText(c);
    const int second = getChar();
    // A code the table does not know is passed on as written, so an unknown foreground in the
    // one-letter and plus shapes is not reported.
    const auto lookupOrCode = [](const QString &code) {
        const QString v = genv.consoleColor(code);
        return v.isEmpty() ? code : v;
    };
    if (second == '+') {
        fg_color = lookupOrCode(first + QLatin1Char('+'));
        const int slash = skip();
        if (slash == '/')
            readBackground();
        else if (!isEnd(slash))
            ungetChar(1);
    } else if (second == '/') {
        fg_color = lookupOrCode(first);
        readBackground();
    } else if (isLetter(second)) {
        // Two letters must be a known code; otherwise the default foreground stays and a
        // background behind it is not read.
        const QString value = genv.consoleColor(first + charText(second));
        if (value.isEmpty()) {
            unexpectedError(_("invalide fg color"));
            return;
        }
        fg_color = value;
        const int slash = skip();
        if (slash != '/') {
            if (!isEnd(slash))
                ungetChar(1);
            return;
        }
        const int b = skip();
        if (!isIdentStart(b)) {
            unexpectedError(_("bg error"));
            if (!isEnd(b))
                ungetChar(1);
            return;
        }
        const QString bg = genv.consoleColor(readWord(b));
        if (bg.isEmpty())
            unexpectedError(_("invalide bg color"));
        else
            bg_color = bg;
    } else {
        // A letter followed by none of these is reported, and both defaults stay.
        unexpectedError(_("color error"));
        if (!isEnd(second))
            ungetChar(1);
    }
}
