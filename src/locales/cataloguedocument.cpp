#include "cataloguedocument.h"

#include <startup/errors.h>

void CatalogueDocument::load(const QString &path)
{
    MoCatalogue po = MoCatalogue::load(path);
    CatalogueText text(po.charset());
    QVector<int> listed;
    for (int i = 0; i < po.entries.size(); ++i) {
        if (!po.entries.at(i).isHeader())
            listed.append(i);
    }
    m_po = std::move(po);
    m_text = text;
    m_path = path;
    m_listed = std::move(listed);
    m_modified = false;
}

void CatalogueDocument::save()
{
    if (!isLoaded())
        return;
    m_po.save(m_path);
    m_modified = false;
}

QString CatalogueDocument::identifier(int entry) const
{
    return m_text->decode(m_po.entries.at(entry).id());
}

QString CatalogueDocument::context(int entry) const
{
    return m_text->decode(m_po.entries.at(entry).context());
}

bool CatalogueDocument::hasContext(int entry) const
{
    return m_po.entries.at(entry).hasContext();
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
        throw ValueError(QStringLiteral("entry %1 has no plural form %2").arg(entry).arg(form));
    if (m_text->decode(forms.at(form)) == text)
        return;
    forms[form] = m_text->encode(text);
    e.setForms(forms);
    m_modified = true;
}
