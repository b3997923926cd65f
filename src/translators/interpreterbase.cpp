/*
 * Walks a source held as code points and keeps genv.line_row and genv.line_col in step with pos,
 * forwards in getChar() and backwards in ungetChar(). A constructor runs start() first and then
 * setSource(), directly or through parse_open(), which fills the character array and the table of
 * line ends. The skipping, word and number readers move through these two functions, and the
 * expect helpers build on the readers. Words and numbers collect in token_str and expression text
 * in genv.temp_code; both are appended to, so a caller sets or clears them beforehand.
 */
#include "interpreterbase.h"

#include "fileio.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/headermode.h>
#include <startup/logger.h>
#include <startup/output.h>
#include <startup/parsereporter.h>
#include <startup/strictutf8.h>

#include <QChar>

#include <algorithm>


namespace {

// Throws UnicodeDecodeError at the first byte that is not well-formed UTF-8.
void checkUtf8(const QByteArray &bytes)
{
    if (const auto why = utf8Error(bytes))
        throw UnicodeDecodeError(*why);
}

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isSpace(int c)
{
    return isBlank(c) || c == '\n' || c == '\r';
}

} // namespace

QString decodeSourceText(const QByteArray &bytes)
{
    // Checked first because fromUtf8 would quietly put replacement characters in place of
    // malformed bytes.
    checkUtf8(bytes);
    QByteArray b = bytes;
    if (b.startsWith("\xEF\xBB\xBF"))
        b.remove(0, 3);
    // The size is passed on: a NUL byte is a character, not the end.
    return QString::fromUtf8(b.constData(), b.size());
}

interpreter_base::interpreter_base(const QString &file_name)
{
    start(file_name);
    parse_open(file_name);
}

interpreter_base::interpreter_base(const QString &file_name, FromText source)
{
    start(file_name);
    setSource(source.text);
}

interpreter_base::~interpreter_base() = default;

void interpreter_base::start(const QString &file_name)
{
    script_name = file_name;
    pos = -1;
    genv.startTranslation(file_name);
    // A refused run never cleared these; they must not leak into this program.
    genv.header_code.clear();
    genv.class_code.clear();
    genv.last_command = true;
    err_commentNC = _("comment not closed.");
    err_commandNF = _("command sequence not finished.");
    err_unknownCS = _("unknown command or syntax error.");
}

void interpreter_base::setSource(const QString &text)
{
    m_sourceText = text;
    m_chars = text.toStdU32String();
    pos = -1;
    // Where lines end, so stepping back finds the column without rescanning.
    m_lineEnds.clear();
    // Indexes go in ascending order, which the binary searches in tokenLine() and columnAfter()
    // need. A carriage return and line feed pair is entered once, at the line feed: "a\r\nb" gives
    // 2.
    for (int i = 0; i < sourceLength(); ++i) {
        if (charAt(i) == '\n' || lineEndAt(i))
            m_lineEnds.push_back(i);
    }
}

void interpreter_base::parse_open(const QString &file_name)
{
    Q_UNUSED(file_name);
    const QByteArray bytes = readFileBytes(script_name);
    try {
        setSource(decodeSourceText(bytes));
    } catch (const UnicodeDecodeError &e) {
        throw UnicodeDecodeError(e.message() + QStringLiteral(" (in '") + script_name + QStringLiteral("')"));
    }
    printLine(QStringLiteral("source:  ") + m_sourceText);
}

bool interpreter_base::headerMode() const
{
    if (m_headerMode)
        return *m_headerMode;
    return headerModeIsOn();
}

int interpreter_base::tokenLine() const
{
    const int last = std::min(pos, sourceLength() - 1);
    int token = last;
    while (token >= 0 && isSpace(charAt(token)))
        --token;
    const auto endsUpTo = [this](int index) {
        return std::upper_bound(m_lineEnds.begin(), m_lineEnds.end(), index) - m_lineEnds.begin();
    };
    return genv.line_row - static_cast<int>(endsUpTo(last) - endsUpTo(token));
}

template <typename Report>
void interpreter_base::reportAtTokenLine(Report &&report)
{
    if (parseReportsSuppressed())
        return;
    // The row is swapped just for the report and put back, so that line counting goes on from the
    // real scan position.
    const int row = genv.line_row;
    genv.line_row = tokenLine();
    report();
    genv.line_row = row;
}

