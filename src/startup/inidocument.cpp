/*
 * Turns INI text into sections and entries held in file order, and back into text. Two indexes
 * speed up lookups: m_sectionIndex maps section names to positions, and each section's slot table
 * maps key hashes to positions in its entries. Both must stay in step with the vectors, so
 * appending adds one index entry while removing rebuilds the index, because later positions shift.
 * The Section methods expect keys already in lower case; parse and the public methods convert them
 * first.
 */
#include "inidocument.h"

#include "errors.h"
#include "excerpt.h"
#include "safesave.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace {

bool isComment(QStringView trimmed)
{
    return trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';'));
}

// Seeded per process, as QHash is: a file cannot be written to make its keys collide.
uint keyHash(const QString &key)
{
    // The seed must stay the same for the whole process, since slots keep hashes that later
    // lookups compare with.
    static const uint seed = QRandomGenerator::system()->generate();
    return qHash(key, seed);
}

QString where(const QString &source, int line)
{
    return source.isEmpty() ? QStringLiteral("line %1").arg(line)
                            : QStringLiteral("'%1', line %2").arg(source).arg(line);
}

} // namespace

IniDocument IniDocument::parse(const QString &text, const QString &sourceName)
{
    IniDocument doc;
    // Both pointers point into vectors that may move when they grow. A new section therefore sets
    // current again and clears lastEntry, and each new key replaces lastEntry.
    Section *current = nullptr;
    Entry *lastEntry = nullptr;
    // Lines and their parts are views into the text: a file of millions of
    // lines costs one string per key and one per value, nothing per line.
    const QStringView all(text);
    int lineNo = 0;
    // The bound includes the text's size, so a last line without a line end is still read. An
    // empty text gives one empty line and an empty document.
    for (qsizetype from = 0; from <= all.size();) {
        qsizetype to = all.indexOf(QLatin1Char('\n'), from);
        if (to < 0)
            to = all.size();
        QStringView line = all.mid(from, to - from);
        from = to + 1;
        ++lineNo;
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            lastEntry = nullptr;
            continue;
        }
        // A comment leaves lastEntry alone, so a continuation line may follow it, whereas a blank
        // line ends the value.
        if (isComment(trimmed))
            continue;
        // An indented line continues the value of the key above it.
        if (lastEntry && line.at(0).isSpace()) {
            // The line's own indentation is dropped: "k = a" followed by "  b" stores "a\nb".
            lastEntry->value += QLatin1Char('\n');
            lastEntry->value += trimmed;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            // The size test refuses "[]". Blanks inside the brackets stay part of the name.
            if (!trimmed.endsWith(QLatin1Char(']')) || trimmed.size() < 3)
                throw ConfigParseError(QStringLiteral("malformed section header at %1: '%2'")
                                           .arg(where(sourceName, lineNo), excerpt(line)));
            const QString name = trimmed.mid(1, trimmed.size() - 2).toString();
            if (doc.findSection(name))
                throw ConfigParseError(QStringLiteral("duplicate section '%1' at %2")
                                           .arg(excerpt(name), where(sourceName, lineNo)));
            doc.addSection(name);
            current = &doc.m_sections.last();
            lastEntry = nullptr;
            continue;
        }
        if (!current)
            throw ConfigParseError(QStringLiteral("no section header before %1: '%2'")
                                       .arg(where(sourceName, lineNo), excerpt(line)));
        // The first of the two separators counts, so "a:b=c" gives the key "a" and the value
        // "b=c".
        qsizetype sep = -1;
        for (qsizetype k = 0; k < trimmed.size(); ++k) {
            if (trimmed.at(k) == QLatin1Char('=') || trimmed.at(k) == QLatin1Char(':')) {
                sep = k;
                break;
            }
        }
        const QString key = sep < 0 ? QString() : trimmed.left(sep).trimmed().toString().toLower();
        if (key.isEmpty())
            throw ConfigParseError(QStringLiteral("malformed line at %1: '%2'")
                                       .arg(where(sourceName, lineNo), excerpt(line)));
        lastEntry = current->appendNew(key, trimmed.mid(sep + 1).trimmed().toString());
        if (!lastEntry)
            throw ConfigParseError(QStringLiteral("duplicate key '%1' in section '%2' at %3")
                                       .arg(excerpt(key), excerpt(current->name), where(sourceName, lineNo)));
    }
    return doc;
}

IniDocument IniDocument::load(const QString &path)
{
    QFile f(path);
    // The error code is chosen by whether the file exists, not taken from the failed open.
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(f.exists() ? EACCES : ENOENT, path));
    // The whole byte count: fromUtf8(QByteArray) would stop at the first NUL.
    const QByteArray bytes = f.readAll();
    return parse(QString::fromUtf8(bytes.constData(), bytes.size()), path);
}

const IniDocument::Entry *IniDocument::Section::find(const QString &lowerKey) const
{
    const int at = position(lowerKey);
    return at < 0 ? nullptr : &entries.at(at);
}

int IniDocument::Section::position(const QString &lowerKey) const
{
    // An empty table has no slot to probe. Otherwise an unused slot's position of -1 doubles as
    // the answer for a missing key.
    return table.isEmpty() ? -1 : table.at(slotFor(lowerKey, keyHash(lowerKey))).position;
}

