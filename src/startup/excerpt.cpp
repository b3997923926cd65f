#include "excerpt.h"

namespace {

bool printable(char32_t c)
{
    // Line and paragraph separators would break the line of a message box.
    return QChar::isPrint(c) && c != 0x2028 && c != 0x2029;
}

void appendEscaped(QString &out, char32_t c)
{
    switch (c) {
    case '\n': out += QStringLiteral("\\n"); return;
    case '\r': out += QStringLiteral("\\r"); return;
    case '\t': out += QStringLiteral("\\t"); return;
    default: break;
    }
    if (printable(c))
        out += QString::fromUcs4(&c, 1);
    else if (c < 0x100)
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else if (c < 0x10000)
        out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// Appends a piece only when the excerpt stays within `limit` characters.
bool appendWithin(QString &out, const QString &piece, int limit)
{
    if (out.size() + piece.size() > limit)
        return false;
    out += piece;
    return true;
}

bool appendWithin(QString &out, char32_t c, int limit)
{
    // Most characters print as themselves: no piece to build for them.
    if (c < 0x10000 && c != '\n' && c != '\r' && c != '\t' && printable(c)) {
        if (out.size() + 1 > limit)
            return false;
        out += QChar(char16_t(c));
        return true;
    }
    QString piece;
    appendEscaped(piece, c);
    return appendWithin(out, piece, limit);
}

// One character of `text` at `i` (a surrogate pair as one, a lone surrogate
// as itself); `i` moves past it.
char32_t nextChar(QStringView text, qsizetype &i)
{
    const QChar c = text.at(i++);
    if (c.isHighSurrogate() && i < text.size() && text.at(i).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(i++));
    return c.unicode();
}

// One UTF-8 sequence of `bytes` at `i`, or -1 for a byte that starts none
// (then `i` moves by one byte only).
qint64 nextUtf8(const QByteArray &bytes, int &i)
{
    const auto b = uchar(bytes[i]);
    const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > bytes.size()) {
        ++i;
        return -1;
    }
    char32_t c = len == 1 ? b : b & (0x7f >> len);
    for (int k = 1; k < len; ++k) {
        const auto cb = uchar(bytes[i + k]);
        if ((cb & 0xc0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (cb & 0x3f);
    }
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[len] || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
        ++i;
        return -1;
    }
    i += len;
    return c;
}

// The excerpt of `text`; a message box lays tabs out, so a message keeps them.
QString excerptOf(QStringView text, int limit, bool keepTabs)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype next = i;
        const char32_t c = nextChar(text, next);
        const bool fits = keepTabs && c == '\t' ? appendWithin(out, QStringLiteral("\t"), limit)
                                                : appendWithin(out, c, limit);
        if (!fits)
            break;
        i = next;
    }
    if (i < text.size())
        out += QStringLiteral("...");
    return out;
}

} // namespace

QString excerpt(QStringView text, int limit)
{
    return excerptOf(text, limit, false);
}

QString excerpt(const QString &text, int limit)
{
    return excerpt(QStringView(text), limit);
}

QString excerpt(const QByteArray &bytes, int limit)
{
    QString out;
    int i = 0;
    while (i < bytes.size()) {
        int next = i;
        const qint64 c = nextUtf8(bytes, next);
        const bool fits = c < 0 ? appendWithin(out, QStringLiteral("\\x%1").arg(uint(uchar(bytes[i])), 2, 16,
                                                                                QLatin1Char('0')),
                                               limit)
                                : appendWithin(out, char32_t(c), limit);
        if (!fits)
            break;
        i = next;
    }
    if (i < bytes.size())
        out += QStringLiteral("...");
    return out;
}

QString boundedMessage(const QString &text, int lineLimit, int lineCount)
{
    const QStringView all(text);
    QString out;
    int lines = 0;
    for (qsizetype from = 0; from <= all.size(); ++lines) {
        qsizetype to = all.indexOf(QLatin1Char('\n'), from);
        if (to < 0)
            to = all.size();
        if (lines == lineCount) {
            out += QStringLiteral("\n...");
            break;
        }
        if (lines > 0)
            out += QLatin1Char('\n');
        QStringView line = all.mid(from, to - from);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        out += excerptOf(line, lineLimit, true);
        from = to + 1;
    }
    return out;
}
