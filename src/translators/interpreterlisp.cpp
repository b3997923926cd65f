/*
 * Reads a Lisp source character by character and follows defun heads and parentheses until the
 * text ends or the structure breaks. parse() takes each token start from skip_white_spaces(),
 * which drops blanks and comments, and passes what follows a defun name to handle_defun_head(). A
 * word's first letter is already consumed when it is recognised, so it goes into token_str before
 * getIdent() runs. fail() only reports and returns; the caller has to leave by itself.
 */
#include "interpreterlisp.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/parsereporter.h>

interpreter_Lisp::interpreter_Lisp(const QString &file_name)
    : interpreter_base(file_name)
{
}

interpreter_Lisp::interpreter_Lisp(const QString &file_name, FromText source)
    : interpreter_base(file_name, std::move(source))
{
}

void interpreter_Lisp::fail(const QString &message)
{
    genv.have_errors = true;
    unexpectedError(message);
}

// Gives the first character that is neither blank nor part of a comment, or the end value, which
// callers test with isEnd(). The parser type plays no part here.
int interpreter_Lisp::skip_white_spaces(int parser_type)
{
    Q_UNUSED(parser_type);
    for (;;) {
        int c = getChar();
        if (isEnd(c))
            return c;
        if (c == '\n' || c == ' ' || c == '\t')
            continue;
        if (c == '\r') {
            // getChar already turns line ends into line feeds; a carriage
            // return seen here stands alone.
            fail(_("line end error"));
            continue;
        }
        if (c == ';') {
            showInfo(QStringLiteral("lisp comment: ") + QString::number(genv.line_row));
            ++token_comment_flag;
            do {
                c = getChar();
            } while (c != '\n' && !isEnd(c));
            if (isEnd(c))
                return c;
            continue;
        }
        return c;
    }
}

// Accepts what may follow a defun name: a letter, or a parenthesis list read up to its first ')'.
// Both of these parentheses are consumed here, so depth in parse() stays as it was. Reading
// through skip_white_spaces() keeps a ')' inside a comment from closing the list.
bool interpreter_Lisp::handle_defun_head()
{
    int c = skip_white_spaces();
    if (isEnd(c)) {
        fail(_("syntax error."));
        return false;
    }
    if (isLetter(c))
        return true;
    if (c != '(') {
        fail(_("open paren expected at defun."));
        return false;
    }
    do {
        c = skip_white_spaces();
        if (isEnd(c)) {
            fail(_("syntax error"));
            return false;
        }
    } while (c != ')');
    return true;
}

void interpreter_Lisp::parse()
{
    genv.line_col = 1;
    genv.line_row = 1;
    int depth = 0;
    for (;;) {
        if (parseReportsSuppressed())
            return;
        int c = skip_white_spaces();
        if (isEnd(c))
            return;
        if (isLetter(c)) {
            token_str = charText(c);
            if (getIdent().compare(QLatin1String("defun"), Qt::CaseInsensitive) != 0)
                continue;
            showInfo(QStringLiteral("a defune"));
            c = skip_white_spaces();
            if (isEnd(c)) {
                fail(_("syntax error."));
                return;
            }
            if (isLetter(c)) {
                token_str = charText(c);
                getIdent();
                if (!handle_defun_head())
                    return;
            }
            continue;
        }
        if (c == '(') {
            ++depth;
            showInfo(QStringLiteral("((((( 1111"));
            c = skip_white_spaces();
            if (c == '(') {
                showInfo(QStringLiteral("3333 )))))"));
                ++depth;
            } else if (c == ')') {
                showInfo(QStringLiteral("2222 )))))"));
                if (--depth < 1)
                    return;
            } else if (isEnd(c)) {
                if (depth > 0)
                    fail(_("closed1 paren expected."));
                return;
            } else {
                fail(_("closed2 paren expected."));
                return;
            }
            continue;
        }
        if (c == ')') {
            showInfo(QStringLiteral(")))))) 000"));
            // A ')' with nothing open takes depth from 0 to -1 and is reported; from 2 it goes to
            // 1 and reading continues.
            if (--depth >= 0)
                continue;
            fail(_("open paren expected."));
            return;
        }
        fail(_("unknown char. found"));
        return;
    }
}