// The slot that holds the key, or the empty one where it would go.
int IniDocument::Section::slotFor(const QString &lowerKey, uint hash) const
{
    // The mask needs a power of two as size: with 16 slots, hash 35 starts at 35 & 15 = 3, tries 4
    // if another key sits there, and wraps from 15 to 0. The loop ends because at least half of
    // the slots are empty.
    const int mask = table.size() - 1;
    for (int i = int(hash) & mask;; i = (i + 1) & mask) {
        const Slot &s = table.at(i);
        if (s.position < 0 || (s.hash == hash && entries.at(s.position).key == lowerKey))
            return i;
    }
}

IniDocument::Entry *IniDocument::Section::appendNew(const QString &lowerKey, QString value)
{
    // Growth comes first, because it would invalidate the slot reference taken below. The first
    // key makes 16 slots; the ninth needs 2 * 9 = 18, so the table grows to 32.
    if (2 * (entries.size() + 1) > table.size())
        resizeSlots(std::max(16, 2 * table.size()));
    const uint hash = keyHash(lowerKey);
    Slot &slot = table[slotFor(lowerKey, hash)];
    if (slot.position >= 0)
        return nullptr;
    slot = Slot{hash, int(entries.size())};
    entries.append(Entry{lowerKey, std::move(value)});
    // The pointer holds only until entries is next changed in size.
    return &entries.last();
}

// Moves the slots by their kept hashes: no key is read again.
void IniDocument::Section::resizeSlots(int size)
{
    const QVector<Slot> old = std::exchange(table, QVector<Slot>(size));
    const int mask = size - 1;
    for (const Slot &s : old) {
        if (s.position < 0)
            continue;
        // The keys are known to differ, so the first free slot will do without comparing any.
        int i = int(s.hash) & mask;
        while (table.at(i).position >= 0)
            i = (i + 1) & mask;
        table[i] = s;
    }
}

void IniDocument::Section::reindex()
{
    // Removal needs a full rebuild: later positions have shifted, and merely emptying a slot would
    // cut the probe path of keys stored beyond it. Nine entries give 32 slots, as 16 is less than
    // 18.
    int size = 16;
    while (size < 2 * entries.size())
        size *= 2;
    table = QVector<Slot>(size);
    for (int i = 0; i < entries.size(); ++i) {
        const uint hash = keyHash(entries.at(i).key);
        table[slotFor(entries.at(i).key, hash)] = Slot{hash, i};
    }
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    const auto it = m_sectionIndex.constFind(name);
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections.at(*it);
}

void IniDocument::reindexSections()
{
    m_sectionIndex.clear();
    for (int i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(m_sections.at(i).name, i);
}

IniDocument::Section *IniDocument::findSection(const QString &name)
{
    // The non-const index detaches the sections: a copy's edit stays the copy's.
    const auto it = m_sectionIndex.constFind(name);
    return it == m_sectionIndex.constEnd() ? nullptr : &m_sections[*it];
}

bool IniDocument::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniDocument::hasOption(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    return s && s->find(key.toLower());
}

QStringList IniDocument::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section)) {
        for (const Entry &e : s->entries)
            out << e.key;
    }
    return out;
}

QString IniDocument::value(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        throw SettingsKeyError(QStringLiteral("No section: '%1'").arg(section));
    const QString k = key.toLower();
    if (const Entry *e = s->find(k))
        return e->value;
    throw SettingsKeyError(QStringLiteral("No option '%1' in section: '%2'").arg(k, section));
}

QString IniDocument::value(const QString &section, const QString &key, const QString &fallback) const
{
    // A key that exists with an empty value returns that empty value, not the fallback.
    return hasOption(section, key) ? value(section, key) : fallback;
}

void IniDocument::addSection(const QString &section)
{
    if (findSection(section))
        return;
    // The size before the append is the position the new section will get, so the index is filled
    // first.
    m_sectionIndex.insert(section, m_sections.size());
    m_sections.append(Section{section, {}, {}});
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    addSection(section);
    Section *s = findSection(section);
    const QString k = key.toLower();
    const int at = s->position(k);
    // Overwriting in place keeps the key's position in the file.
    if (at >= 0)
        s->entries[at].value = value;
    else
        s->appendNew(k, value);
}

bool IniDocument::removeOption(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    const int at = s ? s->position(key.toLower()) : -1;
    if (at < 0)
        return false;
    s->entries.removeAt(at);
    s->reindex();
    return true;
}

bool IniDocument::removeSection(const QString &section)
{
    const auto it = m_sectionIndex.constFind(section);
    if (it == m_sectionIndex.constEnd())
        return false;
    m_sections.removeAt(*it);
    reindexSections();
    return true;
}

QString IniDocument::toString() const
{
    QString out;
    for (const Section &s : m_sections) {
        out += QLatin1Char('[') + s.name + QStringLiteral("]\n");
        for (const Entry &e : s.entries) {
            QString v = e.value;
            // The tab marks the following lines as continuations for parse: "a\nb" is written as
            // "a", then a tab and "b" on the next line.
            v.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
            out += e.key + QStringLiteral(" = ") + v + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

void IniDocument::save(const QString &path) const
{
    safeSave(path, toString().toUtf8());
}
