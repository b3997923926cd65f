/*
 * Compares one translated catalogue entry with its source text and returns a message for each
 * mismatch found; an empty list means none. It looks at the number of plural forms, at line breaks
 * at either end, and at the C format directives, which readCFormat reduces to a list of argument
 * types.
 */
#include "cataloguechecks.h"

#include "cformat.h"

namespace {

QString formName(const MoEntry &e, int form)
{
    return e.isPlural() ? QStringLiteral("'msgstr[%1]'").arg(form) : QStringLiteral("'msgstr'");
}

} // namespace

QStringList checkEntry(const MoEntry &entry, const PluralForms &plural)
{
    QStringList problems;
    const QVector<QByteArray> forms = entry.forms();
    bool translated = false;
    // One filled form is enough to count as translated; the entry's empty forms are then checked
    // like the others.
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
    const CFormat idFormat = readCFormat(id);
    const bool idIsFormat = idFormat.valid && !idFormat.types.isEmpty();
    // Plural entries are measured against msgid_plural, because the singular may leave the number
    // out: "One file" has no directive, "%d files" has one.
    const CFormat sourceFormat = entry.isPlural() ? readCFormat(entry.idPlural()) : idFormat;
    const QStringList &pluralTypes = sourceFormat.types;
    const QString sourceName = entry.isPlural() ? QStringLiteral("'msgid_plural'") : QStringLiteral("'msgid'");
    // A directive in either source text is enough, so the pair "One file" and "%d files" is
    // checked as a format.
    const bool sourceIsFormat = sourceFormat.valid && (idIsFormat || !pluralTypes.isEmpty());
    for (int k = 0; k < forms.size(); ++k) {
        const QByteArray &text = forms.at(k);
        const QString name = formName(entry, k);
        if (id.startsWith('\n') != text.startsWith('\n'))
            problems << QStringLiteral("'msgid' and %1 entries do not both begin with '\\n'").arg(name);
        if (id.endsWith('\n') != text.endsWith('\n'))
            problems << QStringLiteral("'msgid' and %1 entries do not both end with '\\n'").arg(name);
        if (!sourceIsFormat)
            continue;
        const CFormat format = readCFormat(text);
        const QStringList &types = format.types;
        if (!format.valid) {
            problems << QStringLiteral("%1 is not a valid C format string, unlike %2").arg(name, sourceName);
            continue;
        }
        // A form used for one number only may leave that number out.
        const bool single = entry.isPlural() && plural.count() > 0 && plural.numbersOf(k).size() == 1;
        // Against "%d files", a form used for the number 1 alone may read "One file" with no
        // directive; a form covering several numbers may not. Extra directives are reported in
        // both cases.
        if (types.size() > pluralTypes.size() || (types.size() < pluralTypes.size() && !single)) {
            problems << QStringLiteral("number of format directives in %1 and %2 does not match").arg(sourceName, name);
            continue;
        }
        // Runs over the form's own types, since the test above lets that list be the shorter one.
        for (int a = 0; a < types.size(); ++a) {
            if (types.at(a) != pluralTypes.at(a)) {
                problems << QStringLiteral("format directives in %1 and %2 for argument %3 are not the same")
                                .arg(sourceName, name).arg(a + 1);
                // One message a form is enough; arguments after the first mismatch are not
                // compared.
                break;
            }
        }
    }
    return problems;
}
