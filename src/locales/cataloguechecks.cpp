#include "cataloguechecks.h"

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
    while (j < t.size() && isDigit(t.at(j)) && number < 100000)
        number = number * 10 + (t.at(j++) - '0');
    if (j > i && j < t.size() && t.at(j) == '$' && number > 0) {
        i = j + 1;
        return number;
    }
    return 0;
}

class FormatReader
{
public:
    explicit FormatReader(const QByteArray &text) : t(text) {}

    bool read(QStringList *types)
    {
        for (i = 0; i < t.size(); ++i) {
            if (t.at(i) != '%')
                continue;
            ++i;
            if (i < t.size() && t.at(i) == '%')
                continue;
            if (!directive())
                return false;
        }
        // Numbered arguments must leave no gap.
        types->clear();
        for (auto it = m_types.cbegin(); it != m_types.cend(); ++it) {
            if (it.key() != types->size() + 1)
                return false;
            types->append(it.value());
        }
        return true;
    }

private:
    bool add(int number, const QString &type)
    {
        if (number == 0)
            number = ++m_sequential;
        else
            m_numbered = true;
        if (m_numbered && m_sequential > 0)
            return false; // numbered and unnumbered mixed
        const auto found = m_types.constFind(number);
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
        while (i < t.size() && QByteArray("-+ #0'I").contains(t.at(i)))
            ++i;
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
            if (!macro.startsWith("PRI") || macro.size() < 4 || conversionType(macro.at(3)).isEmpty())
                return false;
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

    const QByteArray &t;
    int i = 0;
    int m_sequential = 0;
    bool m_numbered = false;
    QMap<int, QString> m_types;
};

QString formName(const MoEntry &e, int form)
{
    return e.isPlural() ? QStringLiteral("'msgstr[%1]'").arg(form) : QStringLiteral("'msgstr'");
}

} // namespace

bool formatArguments(const QByteArray &text, QStringList *types)
{
    return FormatReader(text).read(types);
}

QStringList checkEntry(const MoEntry &entry, const PluralForms &plural)
{
    QStringList problems;
    const QVector<QByteArray> forms = entry.forms();
    bool translated = false;
    for (const QByteArray &f : forms)
        translated = translated || !f.isEmpty();
    if (!translated || entry.isHeader())
        return problems;
    const QByteArray id = entry.id();
    if (entry.isPlural() && plural.count() > 0 && forms.size() != plural.count())
        problems << QStringLiteral("nplurals = %1 in the header, but this entry has %2 plural forms")
                        .arg(plural.count()).arg(forms.size());
    // A source that reads as a C format string is taken as one, as the
    // extraction tools flag it.
    QStringList idTypes, pluralTypes;
    const bool idFormat = formatArguments(id, &idTypes) && !idTypes.isEmpty();
    const QByteArray source = entry.isPlural() ? entry.idPlural() : id;
    const QString sourceName = entry.isPlural() ? QStringLiteral("'msgid_plural'") : QStringLiteral("'msgid'");
    const bool sourceFormat = formatArguments(source, &pluralTypes) && (idFormat || !pluralTypes.isEmpty());
    for (int k = 0; k < forms.size(); ++k) {
        const QByteArray &text = forms.at(k);
        const QString name = formName(entry, k);
        if (id.startsWith('\n') != text.startsWith('\n'))
            problems << QStringLiteral("'msgid' and %1 entries do not both begin with '\\n'").arg(name);
        if (id.endsWith('\n') != text.endsWith('\n'))
            problems << QStringLiteral("'msgid' and %1 entries do not both end with '\\n'").arg(name);
        if (!sourceFormat)
            continue;
        QStringList types;
        if (!formatArguments(text, &types)) {
            problems << QStringLiteral("%1 is not a valid C format string, unlike %2").arg(name, sourceName);
            continue;
        }
        // A form used for one number only may leave that number out.
        const bool single = entry.isPlural() && plural.count() > 0 && plural.numbersOf(k).size() == 1;
        if (types.size() > pluralTypes.size() || (types.size() < pluralTypes.size() && !single)) {
            problems << QStringLiteral("number of format directives in %1 and %2 does not match").arg(sourceName, name);
            continue;
        }
        for (int a = 0; a < types.size(); ++a) {
            if (types.at(a) != pluralTypes.at(a)) {
                problems << QStringLiteral("format directives in %1 and %2 for argument %3 are not the same")
                                .arg(sourceName, name).arg(a + 1);
                break;
            }
        }
    }
    return problems;
}
