#pragma once
// The catalogue the editor works on: the loaded file, its entries as texts,
// and the edits kept in memory until they are saved. A failed load leaves
// the document as it was; a save goes through a safe save and keeps the
// edits when it fails. Holds no widgets.
#include "cataloguetext.h"
#include "mocatalogue.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class CatalogueDocument
{
public:
    bool isLoaded() const { return !m_path.isEmpty(); }
    const QString &path() const { return m_path; }
    bool isModified() const { return m_modified; }
    const MoCatalogue &catalogue() const { return m_po; }

    // Throws OSError or ValueError; on failure nothing changes.
    void load(const QString &path);
    // Writes every kept edit; throws OSError or ValueError.
    void save();

    // The listed entries (all but the header), in file order, as indexes
    // into catalogue().entries.
    const QVector<int> &listed() const { return m_listed; }
    QString identifier(int entry) const;
    QString context(int entry) const; // empty without one
    bool hasContext(int entry) const;
    // The translation forms (one for a singular entry), decoded.
    QStringList forms(int entry) const;
    // Keeps an edit of one form. Text equal to what is stored changes
    // nothing, so untouched bytes stay as read. Throws ValueError when the
    // charset cannot hold the text.
    void setForm(int entry, int form, const QString &text);

private:
    MoCatalogue m_po;
    std::optional<CatalogueText> m_text;
    QString m_path;
    QVector<int> m_listed;
    bool m_modified = false;
};
