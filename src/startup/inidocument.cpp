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
            doc.m_sections.append(Section{name, {}});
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
        for (const Entry &e : current->entries) {
            if (e.key == key)
                throw ConfigParseError(QStringLiteral("duplicate key '%1' in section '%2' at %3")
                                           .arg(key, current->name, where(sourceName, lineNo)));
        }
        current->entries.append(Entry{key, trimmed.mid(sep + 1).trimmed()});
        lastEntry = &current->entries.last();
    }
    return doc;
}

IniDocument IniDocument::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(f.exists() ? EACCES : ENOENT, path));
    return parse(QString::fromUtf8(f.readAll()), path);
}

const IniDocument::Section *IniDocument::findSection(const QString &name) const
{
    for (const Section &s : m_sections) {
        if (s.name == name)
            return &s;
    }
    return nullptr;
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
    if (!s)
        return false;
    const QString k = key.toLower();
    for (const Entry &e : s->entries) {
        if (e.key == k)
            return true;
    }
    return false;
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
    for (const Entry &e : s->entries) {
        if (e.key == k)
            return e.value;
    }
    throw SettingsKeyError(QStringLiteral("No option '%1' in section: '%2'").arg(k, section));
}

QString IniDocument::value(const QString &section, const QString &key, const QString &fallback) const
{
    return hasOption(section, key) ? value(section, key) : fallback;
}

void IniDocument::addSection(const QString &section)
{
    if (!findSection(section))
        m_sections.append(Section{section, {}});
}

void IniDocument::setValue(const QString &section, const QString &key, const QString &value)
{
    addSection(section);
    Section *s = findSection(section);
    const QString k = key.toLower();
    for (Entry &e : s->entries) {
        if (e.key == k) {
            e.value = value;
            return;
        }
    }
    s->entries.append(Entry{k, value});
}

bool IniDocument::removeOption(const QString &section, const QString &key)
{
    Section *s = findSection(section);
    if (!s)
        return false;
    const QString k = key.toLower();
    for (int i = 0; i < s->entries.size(); ++i) {
        if (s->entries.at(i).key == k) {
            s->entries.removeAt(i);
            return true;
        }
    }
    return false;
}

bool IniDocument::removeSection(const QString &section)
{
    for (int i = 0; i < m_sections.size(); ++i) {
        if (m_sections.at(i).name == section) {
            m_sections.removeAt(i);
            return true;
        }
    }
    return false;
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
