/*
 * Turns text made of nested lists and quoted strings into a PyLiteral tree by recursive descent,
 * in one pass with no separate token step. parsePyLiteral builds a Reader, whose document() reads
 * one value and lets only blanks and comments surround it; value() picks the branch from the next
 * character, and sequence() calls back into it for its elements. The methods share one position
 * that only moves forward, and a line count beside it. The first fault throws ValueError, so no
 * partial tree reaches the caller.
 */
#include "pyliteral.h"

#include "errors.h"

namespace {

// Deep enough for any table, shallow enough that hostile input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

class Reader
{
public:
    // Borrows the characters instead of copying them, so the string must outlive the Reader
    // unchanged.
    explicit Reader(const QString &s) : m_s(s.constData()), m_size(s.size()) {}

    PyLiteral document()
    {
        skipBlank();
        if (atEnd())
            fail(QStringLiteral("empty literal"));
        PyLiteral v = value(0);
        skipBlank();
        if (!atEnd())
            fail(QStringLiteral("unexpected text after the literal"));
        return v;
    }

private:
    bool atEnd() const { return m_pos >= m_size; }
    // Past the end this gives a null QChar, which matches no quote, bracket or digit, so callers
    // can look ahead without a bounds test.
    QChar peek(int ahead = 0) const
    {
        return m_pos + ahead < m_size ? m_s[m_pos + ahead] : QChar();
    }
    // Makes no bounds test: callers first see to it that a character is left. Line feeds must pass
    // through here, or the line and column in error messages drift.
    QChar take()
    {
        const QChar c = m_s[m_pos++];
        if (c == QLatin1Char('\n')) {
            ++m_line;
            m_lineStart = m_pos;
        }
        return c;
    }

    // Line and column count from 1 at the current position: in "['a' 5]" the missing comma is
    // reported at column 6, where the 5 stands. Because this never returns, value() can end
    // without a return.
    [[noreturn]] void fail(const QString &what) const
    {
        throw ValueError(QStringLiteral("malformed literal at line %1, column %2: %3")
                             .arg(m_line)
                             .arg(m_pos - m_lineStart + 1)
                             .arg(what));
    }

    void skipBlank()
    {
        while (!atEnd()) {
            const QChar c = peek();
            if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r')
                || c == QLatin1Char('\n') || c == QLatin1Char('\f')) {
                take();
            } else if (c == QLatin1Char('#')) {
                while (!atEnd() && peek() != QLatin1Char('\n'))
                    take();
            } else {
                return;
            }
        }
    }

    // A prefix letter counts only with a quote directly behind it, so u'a' starts a string and a
    // bare word does not. Nothing is consumed.
    bool startsString() const
    {
        QChar c = peek();
        int i = 0;
        if (c == QLatin1Char('u') || c == QLatin1Char('U') || c == QLatin1Char('r') || c == QLatin1Char('R'))
            c = peek(++i);
        return c == QLatin1Char('\'') || c == QLatin1Char('"');
    }

    PyLiteral value(int depth)
    {
        // The outermost value has depth 0: a string inside 64 lists still passes, and inside 65 it
        // stands at depth 65 and fails.
        if (depth > kMaxDepth)
            fail(QStringLiteral("nesting too deep"));
        const QChar c = peek();
        if (c == QLatin1Char('['))
            return sequence(QLatin1Char(']'), depth);
        if (c == QLatin1Char('('))
            return sequence(QLatin1Char(')'), depth);
        if (startsString())
            return joinedString();
        if (atEnd())
            fail(QStringLiteral("unexpected end of text"));
        fail(QStringLiteral("a list or a quoted string expected, found '%1'").arg(c));
    }

    PyLiteral sequence(QChar close, int depth)
    {
        const bool tuple = close == QLatin1Char(')');
        take();
        PyLiteral list;
        list.isList = true;
        bool sawComma = false;
        skipBlank();
        while (true) {
            if (atEnd())
                fail(QStringLiteral("'%1' expected before the end of text").arg(close));
            // Tested before each element, so an empty list and a trailing comma both end here,
            // while "[,]" goes on to value() and fails.
            if (peek() == close) {
                take();
                break;
            }
            list.items.append(value(depth + 1));
            skipBlank();
            if (atEnd())
                fail(QStringLiteral("'%1' expected before the end of text").arg(close));
            if (peek() == QLatin1Char(',')) {
                take();
                sawComma = true;
                skipBlank();
                continue;
            }
            if (peek() != close)
                fail(QStringLiteral("',' or '%1' expected").arg(close));
        }
        // "(x)" is x in parentheses, not a one-element tuple.
        if (tuple && !sawComma && list.items.size() == 1)
            return list.items.first();
        return list;
    }

