#include "htmltext.h"

#include <QHash>
#include <QTextCodec>

#include <cstring>

namespace htmltext {

namespace {

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// The value after "charset" inside one meta element, or empty.
QByteArray charsetOfMeta(const QByteArray &meta)
{
    const QByteArray low = meta.toLower();
    int at = low.indexOf("charset");
    if (at < 0)
        return {};
    at += 7;
    while (at < low.size() && isBlank(low[at]))
        ++at;
    if (at >= low.size() || low[at] != '=')
        return {};
    ++at;
    while (at < low.size() && (isBlank(low[at]) || low[at] == '"' || low[at] == '\''))
        ++at;
    int end = at;
    while (end < low.size()) {
        const char c = low[end];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == ':' || c == '.'))
            break;
        ++end;
    }
    return low.mid(at, end - at);
}

// Named entities a reader meets in manuals: markup, typography and the
// Latin-1 letters.
const QHash<QString, char32_t> &namedEntities()
{
    static const QHash<QString, char32_t> table = []() {
        QHash<QString, char32_t> t{
            {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '},
            {"ensp", ' '}, {"emsp", ' '}, {"thinsp", ' '}, {"ndash", 0x2013}, {"mdash", 0x2014},
            {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201a}, {"ldquo", 0x201c}, {"rdquo", 0x201d},
            {"bdquo", 0x201e}, {"hellip", 0x2026}, {"bull", 0x2022}, {"middot", 0xb7}, {"trade", 0x2122},
            {"euro", 0x20ac}, {"larr", 0x2190}, {"rarr", 0x2192}, {"uarr", 0x2191}, {"darr", 0x2193},
            {"harr", 0x2194}, {"lsaquo", 0x2039}, {"rsaquo", 0x203a}, {"dagger", 0x2020}, {"Dagger", 0x2021},
            {"permil", 0x2030}, {"minus", 0x2212}, {"times", 0xd7}, {"divide", 0xf7}, {"oelig", 0x153},
            {"OElig", 0x152}, {"scaron", 0x161}, {"Scaron", 0x160}, {"zwj", 0x200d}, {"zwnj", 0x200c},
        };
        // HTML 4's names for U+00A1 to U+00FF, in code order.
        static const char *const latin1[] = {
            "iexcl", "cent", "pound", "curren", "yen", "brvbar", "sect", "uml", "copy", "ordf", "laquo",
            "not", "shy", "reg", "macr", "deg", "plusmn", "sup2", "sup3", "acute", "micro", "para",
            "middot", "cedil", "sup1", "ordm", "raquo", "frac14", "frac12", "frac34", "iquest", "Agrave",
            "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig", "Ccedil", "Egrave", "Eacute", "Ecirc",
            "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH", "Ntilde", "Ograve", "Oacute", "Ocirc",
            "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute", "Ucirc", "Uuml", "Yacute", "THORN",
            "szlig", "agrave", "aacute", "acirc", "atilde", "auml", "aring", "aelig", "ccedil", "egrave",
            "eacute", "ecirc", "euml", "igrave", "iacute", "icirc", "iuml", "eth", "ntilde", "ograve",
            "oacute", "ocirc", "otilde", "ouml", "divide", "oslash", "ugrave", "uacute", "ucirc", "uuml",
            "yacute", "thorn", "yuml"};
        char32_t code = 0xa1;
        for (const char *name : latin1)
            t.insert(QString::fromLatin1(name), code++);
        return t;
    }();
    return table;
}

// The character an entity at text[at] ("&...;") stands for; `length` gets
// its length. False for text that is no entity.
bool decodeEntity(const QString &text, int at, char32_t &ch, int &length)
{
    const int semi = text.indexOf(QLatin1Char(';'), at + 1);
    if (semi < 0 || semi - at > 34)
        return false;
    const QString body = text.mid(at + 1, semi - at - 1);
    length = semi - at + 1;
    if (body.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
        const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        ch = code;
        return true;
    }
    const auto it = namedEntities().constFind(body);
    if (it == namedEntities().constEnd())
        return false;
    ch = it.value();
    return true;
}

} // namespace

bool isValidUtf8(const char *data, qsizetype size)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < size) {
        // Eight ASCII bytes at a time: documents are mostly ASCII.
        if (i + 8 <= size) {
            quint64 word;
            std::memcpy(&word, p + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        int extra = 0;
        char32_t min = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xe0) == 0xc0) {
            extra = 1;
            min = 0x80;
        } else if ((c & 0xf0) == 0xe0) {
            extra = 2;
            min = 0x800;
        } else if ((c & 0xf8) == 0xf0) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= size)
            return false;
        char32_t code = c & (0x3f >> extra);
        for (int k = 1; k <= extra; ++k) {
            if ((p[i + k] & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (p[i + k] & 0x3f);
        }
        if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += extra + 1;
    }
    return true;
}

QByteArray documentCharset(const QByteArray &document)
{
    // The declaration belongs in the head; a large document's body is not searched.
    const QByteArray head = document.left(64 * 1024);
    int at = 0;
    for (;;) {
        const int lt = head.indexOf('<', at);
        if (lt < 0)
            break;
        const int gt = head.indexOf('>', lt);
        if (gt < 0)
            break;
        if (gt - lt > 5 && lower(head[lt + 1]) == 'm' && lower(head[lt + 2]) == 'e' && lower(head[lt + 3]) == 't'
            && lower(head[lt + 4]) == 'a' && isBlank(head[lt + 5])) {
            const QByteArray charset = charsetOfMeta(head.mid(lt, gt - lt));
            if (!charset.isEmpty())
                return charset;
        }
        at = gt + 1;
    }
    return isValidUtf8(document.constData(), document.size()) ? QByteArrayLiteral("utf-8")
                                                               : QByteArrayLiteral("iso-8859-1");
}

QTextCodec *codecFor(const QByteArray &charset)
{
    QTextCodec *codec = QTextCodec::codecForName(charset);
    return codec ? codec : QTextCodec::codecForName("ISO-8859-1");
}

QString plainText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool blank = false;
    const auto put = [&](char32_t ch) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f' || ch == 0xa0) {
            blank = !out.isEmpty();
            return;
        }
        if (blank)
            out += QLatin1Char(' ');
        blank = false;
        if (QChar::requiresSurrogates(ch)) {
            out += QChar(QChar::highSurrogate(ch));
            out += QChar(QChar::lowSurrogate(ch));
        } else {
            out += QChar(static_cast<char16_t>(ch));
        }
    };
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        char32_t ch = 0;
        int length = 0;
        if (c == QLatin1Char('&') && decodeEntity(text, i, ch, length)) {
            put(ch);
            i += length - 1;
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            put(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            put(c.unicode());
        }
    }
    return out;
}

} // namespace htmltext
