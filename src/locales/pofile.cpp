/*
 * Reads gettext PO text into entries, writes it back and compiles it to a MO catalogue. read cuts
 * the data into consecutive slices, one per entry plus a tail, so that write can copy untouched
 * entries byte for byte and rebuild just the msgstr lines of edited ones. Bad input makes read
 * throw a ValueError with the line number, and no partial result is returned. compile works on the
 * decoded fields instead of the slices: it first rejects duplicate keys, then picks the entries
 * that go into the catalogue.
 */
#include "pofile.h"

#include "cformat.h"

#include <startup/errors.h>
#include <startup/excerpt.h>

#include <QHash>

#include <algorithm>

namespace {

// A NUL would end the text for msgfmt and, inside a catalogue, split a
// translation into forms the entry does not have: refused where it stands.
char character(int value, int lineNo)
{
    // The narrowed byte is tested, not the int: "\400" is 256, whose low byte is 0, and is refused
    // as well.
    if (char(value) == '\0')
        throw ValueError(QStringLiteral("line %1: a NUL character inside a string").arg(lineNo));
    return char(value);
}

// Decoding returns when nothing but blanks or a CR follows a closing quote. Falling out of the
// loop means the string was not closed, a lone backslash at the end of the line included.
QByteArray unescape(const QByteArray &line, int from, int lineNo)
{
    int i = from;
    while (i < line.size() && (line.at(i) == ' ' || line.at(i) == '\t'))
        ++i;
    if (i >= line.size() || line.at(i) != '"')
        throw ValueError(QStringLiteral("line %1: a quoted string was expected").arg(lineNo));
    QByteArray out;
    for (++i; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '"') {
            // Strings next to each other join, on one line as on several.
            int j = i + 1;
            while (j < line.size() && (line.at(j) == ' ' || line.at(j) == '\t' || line.at(j) == '\r'))
                ++j;
            if (j == line.size())
                return out;
            if (line.at(j) != '"')
                throw ValueError(QStringLiteral("line %1: text after the closing quote").arg(lineNo));
            i = j;
            continue;
        }
        if (c != '\\') {
            out += character(uchar(c), lineNo);
            continue;
        }
        if (++i >= line.size())
            break;
        const char e = line.at(i);
        static const QByteArray from("ntr\"\\abfv"), to("\n\t\r\"\\\a\b\f\v");
        const int simple = from.indexOf(e);
        if (simple >= 0) {
            out += to.at(simple);
        } else if (e >= '0' && e <= '7') {
            // Up to three octal digits count: "\101" is 1*64 + 0*8 + 1 = 65, "A". The scan ends
            // one past the last digit, so i steps back for the loop's own ++i to land on the next
            // character.
            int value = 0, n = 0;
            for (; n < 3 && i < line.size() && line.at(i) >= '0' && line.at(i) <= '7'; ++n, ++i)
                value = value * 8 + (line.at(i) - '0');
            --i;
            out += character(value, lineNo);
        } else if (e == 'x') {
            // Unlike octal, hex takes every digit that follows, and character() keeps the low
            // byte: "\x141" is 321 and gives 65, "A".
            int value = 0, n = 0;
            for (++i; i < line.size() && isxdigit(uchar(line.at(i))); ++n, ++i)
                value = value * 16 + QByteArray(1, line.at(i)).toInt(nullptr, 16);
            if (n == 0)
                throw ValueError(QStringLiteral("line %1: \\x without digits").arg(lineNo));
            --i;
            out += character(value, lineNo);
        } else {
            throw ValueError(QStringLiteral("line %1: unknown escape \\%2").arg(lineNo).arg(QLatin1Char(e)));
        }
    }
    throw ValueError(QStringLiteral("line %1: the string has no closing quote").arg(lineNo));
}