void interpreter_base::unexpectedToken(const QString &text, SourceLocation where)
{
    reportAtTokenLine([&] { genv.unexpectedToken(text, where); });
}

void interpreter_base::unexpectedChar(const QString &character, SourceLocation where)
{
    reportAtTokenLine([&] { genv.unexpectedChar(character, where); });
}

void interpreter_base::unexpectedEndOfLine(SourceLocation where)
{
    reportAtTokenLine([&] { genv.unexpectedEndOfLine(where); });
}

void interpreter_base::unexpectedEscapeSign(SourceLocation where)
{
    reportAtTokenLine([&] { genv.unexpectedEscapeSign(where); });
}

void interpreter_base::unexpectedError(const QString &message, SourceLocation where)
{
    reportAtTokenLine([&] { genv.unexpectedError(message, where); });
}

void interpreter_base::update_code(const QString &text)
{
    genv.text_code += text;
}

void interpreter_base::finalize()
{
    logDebug(QStringLiteral("macro   : ") + QString::number(token_macro_counter));
    logDebug(QStringLiteral("comment : ") + QString::number(token_comment_flag));
}

QString interpreter_base::charText(int c)
{
    if (c == genv.ptNoMoreData)
        return QString();
    if (c == kShiftedNoMoreData)
        c = genv.ptNoMoreData;
    if (c < 0 || c > 0x10FFFF)
        return QString();
    const char32_t u = static_cast<char32_t>(c);
    return QString::fromUcs4(&u, 1);
}

bool interpreter_base::isEnd(int c) const
{
    return c == genv.ptNoMoreData;
}

bool interpreter_base::isLetter(int c)
{
    // The shifted code is a real character and is classified as one; the bare marker is no letter.
    if (c == kShiftedNoMoreData)
        c = 2000;
    else if (c == genv.ptNoMoreData)
        return false;
    return c >= 0 && c <= 0x10FFFF && QChar::isLetter(static_cast<uint>(c));
}

// Accepts decimal digits of other scripts too, while isDigit() takes just 0 to 9, so such a digit
// can continue a word but cannot start a number.
bool interpreter_base::isIdentChar(int c)
{
    if (isLetter(c) || c == '_')
        return true;
    return c != genv.ptNoMoreData && c >= 0 && c <= 0x10FFFF && QChar::isDigit(static_cast<uint>(c));
}

bool interpreter_base::isDigit(int c)
{
    return c >= '0' && c <= '9';
}

QString interpreter_base::tabs()
{
    return QString(qMax(0, genv.counter_indent + genv.counter_for), QLatin1Char('\t'));
}

int interpreter_base::charAt(int index) const
{
    if (index < 0 || index >= sourceLength())
        return -1;
    return static_cast<int>(m_chars[static_cast<size_t>(index)]);
}

// For a pair the answer is false at the carriage return and true at the line feed. A carriage
// return as the last character is no line end, since getChar() reports it as an error.
bool interpreter_base::lineEndAt(int index) const
{
    const int c = charAt(index);
    // A lone carriage return followed by text counted as a line end too.
    return c == '\n' || (c == '\r' && index + 1 < sourceLength() && charAt(index + 1) != '\n');
}

// Both counters advance even when no character is left, so pos keeps growing with repeated reads
// at the end; columnAfter() allows for that.
int interpreter_base::getChar()
{
    ++genv.line_col;
    ++pos;
    if (pos >= sourceLength())
        return genv.ptNoMoreData;
    const int c = charAt(pos);
    if (c == '\n') {
        genv.line_col = 1;
        ++genv.line_row;
        return '\n';
    }
    if (c == '\r') {
        if (pos + 1 >= sourceLength()) {
            unexpectedError(_("line ending error."));
            return genv.ptNoMoreData;
        }
        // pos stops on the line feed of a pair, the place ungetChar() expects when it steps back
        // over both.
        const bool pair = charAt(pos + 1) == '\n';
        if (pair)
            ++pos;
        // Either way the carriage return ended a line; it is counted before
        // the report, which names the line it ended.
        genv.line_col = 1;
        ++genv.line_row;
        if (!pair)
            unexpectedEndOfLine();
        return '\n';
    }
    return c == genv.ptNoMoreData ? kShiftedNoMoreData : c;
}