    // Pieces join in reading order: 'a' 'b' + 'c' gives abc. Blanks, line ends and comments may
    // stand between them, and those after the last piece are consumed too.
    PyLiteral joinedString()
    {
        PyLiteral s;
        s.text = quoted();
        while (true) {
            skipBlank();
            if (peek() == QLatin1Char('+')) {
                take();
                skipBlank();
                if (!startsString())
                    fail(QStringLiteral("a quoted string expected after '+'"));
                s.text += quoted();
            } else if (startsString()) {
                s.text += quoted();
            } else {
                return s;
            }
        }
    }

    QString quoted()
    {
        bool raw = false;
        if (peek() != QLatin1Char('\'') && peek() != QLatin1Char('"')) {
            raw = peek().toLower() == QLatin1Char('r');
            take();
        }
        const QChar q = take();
        // An empty string has no third quote, so it is not taken for a triple opening; the loop
        // then meets its closing quote at once.
        const bool triple = peek() == q && peek(1) == q;
        if (triple) {
            take();
            take();
        }
        QString out;
        while (true) {
            if (atEnd())
                fail(QStringLiteral("unterminated string"));
            const QChar c = peek();
            if (c == q && (!triple || (peek(1) == q && peek(2) == q))) {
                take();
                if (triple) {
                    take();
                    take();
                }
                return out;
            }
            if (c == QLatin1Char('\n') && !triple)
                fail(QStringLiteral("unterminated string"));
            if (c != q && c != QLatin1Char('\\') && c != QLatin1Char('\n')) {
                // A run of plain characters is taken at once: per character,
                // a 1 MB table cost seconds.
                const int from = m_pos;
                // Line feeds stay out of the run because it moves the position without take(),
                // which keeps the line count.
                while (m_pos < m_size && m_s[m_pos] != q && m_s[m_pos] != QLatin1Char('\\')
                       && m_s[m_pos] != QLatin1Char('\n'))
                    ++m_pos;
                out.append(m_s + from, m_pos - from);
                continue;
            }
            take();
            // Besides a backslash, only a line feed or a lone quote inside a triple-quoted string
            // gets this far.
            if (c != QLatin1Char('\\')) {
                out += c;
                continue;
            }
            if (atEnd())
                fail(QStringLiteral("unterminated string"));
            if (raw) {
                // Both characters are kept, so a backslash before a quote stops it from closing
                // the raw string and still remains in the text.
                out += c;
                out += take();
                continue;
            }
            escape(out);
        }
    }

    // Takes exactly count digits, in either case; eight of them just fill the 32 bits of the
    // result. For \x41 it gives 4 * 16 + 1 = 65, the letter A.
    uint hexDigits(int count)
    {
        uint v = 0;
        for (int i = 0; i < count; ++i) {
            const int d = atEnd() ? -1 : QStringLiteral("0123456789abcdef").indexOf(peek().toLower());
            if (d < 0)
                fail(QStringLiteral("truncated escape: %1 hex digits expected").arg(count));
            take();
            v = v * 16 + static_cast<uint>(d);
        }
        return v;
    }

    void escape(QString &out)
    {
        const QChar e = take();
        switch (e.unicode()) {
        case '\n': return; // line continuation inside the string
        case '\\': out += QLatin1Char('\\'); return;
        case '\'': out += QLatin1Char('\''); return;
        case '"': out += QLatin1Char('"'); return;
        case 'a': out += QChar(7); return;
        case 'b': out += QChar(8); return;
        case 'f': out += QChar(12); return;
        case 'n': out += QLatin1Char('\n'); return;
        case 'r': out += QLatin1Char('\r'); return;
        case 't': out += QLatin1Char('\t'); return;
        case 'v': out += QChar(11); return;
        case 'x': out += QChar(hexDigits(2)); return;
        case 'u': out += QChar(hexDigits(4)); return;
        case 'U': {
            const uint cp = hexDigits(8);
            if (cp > 0x10FFFF)
                fail(QStringLiteral("code point out of range"));
            const char32_t c32 = cp;
            // A code point above 0xFFFF becomes a surrogate pair, so U+1F600 adds two QChars.
            out += QString::fromUcs4(&c32, 1);
            return;
        }
        default:
            break;
        }
        // One to three octal digits: \101 gives (1 * 8 + 0) * 8 + 1 = 65, and the largest, \777,
        // gives 511, which still fits a QChar.
        if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
            uint v = static_cast<uint>(e.unicode() - '0');
            for (int i = 0; i < 2 && peek() >= QLatin1Char('0') && peek() <= QLatin1Char('7'); ++i)
                v = v * 8 + static_cast<uint>(take().unicode() - '0');
            out += QChar(v);
            return;
        }
        // Unknown escapes keep their backslash, as the literal language does.
        out += QLatin1Char('\\');
        out += e;
    }

    const QChar *m_s;
    int m_size;
    int m_pos = 0;
    int m_line = 1;
    int m_lineStart = 0;
};

} // namespace

PyLiteral parsePyLiteral(const QString &source)
{
    return Reader(source).document();
}
