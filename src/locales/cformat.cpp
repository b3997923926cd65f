/*
 * Walks a printf-style string once and collects its argument types by position. readCFormat()
 * makes a FormatReader, whose read() passes over plain text and "%%" and hands every other "%" to
 * directive(); that and star() register types through add(), in a map sorted by argument number.
 * They share the index i, which moves on as parts are consumed. Once one of them returns false,
 * read() gives back an empty, invalid CFormat, so partial results never get out.
 */
#include "cformat.h"

#include <QMap>

namespace {

// The type a conversion letter takes, before its size.
QString conversionType(char c)
{
    switch (c) {
    case 'd': case 'i': return QStringLiteral("int");
    case 'o': case 'u': case 'x': case 'X': return QStringLiteral("unsigned");
    case 'e': case 'E': case 'f': case 'F': case 'g': case 'G': case 'a': case 'A': return QStringLiteral("double");
    case 'c': return QStringLiteral("char");
    case 'C': return QStringLiteral("wide char");
    case 's': return QStringLiteral("string");
    case 'S': return QStringLiteral("wide string");
    case 'p': return QStringLiteral("pointer");
    case 'n': return QStringLiteral("count");
    // Empty marks an unknown letter, on which directive() rejects the whole string.
    default: return QString();
    }
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads "123$" at i; 0 when there is none.
int argumentNumber(const QByteArray &t, int &i)
{
    int j = i, number = 0;
    // The bound ends the loop before the number can overflow an int.
    while (j < t.size() && isDigit(t.at(j)) && number < 100000)
        number = number * 10 + (t.at(j++) - '0');
    // i moves only on a match, so the digits of "%10d" stay in place to be read as a width.
    if (j > i && j < t.size() && t.at(j) == '$' && number > 0) {
        i = j + 1;
        return number;
    }
    return 0;
}

class FormatReader
{
public:
    FormatReader(const QByteArray &text, bool translation)
        : t(text)
        , m_flags(translation ? "-+ #0'I" : "-+ #0'")
    {
    }

    CFormat read()
    {
        CFormat out;
        for (i = 0; i < t.size(); ++i) {
            if (t.at(i) != '%')
                continue;
            ++i;
            if (i < t.size() && t.at(i) == '%')
                continue;
            // directive() leaves i on the last character it used, and the loop's ++i steps past
            // it.
            if (!directive())
                return CFormat();
        }
        // Numbered arguments must leave no gap.
        for (auto it = m_types.cbegin(); it != m_types.cend(); ++it) {
            // For "%1$s %3$d" the key 3 comes where 2 is expected, so the string is invalid.
            if (it.key() != out.types.size() + 1)
                return CFormat();
            out.types.append(it.value());
        }
        out.valid = true;
        out.segments = m_segments;
        return out;
    }

private:
    bool add(int number, const QString &type)
    {
        if (number == 0)
            number = ++m_sequential;
        else
            m_numbered = true;
        // Tested after both updates, so the mix is caught in either order: "%1$s %d" as well as
        // "%d %1$s".
        if (m_numbered && m_sequential > 0)
            return false; // numbered and unnumbered mixed
        const auto found = m_types.constFind(number);
        // An argument may be used twice, but only with the same type.
        if (found != m_types.constEnd() && found.value() != type)
            return false;
        m_types.insert(number, type);
        return true;
    }

    // A "*" or "*m$" width or precision: an int argument.
    bool star()
    {
        if (i >= t.size() || t.at(i) != '*')
            return true;
        ++i;
        return add(argumentNumber(t, i), QStringLiteral("int"));
    }

    bool directive()
    {
        const int number = argumentNumber(t, i);
        for (; i < t.size() && m_flags.contains(t.at(i)); ++i) {
            if (t.at(i) == 'I')
                m_segments.append({i, 1});
        }
        // Stars register before the value does: "%*.*f" gives int, int, double.
        if (!star())
            return false;
        while (i < t.size() && isDigit(t.at(i)))
            ++i;
        if (i < t.size() && t.at(i) == '.') {
            ++i;
            if (!star())
                return false;
            while (i < t.size() && isDigit(t.at(i)))
                ++i;
        }
        if (i < t.size() && t.at(i) == '<') {
            // <PRIxNN>: the letter after PRI is the conversion, the rest its size.
            const int close = t.indexOf('>', i);
            const QByteArray macro = close < 0 ? QByteArray() : t.mid(i + 1, close - i - 1);
            // "<PRIu64>" yields the letter u and the size 64, so the type "64 unsigned" and a
            // segment 8 characters long.
            if (!macro.startsWith("PRI") || macro.size() < 4 || conversionType(macro.at(3)).isEmpty())
                return false;
            m_segments.append({i, close + 1 - i});
            i = close;
            return add(number, macro.mid(4) + ' ' + conversionType(macro.at(3)));
        }
        QByteArray size;
        while (i < t.size() && QByteArray("hlLqjzt").contains(t.at(i)))
            size += t.at(i++);
        if (i >= t.size())
            return false;
        const QString type = conversionType(t.at(i));
        if (type.isEmpty())
            return false;
        return add(number, size.isEmpty() ? type : QString::fromLatin1(size) + ' ' + type);
    }

    // Only a reference, so the text must outlive the reader.
    const QByteArray &t;
    const QByteArray m_flags;
    int i = 0;
    int m_sequential = 0;
    bool m_numbered = false;
    QMap<int, QString> m_types;
    QVector<QPair<int, int>> m_segments;
};

} // namespace

CFormat readCFormat(const QByteArray &text, bool translation)
{
    return FormatReader(text, translation).read();
}