// Bytes without a case here pass through raw. unescape() accepts them raw too, NUL excepted, so a
// written text reads back unchanged.
QByteArray escape(const QByteArray &bytes)
{
    QByteArray out;
    for (const char c : bytes) {
        switch (c) {
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default: out += c;
        }
    }
    return out;
}

// "keyword "text"" as gettext's tools write it: a text with line ends inside
// starts empty and runs one line per line of text.
QByteArray quoted(const QByteArray &prefix, const QByteArray &keyword, const QByteArray &text)
{
    // A text such as "Hi\n", whose one line end is at the very end, stays on one line. "a\nb"
    // gives three: the keyword with "", then "a\n", then "b".
    const int firstBreak = text.indexOf('\n');
    if (firstBreak < 0 || firstBreak == text.size() - 1)
        return prefix + keyword + " \"" + escape(text) + "\"\n";
    QByteArray out = prefix + keyword + " \"\"\n";
    int from = 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        to = to < 0 ? text.size() : to + 1;
        out += prefix + '"' + escape(text.mid(from, to - from)) + "\"\n";
        from = to;
    }
    return out;
}

// The word must end at a blank, a quote or the line's end, so "msgid" does not match a
// msgid_plural line.
bool startsWithWord(const QByteArray &line, const char *word)
{
    const int n = int(qstrlen(word));
    return line.startsWith(word) && (line.size() == n || line.at(n) == ' ' || line.at(n) == '\t' || line.at(n) == '"');
}

} // namespace

// Context "menu" and id "Open" give "menu", byte 4, "Open"; a plural id follows after a NUL.
// hasContext decides, not the text, so an empty context still adds the separator and makes a key
// different from having none.
QByteArray PoEntry::moOriginal() const
{
    QByteArray key = hasContext ? context + '\x04' + id : id;
    if (plural)
        key += '\0' + idPlural;
    return key;
}

QByteArray PoEntry::moTranslation() const
{
    QByteArray joined;
    for (int i = 0; i < forms.size(); ++i)
        joined += (i > 0 ? QByteArray(1, '\0') : QByteArray()) + forms.at(i);
    return joined;
}

