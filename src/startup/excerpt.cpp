#include "excerpt.h"

namespace {

void appendEscaped(QString &out, char32_t c)
{
    switch (c) {
    case '\n': out += QStringLiteral("\\n"); return;
    case '\r': out += QStringLiteral("\\r"); return;
    case '\t': out += QStringLiteral("\\t"); return;
    default: break;
    }
    if (c < 0x20 || c == 0x7f || (c >= 0x80 && c < 0xa0))
        out += QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    else
        out += QString::fromUcs4(&c, 1);
}

} // namespace

QString excerpt(const QString &text, int limit)
{
    QString out;
    int taken = 0;
    for (int i = 0; i < text.size() && taken < limit; ++taken) {
        char32_t c = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            i += 2;
        } else {
            ++i;
        }
        appendEscaped(out, c);
        if (taken + 1 == limit && i < text.size()) {
            out += QStringLiteral("...");
            return out;
        }
    }
    return out;
}

QString excerpt(const QByteArray &bytes, int limit)
{
    // Decoding only a little more than what is shown keeps a huge input cheap.
    const QByteArray head = bytes.left(limit * 4 + 4);
    QString out;
    int taken = 0;
    int i = 0;
    while (i < head.size() && taken < limit) {
        const auto b = uchar(head[i]);
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t c = 0;
        bool valid = len > 0 && i + len <= head.size();
        if (valid) {
            c = len == 1 ? b : b & (0x7f >> len);
            for (int k = 1; k < len && valid; ++k) {
                const auto cb = uchar(head[i + k]);
                valid = (cb & 0xc0) == 0x80;
                c = (c << 6) | (cb & 0x3f);
            }
            const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
            valid = valid && c >= least[len] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
        }
        if (valid) {
            appendEscaped(out, c);
            i += len;
        } else {
            out += QStringLiteral("\\x%1").arg(uint(b), 2, 16, QLatin1Char('0'));
            ++i;
        }
        ++taken;
    }
    if (i < bytes.size())
        out += QStringLiteral("...");
    return out;
}