int interpreter_base::ungetChar(int count)
{
    // Stepping back over a line end un-counts that line, so a line read
    // twice is counted once. A carriage return and line feed pair is one
    // character, as getChar read it.
    for (int i = 0; i < count; ++i) {
        if (pos >= 0 && pos < sourceLength()) {
            if (charAt(pos) == '\n') {
                --genv.line_row;
                if (charAt(pos - 1) == '\r')
                    --pos;
            } else if (charAt(pos) == '\r' && lineEndAt(pos)) {
                --genv.line_row;
            }
        }
        --pos;
    }
    // Recomputed rather than counted down, because a step over a line end lands at the end of a
    // line whose length is not at hand.
    genv.line_col = columnAfter(pos);
    const int c = charAt(pos);
    if (c < 0)
        return genv.ptNoMoreData;
    return c == genv.ptNoMoreData ? kShiftedNoMoreData : c;
}

// For "ab\ncd" the table holds 2: index 1 has no line end before it and gives 1 + 1 + 1 = 3, index
// 2 is the line end and gives 1, index 3 gives 3 - 2 + 1 = 2. Past the end each further index adds
// one, so index 5 gives 4.
int interpreter_base::columnAfter(int index) const
{
    // getChar leaves line_col at 1 after a line end and one more for every
    // character read since (the first line starts at 1 before any read).
    if (index < 0)
        return index + 2;
    if (index >= sourceLength())
        return columnAfter(sourceLength() - 1) + index - sourceLength() + 1;
    const auto after = std::upper_bound(m_lineEnds.begin(), m_lineEnds.end(), index);
    if (after != m_lineEnds.begin() && *(after - 1) == index)
        return 1;
    const int start = after == m_lineEnds.begin() ? -1 : *(after - 1);
    return index - start + 1;
}

// The caller puts the first character into token_str. One blank or line end behind the word is
// consumed with it, whereas another character is given back: after the x of "x=1" the "=" is still
// to be read.
QString interpreter_base::getIdent()
{
    for (;;) {
        const int c = getChar();
        if (isEnd(c))
            return token_str;
        if (isIdentChar(c)) {
            token_str += charText(c);
            continue;
        }
        if (isBlank(c) || c == '\n')
            return token_str;
        ungetChar(1);
        return token_str;
    }
}

// A second point is reported and left out, so "1.2.3" yields "1.23". The character behind the
// number, a line end included, is given back.
QString interpreter_base::getNumber()
{
    bool point = token_str.contains(QLatin1Char('.'));
    for (;;) {
        const int c = getChar();
        if (isDigit(c)) {
            token_str += QChar(c);
        } else if (c == '.') {
            if (point) {
                unexpectedChar(QStringLiteral("."));
            } else {
                point = true;
                token_str += QLatin1Char('.');
            }
        } else {
            if (!isEnd(c))
                ungetChar(1);
            return token_str;
        }
    }
}

// Returns 0 once the comment is closed and the end marker when the source runs out first, which
// the caller passes on as the end of the scan.
int interpreter_base::skipStarComment(int close, bool setsErrors, const QString &atEnd)
{
    ++token_comment_flag;
    for (;;) {
        int c = getChar();
        if (c == '*') {
            // The character after a star is looked at once: "**)" stays open.
            c = getChar();
            if (c == close)
                return 0;
        }
        if (isEnd(c)) {
            if (setsErrors)
                genv.have_errors = true;
            unexpectedError(atEnd);
            return genv.ptNoMoreData;
        }
    }
}

int interpreter_base::skipLineComment(bool reportEnd)
{
    ++token_comment_flag;
    for (;;) {
        const int c = getChar();
        if (c == '\n')
            return 0;
        if (isEnd(c)) {
            if (reportEnd)
                unexpectedError(_("unterminated comment."));
            return genv.ptNoMoreData;
        }
    }
}