PoFile PoFile::read(const QByteArray &data)
{
    PoFile po;
    PoEntry current;
    int entryStart = 0;       // where the current entry's text begins
    int contentEnd = 0;       // end of its last keyword or string line
    int translationAt = -1;   // offset of its first msgstr line
    bool seenKeyword = false, seenTranslation = false;
    QByteArray *field = nullptr;

    // The next entry starts at contentEnd, so blank lines and comments in between belong to the
    // entry after them, and no byte is lost or held twice. translationAt becomes relative to the
    // slice, as write() needs it. field is reset because it may point into the forms just moved
    // away.
    const auto finish = [&] {
        current.text = data.mid(entryStart, contentEnd - entryStart);
        current.translationAt = translationAt - entryStart;
        po.entries.append(std::move(current));
        current = PoEntry();
        entryStart = contentEnd;
        translationAt = -1;
        seenKeyword = seenTranslation = false;
        field = nullptr;
    };

    int lineNo = 0;
    for (int at = 0; at < data.size();) {
        ++lineNo;
        int end = data.indexOf('\n', at);
        end = end < 0 ? data.size() : end + 1;
        QByteArray line = data.mid(at, end - at);
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const int lineStart = at;
        at = end;

        bool obsolete = false;
        // The rest of a "#~" line is parsed like an ordinary one; a single such keyword line marks
        // the whole entry obsolete.
        if (line.startsWith("#~")) {
            obsolete = true;
            line = line.mid(2).trimmed();
            if (line.isEmpty())
                continue;
        }
        if (line.trimmed().isEmpty() || (!obsolete && line.startsWith('#'))) {
            // A blank line or comment ends an entry only once it has a msgstr. This has to happen
            // before the flags are read, since "#, fuzzy" describes the entry that follows.
            if (seenTranslation)
                finish();
            if (line.startsWith("#,")) {
                const QByteArray flags = line.mid(2);
                for (const QByteArray &flag : flags.split(',')) {
                    current.fuzzy = current.fuzzy || flag.trimmed() == "fuzzy";
                    current.cFormat = current.cFormat || flag.trimmed() == "c-format";
                }
            }
            continue;
        }
        // A string line continues the field read last and moves contentEnd, so that the slice
        // includes it.
        if (line.startsWith('"')) {
            if (!field)
                throw ValueError(QStringLiteral("line %1: a string outside of any entry").arg(lineNo));
            *field += unescape(line, 0, lineNo);
            contentEnd = end;
            continue;
        }
        // Entries need no blank line between them: after a msgstr, a msgctxt or msgid starts the
        // next one. A msgid after its msgctxt does not, as no msgstr has been seen yet.
        if ((startsWithWord(line, "msgctxt") || startsWithWord(line, "msgid")) && seenTranslation)
            finish();
        current.obsolete = current.obsolete || obsolete;
        if (startsWithWord(line, "msgctxt")) {
            current.hasContext = true;
            field = &current.context;
            *field = unescape(line, 7, lineNo);
        } else if (startsWithWord(line, "msgid_plural")) {
            // Only right after msgid: later, the entry's msgstr lines would
            // already have been read as one form.
            if (field != &current.id)
                throw ValueError(QStringLiteral("line %1: msgid_plural not right after msgid").arg(lineNo));
            current.plural = true;
            field = &current.idPlural;
            *field = unescape(line, 12, lineNo);
        } else if (startsWithWord(line, "msgid")) {
            field = &current.id;
            *field = unescape(line, 5, lineNo);
        } else if (line.startsWith("msgstr")) {
            int from = 6;
            if (line.size() > 6 && line.at(6) == '[') {
                const int close = line.indexOf(']', 7);
                bool ok = false;
                const int index = close < 0 ? -1 : line.mid(7, close - 7).toInt(&ok);
                // Numbers must run 0, 1, 2 without gaps, so that each equals its position in forms
                // and write() can number by position.
                if (!ok || index != current.forms.size())
                    throw ValueError(QStringLiteral("line %1: msgstr[%2] out of order").arg(lineNo).arg(index));
                from = close + 1;
            } else if (!startsWithWord(line, "msgstr")) {
                throw ValueError(QStringLiteral("line %1: unknown keyword").arg(lineNo));
            }
            if (!seenKeyword)
                throw ValueError(QStringLiteral("line %1: msgstr without msgid").arg(lineNo));
            // As msgfmt: one msgstr, or numbered ones after msgid_plural.
            // Taken as forms, the extra ones were lost on the first save.
            const bool numbered = from > 6;
            if (numbered && !current.plural)
                throw ValueError(QStringLiteral("line %1: msgstr[] without msgid_plural").arg(lineNo));
            if (!numbered && (current.plural || !current.forms.isEmpty()))
                throw ValueError(QStringLiteral("line %1: a second msgstr, or one without a number after "
                                                "msgid_plural")
                                     .arg(lineNo));
            // Only the first msgstr line sets the offset, since write() cuts an edited entry there
            // and replaces all that follows.
            if (translationAt < 0)
                translationAt = lineStart;
            current.forms.append(unescape(line, from, lineNo));
            // append() can move the stored forms, so the pointer is taken anew after each one.
            field = &current.forms.last();
            seenTranslation = true;
        } else {
            throw ValueError(QStringLiteral("line %1: neither a comment, a keyword nor a string: %2")
                                 .arg(lineNo)
                                 .arg(QString::fromUtf8(line.left(60))));
        }
        seenKeyword = true;
        contentEnd = end;
    }
    if (seenKeyword && !seenTranslation)
        throw ValueError(QStringLiteral("line %1: the file ends inside an entry").arg(lineNo));
    if (seenTranslation)
        finish();
    // With no entry at all, the tail is the whole data.
    po.tail = data.mid(entryStart);
    return po;
}

