#include "inidocument.h"

#include "errors.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>

namespace {

bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(QLatin1Char('#')) || trimmed.startsWith(QLatin1Char(';'));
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
    Section *current = nullptr;
    Entry *lastEntry = nullptr;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNo = i + 1;
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty()) {
            lastEntry = nullptr;
            continue;
        }
        if (isComment(trimmed))
            continue;
        // An indented line continues the value of the key above it.
        if (lastEntry && line.at(0).isSpace()) {
            lastEntry->value += QLatin1Char('\n') + trimmed;
            continue;
        }
        if (trimmed.startsWith(QLatin1Char('['))) {
            if (!trimmed.endsWith(QLatin1Char(']')) || trimmed.size() < 3)
                throw ConfigParseError(QStringLiteral("malformed section header at %1: '%2'")
                                           .arg(where(sourceName, lineNo), line));
            const QString name = trimmed.mid(1, trimmed.size() - 2);
            if (doc.findSection(name))
                throw ConfigParseError(QStringLiteral("duplicate section '%1' at %2")
                                           .arg(name, where(sourceName, lineNo)));
            doc.addSection(name);
            current = &doc.m_sections.last();
            lastEntry = nullptr;
            continue;
        }
        if (!current)
            throw ConfigParseError(QStringLiteral("no section header before %1: '%2'")
                                       .arg(where(sourceName, lineNo), line));
        int sep = -1;
        for (int k = 0; k < trimmed.size(); ++k) {
            if (trimmed.at(k) == QLatin1Char('=') || trimmed.at(k) == QLatin1Char(':')) {
                sep = k;
                break;
            }
        }
        const QString key = sep < 0 ? QString() : trimmed.left(sep).trimmed().toLower();
        if (key.isEmpty())
            throw ConfigParseError(QStringLiteral("malformed line at %1: '%2'")
                                       .arg(where(sourceName, lineNo), line));
        if (current->find(key))
            throw ConfigParseError(QStringLiteral("duplicate key '%1' in section '%2' at %3")
                                       .arg(key, current->name, where(sourceName, lineNo)));
        current->append(key, trimmed.mid(sep + 1).trimmed());
        lastEntry = &current->entries.last();
    }
    return doc;
}

IniDocument IniDocument::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(f.exists() ? EACCES : ENOENT, path));
    // The whole byte count: fromUtf8(QByteArray) would stop at the first NUL.
    const QByteArray bytes = f.readAll();
    return parse(QString::fromUtf8(bytes.constData(), bytes.size()), path);
}

const IniDocument::Entry *IniDocument::Section::find(const QString &lowerKey) const
{
    const auto it = index.constFind(lowerKey);
    return it == index.constEnd() ? nullptr : &entries.at(*it);
}

void IniDocument::Section::append(const QString &lowerKey, const QString &value)
{
    index.insert(lowerKey, entries.size());
    entries.append(Entry{lowerKey, value});
}

void IniDocument::Section::reindex()
{
    index.clear();
    for (int i = 0; i < entries.size(); ++i)
        index.insert(entries.at(i).key, i);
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
    return const_cast<Section *>(std::as_const(*this).findSection(name));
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
    return hasOption(section, key) ? value(section, key) : fallback;
}

void IniDocument::addSection(const QString &section)
{
    if (findSection(section))
        return;
    m_sectionIndex.insert(section, m_sections.size());
    m_sections.append(Section{section, {}, {}});
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    addSection(section);
    Section *s = findSection(section);
    const QString k = key.toLower();
    const auto it = s->index.constFind(k);
    if (it != s->index.constEnd())
        s->entries[*it].value = value;
    else
        s->append(k, value);
}

bool IniDocument::removeOption(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    const auto it = s->index.constFind(key.toLower());
    if (it == s->index.constEnd())
        return false;
    s->entries.removeAt(*it);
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
            v.replace(QLatin1Char('\n'), QStringLiteral("\n\t"));
            out += e.key + QStringLiteral(" = ") + v + QLatin1Char('\n');
        }
        out += QLatin1Char('\n');
    }
    return out;
}

void IniDocument::save(const QString &path) const
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(toString().toUtf8()) < 0 || !f.commit())
        throw OSError(osErrorText(EACCES, path));
}