// Returns the first character outside blanks, line ends and comments, already consumed. A comment
// form the given parser does not have is reported and answered with the end marker, so callers
// stop as if the source had ended.
int interpreter_base::skip_white_spaces(int parser_type)
{
    const bool dbase = parser_type == dbase_parser;
    const bool pascal = parser_type == pascal_parser;
    const int end = genv.ptNoMoreData;
    for (;;) {
        const int c = getChar();
        if (isEnd(c))
            return c;
        if (isBlank(c) || c == '\n')
            continue;
        if (c == '{') {
            if (!pascal) {
                unexpectedError(_("pascal comment not allowed"));
                return end;
            }
            ++token_comment_flag;
            int d = getChar();
            while (d != '}' && !isEnd(d))
                d = getChar();
            if (isEnd(d)) {
                genv.have_errors = true;
                unexpectedError(_("unterminated comment."));
                return end;
            }
            continue;
        }
        if (c != '(' && c != '*' && c != '&' && c != '/')
            return c;

        // These four characters may open a comment, which takes a second character to tell; when
        // it is none, that second one is given back and the first returned.
        const int next = getChar();
        if (c == '(' && next == '*') {
            if (!pascal) {
                unexpectedError(_("pascal comment not allowed"));
                return end;
            }
            if (skipStarComment(')', true, _("comment not terminated.")) == end)
                return end;
            continue;
        }
        if ((c == '*' && next == '*') || (c == '&' && next == '&')) {
            if (!dbase) {
                unexpectedError(_("dbase comment not allowed."));
                return end;
            }
            if (skipLineComment(false) == end)
                return end;
            continue;
        }
        if (c == '/' && next == '*') {
            if (!dbase) {
                unexpectedError(_("C comment not allowrd"));
                return end;
            }
            if (skipStarComment('/', false, _("unterminated comment.")) == end)
                return end;
            continue;
        }
        if (c == '/' && next == '/') {
            if (skipLineComment(true) == end)
                return end;
            continue;
        }
        if (!isEnd(next))
            ungetChar(1);
        return c;
    }
}

// An empty word accepts whatever identifier comes. On a mismatch the characters are stepped back,
// but token_str keeps the word that was read. A character that cannot start an identifier stays
// consumed.
bool interpreter_base::expect_ident(const QString &word)
{
    const int c = skip_white_spaces(dbase_parser);
    if (!isIdentStart(c)) {
        unexpectedError(_("ident expected"));
        return false;
    }
    const int startPos = pos;
    token_str = charText(c);
    getIdent();
    if (word.isEmpty() || token_str.compare(word, Qt::CaseInsensitive) == 0)
        return true;
    // Give back exactly what was read, so the next statement sees it whole.
    while (pos >= startPos)
        ungetChar(1);
    return false;
}

bool interpreter_base::expect_op()
{
    const int c = skip_white_spaces(dbase_parser);
    const QString text = charText(c);
    // The empty text of the end marker is refused before the lookup, so the end never passes for
    // an operator.
    if (!text.isEmpty() && genv.parser_op.contains(text)) {
        genv.temp_code += text;
        return true;
    }
    if (!isEnd(c))
        ungetChar(1);
    return false;
}

// The expression ends where no operator follows an operand. The character expect_op() refuses is
// given back, which leaves the TO behind the start value of a FOR statement for the caller to
// read.
bool interpreter_base::expect_expr()
{
    // Written as a loop: each operator continues the expression, and a long
    // expression must not cost one stack frame per operand.
    bool operand = false;
    for (;;) {
        const int c = skip_white_spaces(dbase_parser);
        if (isDigit(c) || isIdentStart(c)) {
            token_str = charText(c);
            if (isDigit(c))
                getNumber();
            else
                getIdent();
            genv.temp_code += token_str;
            operand = true;
            if (expect_op())
                continue;
            return true;
        }
        if (expect_op())
            continue;
        if (c == '(') {
            genv.temp_code += QLatin1Char('(');
            continue;
        }
        if (c == ')') {
            genv.temp_code += QLatin1Char(')');
            return true;
        }
        return operand;
    }
}

bool interpreter_base::expect_assign()
{
    const int c = skip_white_spaces(dbase_parser);
    if (c == '=')
        return true;
    unexpectedError(_("assign sign expected."));
    return false;
}