QByteArray PoFile::write() const
{
    QByteArray out;
    for (int i = 0; i < entries.size(); ++i) {
        const PoEntry &e = entries.at(i);
        if (!e.edited) {
            out += e.text;
            continue;
        }
        const QByteArray prefix = e.obsolete ? "#~ " : "";
        // Comments, flags and ids stay as they were read, up to the first msgstr line.
        out += e.text.left(e.translationAt);
        if (!e.plural) {
            out += quoted(prefix, "msgstr", e.forms.value(0));
        } else {
            for (int f = 0; f < e.forms.size(); ++f)
                out += quoted(prefix, "msgstr[" + QByteArray::number(f) + ']', e.forms.at(f));
        }
    }
    return out + tail;
}

namespace {
// The order counts: sysdepUse() keeps the strongest use with std::max, so None must be lowest and
// DigitsFlag highest.
enum class SysdepUse { None, Names, DigitsFlag };

// Whether msgfmt stores the entry as system-dependent, and whether a
// translation uses the "I" flag.
SysdepUse sysdepUse(const PoEntry &e)
{
    SysdepUse use = SysdepUse::None;
    const auto note = [&use](const QByteArray &text, bool translation) {
        for (const auto &segment : readCFormat(text, translation).segments)
            use = std::max(use, segment.second == 1 ? SysdepUse::DigitsFlag : SysdepUse::Names);
    };
    note(e.id, false);
    if (e.plural)
        note(e.idPlural, false);
    for (const QByteArray &form : e.forms)
        note(form, true);
    return use;
}
} // namespace

MoCatalogue PoFile::compile() const
{
    // As msgfmt: a key defined twice (obsolete entries aside) is an error,
    // whatever state either entry is in; a lookup would find only one.
    QHash<QByteArray, int> seen;
    for (int i = 0; i < entries.size(); ++i) {
        const PoEntry &e = entries.at(i);
        if (e.obsolete)
            continue;
        // The key a lookup finds, which ends at the first NUL as msgfmt reads it.
        QByteArray key = e.moOriginal();
        // With id "file" and plural "files" the key is cut to "file", so another entry with the
        // plain id "file" counts as its duplicate.
        if (const int nul = key.indexOf('\0'); nul >= 0)
            key.truncate(nul);
        const auto first = seen.constFind(key);
        if (first != seen.cend())
            throw ValueError(QStringLiteral("duplicate message definition: entries %1 and %2 both define \"%3\"; "
                                            "nothing was compiled")
                                 .arg(*first + 1)
                                 .arg(i + 1)
                                 .arg(excerpt(QString::fromUtf8(e.id), 60)));
        seen.insert(key, i);
    }
    MoCatalogue mo;
    for (const PoEntry &e : entries) {
        // An empty id without a context marks the header, which goes in even when fuzzy or empty.
        // Other entries are left out if they are fuzzy or their first form is empty, so that a
        // lookup falls back to the original text.
        const bool header = e.id.isEmpty() && !e.hasContext;
        if (e.obsolete || (!header && (e.fuzzy || e.forms.value(0).isEmpty())))
            continue;
        MoEntry m;
        m.original = e.moOriginal();
        m.translation = e.moTranslation();
        // Split by the writer as msgfmt splits them.
        if (e.cFormat) {
            // The revision belongs to the whole catalogue: one entry can raise it, and std::max
            // keeps a later entry from lowering it.
            const SysdepUse use = sysdepUse(e);
            m.systemDependent = use != SysdepUse::None;
            // Files with the "I" flag carry the revision that knows it.
            if (use != SysdepUse::None)
                mo.revision = std::max(mo.revision, use == SysdepUse::DigitsFlag ? 0x10001u : 1u);
        }
        mo.entries.append(m);
    }
    mo.hashSize = 1; // any non-zero size: the writer sizes the table
    return mo;
}
