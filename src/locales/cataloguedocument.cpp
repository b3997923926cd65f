/*
 * Keeps a gettext catalogue in memory between loading and saving, with m_po as the working copy
 * that the accessors read and setForm changes. A .po file is held a second time as m_source, its
 * entries tied to those of m_po through m_sourceIndex. Edits go into m_po first and reach the .po
 * text through editedSource when the catalogue is saved or compiled. m_edited decides whether a
 * save writes the bytes as read or newly built ones, and a successful write empties it.
 */
#include "cataloguedocument.h"

#include "cataloguechecks.h"

#include <startup/errors.h>
#include <startup/safesave.h>


#include <algorithm>

void CatalogueDocument::load(const QString &path)
{
    load(path, catalogueBytes(path));
}

void CatalogueDocument::load(const QString &path, const QByteArray &bytes)
{
    // Parsing and the charset lookup work on locals that are moved into the members further down,
    // so a throw here leaves the old catalogue whole.
    std::optional<PoFile> source;
    QVector<int> sourceIndex;
    MoCatalogue po;
    if (path.endsWith(QLatin1String(".po"), Qt::CaseInsensitive)) {
        source = PoFile::read(bytes);
        for (int i = 0; i < source->entries.size(); ++i) {
            const PoEntry &e = source->entries.at(i);
            if (e.obsolete)
                continue;
            MoEntry m;
            m.original = e.moOriginal();
            m.translation = e.moTranslation();
            po.entries.append(m);
            // Obsolete entries get no slot in m_po, so the two numberings drift apart: with the
            // middle one of three entries obsolete, m_sourceIndex is [0, 2] and entry 1 of m_po is
            // source entry 2.
            sourceIndex.append(i);
        }
    } else {
        po = MoCatalogue::read(bytes);
    }
    QString readOnly;
    std::optional<CatalogueText> text;
    try {
        text.emplace(po.charset());
    } catch (const ValueError &e) {
        // Shown byte for byte, so nothing is lost; not editable.
        text.emplace(QByteArrayLiteral("ISO-8859-1"));
        readOnly = e.message();
    }
    QVector<int> listed;
    for (int i = 0; i < po.entries.size(); ++i) {
        if (!po.entries.at(i).isHeader())
            listed.append(i);
    }
    const int header = po.headerIndex();
    m_plural = PluralForms::fromHeader(header < 0 ? QByteArray() : po.entries.at(header).translation);
    m_repairs = source ? QStringList() : po.repairs(bytes);
    m_po = std::move(po);
    m_source = std::move(source);
    m_sourceIndex = std::move(sourceIndex);
    m_text = text;
    m_bytes = bytes;
    m_path = path;
    m_readOnly = readOnly;
    m_listed = std::move(listed);
    m_edited.clear();
}

void CatalogueDocument::write(const QString &path)
{
    const bool modified = isModified();
    const QByteArray bytes = !modified ? m_bytes : m_source ? editedSource().write() : m_po.write();
    // Comes before any member changes, so when it throws the edits, the bytes and the old path are
    // still in place.
    safeSave(path, bytes);
    // m_sourceIndex is not rebuilt here, so the text just written must read back with its entries
    // in the same order.
    if (m_source && modified)
        m_source = PoFile::read(bytes);
    // Written from the entries, the file is in msgfmt's layout now.
    if (modified)
        m_repairs.clear();
    m_bytes = bytes;
    m_path = path;
    m_edited.clear();
}

void CatalogueDocument::save()
{
    if (isLoaded())
        write(m_path);
}

void CatalogueDocument::saveAs(const QString &path)
{
    if (isLoaded())
        write(path);
}

PoFile CatalogueDocument::editedSource() const
{
    PoFile po = *m_source;
    for (const int entry : m_edited) {
        PoEntry &e = po.entries[m_sourceIndex.at(entry)];
        e.forms = m_po.entries.at(entry).forms();
        e.edited = true;
    }
    return po;
}

void CatalogueDocument::compileTo(const QString &path) const
{
    if (!m_source)
        throw ValueError(QStringLiteral("only a .po file is compiled"));
    // Works on a copy with the edits merged in and leaves m_edited alone, so compiling does not
    // count as saving.
    safeSave(path, editedSource().compile().write());
}

bool CatalogueDocument::isFuzzy(int entry) const
{
    return m_source && m_source->entries.at(m_sourceIndex.at(entry)).fuzzy;
}

QString CatalogueDocument::identifier(int entry) const
{
    return m_text->decode(m_po.entries.at(entry).id());
}

QString CatalogueDocument::identifierPlural(int entry) const
{
    return m_text->decode(m_po.entries.at(entry).idPlural());
}

QString CatalogueDocument::context(int entry) const
{
    return m_text->decode(m_po.entries.at(entry).context());
}

bool CatalogueDocument::hasContext(int entry) const
{
    return m_po.entries.at(entry).hasContext();
}

bool CatalogueDocument::isTranslated(int entry) const
{
    // One filled form is enough: a plural entry with the forms "" and "x" counts as translated.
    for (const QByteArray &form : m_po.entries.at(entry).forms()) {
        if (!form.isEmpty())
            return true;
    }
    return false;
}

QStringList CatalogueDocument::forms(int entry) const
{
    QStringList out;
    for (const QByteArray &form : m_po.entries.at(entry).forms())
        out << m_text->decode(form);
    return out;
}

void CatalogueDocument::setForm(int entry, int form, const QString &text)
{
    MoEntry &e = m_po.entries[entry];
    QVector<QByteArray> forms = e.forms();
    if (form < 0 || form >= forms.size())
        throw ValueError(QStringLiteral("entry %1 has no plural form %2").arg(entry + 1).arg(form));
    // Tested before the read-only check, so handing back unchanged text is accepted even when the
    // catalogue can only be viewed.
    if (m_text->decode(forms.at(form)) == text)
        return;
    if (!m_readOnly.isEmpty())
        throw ValueError(QStringLiteral("the catalogue can only be viewed: ") + m_readOnly);
    forms[form] = m_text->encode(text);
    e.setForms(forms);
    m_edited.insert(entry);
    // The header carries the plural rule, so an edit of it must refresh m_plural, which problems()
    // checks against.
    if (entry == headerEntry())
        m_plural = PluralForms::fromHeader(e.translation);
}

QVector<QPair<int, QString>> CatalogueDocument::problems() const
{
    QList<int> entries = m_edited.values();
    // A QSet has no order; sorting puts the problems in file order, and the editor jumps to the
    // first of them.
    std::sort(entries.begin(), entries.end());
    QVector<QPair<int, QString>> out;
    for (const int entry : entries) {
        for (const QString &p : checkEntry(m_po.entries.at(entry), m_plural))
            out.append({entry, p});
    }
    return out;
}
