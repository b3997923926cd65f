/*
 * Works out how the bytes of an HTML document are encoded and reduces decoded text to one trimmed
 * line. documentCharset takes the charset a meta element declares and, when it finds none, lets
 * isValidUtf8 decide between two defaults. codecFor turns such a name into a codec, and text
 * decoded with it can go to plainText, which resolves entities while it collapses blanks. The
 * functions share no changing state, so each can be called by itself.
 */
#include "htmltext.h"

#include <QTextCodec>
#include <QVector>

#include <algorithm>
#include <cstring>
#include <iterator>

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
    // The search runs on a lower-case copy, so the result is lower case as well. In
    // content="text/html; charset=UTF-8" it finds the word, steps over its seven letters and the
    // equals sign, and returns utf-8.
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
    // Quotes are skipped, not paired: the value ends at the first character that can't belong to a
    // charset name, and a closing quote is one.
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

struct NamedEntity
{
    const char *name;
    const char *utf8;
};

// Every named character reference of HTML, sorted by name (generated).
const NamedEntity kNamedEntities[] = {
#include "htmlentities.inc"
};

// The text a name stands for (one or two characters), or a null string.
QString namedEntity(const QString &name)
{
    // Names are compared byte by byte and with their case, so the table must stay in strcmp order
    // or the binary search misses entries.
    const QByteArray key = name.toLatin1();
    const auto *end = std::end(kNamedEntities);
    const auto *it = std::lower_bound(std::begin(kNamedEntities), end, key,
                                      [](const NamedEntity &e, const QByteArray &k) { return std::strcmp(e.name, k.constData()) < 0; });
    // lower_bound yields the first entry that is not below the key, which may be a different name.
    if (it == end || key != it->name)
        return QString();
    return QString::fromUtf8(it->utf8);
}

// The text an entity at text[at] ("&...;") stands for; `length` gets its
// length. A null string for text that is no entity.
QString decodeEntity(const QString &text, int at, int &length)
{
    const int semi = text.indexOf(QLatin1Char(';'), at + 1);
    // An ampersand whose semicolon is more than 40 characters away counts as plain text.
    if (semi < 0 || semi - at > 40)
        return QString();
    const QString body = text.mid(at + 1, semi - at - 1);
    // Set before the body is known to be an entity, so callers may use it only with a non-null
    // result. For &#65; the semicolon is at + 4, the body is #65 and the length 5.
    length = semi - at + 1;
    if (body.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const bool hex = body.size() > 1 && (body[1] == QLatin1Char('x') || body[1] == QLatin1Char('X'));
        const uint code = hex ? body.mid(2).toUInt(&ok, 16) : body.mid(1).toUInt(&ok, 10);
        // toUInt reports an empty or overflowing number through ok. Zero, codes past the Unicode
        // range and surrogate halves stand for no character.
        if (!ok || code == 0 || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return QString();
        const char32_t ch = code;
        return QString::fromUcs4(&ch, 1);
    }
    return namedEntity(body);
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
            // Bytes outside ASCII have their top bit set. The mask tests all eight at once,
            // whatever the byte order of the machine; if one is set, the code below takes a single
            // character and the loop tries again.
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = p[i];
        int extra = 0;
        // The lowest code that needs this many bytes. A longer form of a lower code is invalid: C0
        // 80 decodes to 0, which is below 0x80.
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
        // A sequence cut off by the end of the data makes the text invalid.
        if (i + extra >= size)
            return false;
        // Keeps the payload bits of the lead byte: the mask is 0x1f, 0x0f or 0x07 for one, two or
        // three following bytes.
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
        // The distance test comes first because it keeps the reads up to lt + 5 inside the tag.
        // The blank after the name shuts out longer names such as metadata.
        if (gt - lt > 5 && lower(head[lt + 1]) == 'm' && lower(head[lt + 2]) == 'e' && lower(head[lt + 3]) == 't'
            && lower(head[lt + 4]) == 'a' && isBlank(head[lt + 5])) {
            const QByteArray charset = charsetOfMeta(head.mid(lt, gt - lt));
            if (!charset.isEmpty())
                return charset;
        }
        at = gt + 1;
    }
    // The whole document is tested here, not just the head. Pure ASCII passes and counts as utf-8.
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
    // A blank is remembered and written only before the next visible character, so blanks at the
    // end vanish; those at the start do too, as out is still empty. " a &nbsp; b " becomes "a b".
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
        int length = 0;
        const QString entity = c == QLatin1Char('&') ? decodeEntity(text, i, length) : QString();
        if (!entity.isNull()) {
            const QVector<uint> codes = entity.toUcs4();
            for (uint code : codes)
                put(code);
            // The loop adds the last step itself: an entity of length 5 moves i by 4 here and by 1
            // there.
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
