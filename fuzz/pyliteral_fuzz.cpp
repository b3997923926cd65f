// Any text in: either a literal or a ValueError, never a crash or a hang;
// and a literal written back out reads as the same literal.
#include <startup/errors.h>
#include <startup/pyliteral.h>

#include <cstdint>
#include <cstdlib>

namespace {

// Builds the text recursively, a list from its items' own texts. Each item is followed by a comma,
// the last too, so two items give ['a','b',] and an empty list gives [].
QString write(const PyLiteral &v)
{
    if (v.isList) {
        QString out = QStringLiteral("[");
        for (const PyLiteral &i : v.items)
            out += write(i) + QLatin1Char(',');
        return out + QLatin1Char(']');
    }
    QString out = QStringLiteral("'");
    for (const QChar c : v.text) {
        // An unescaped quote would end the string early, and a bare backslash would join the next
        // character as an escape.
        if (c == QLatin1Char('\\') || c == QLatin1Char('\''))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20)
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('\'');
}

bool same(const PyLiteral &a, const PyLiteral &b)
{
    // Equal sizes are settled first, so the loop's index is valid in both lists.
    if (a.isList != b.isList || a.text != b.text || a.items.size() != b.items.size())
        return false;
    for (int i = 0; i < a.items.size(); ++i) {
        if (!same(a.items[i], b.items[i]))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    try {
        const PyLiteral v = parsePyLiteral(text);
        // The parsed trees are compared, not the texts, since write() uses its own spelling.
        if (!same(parsePyLiteral(write(v)), v))
            std::abort();
    } catch (const ValueError &) {
    }
    return 0;
}
