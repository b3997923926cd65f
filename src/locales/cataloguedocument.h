#pragma once
// The catalogue the editor works on: the loaded file, its entries as texts,
// and the edits kept in memory until they are saved. Only an entry the user
// changed is ever written differently: an untouched catalogue is saved as
// the bytes it was read from. A failed load leaves the document as it was;
// a save goes through a safe save and keeps the edits when it fails. Holds
// no widgets.
#include "cataloguetext.h"
#include "mocatalogue.h"
#include "pluralforms.h"
#include "pofile.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class CatalogueDocument
{
public:
    bool isLoaded() const { return !m_path.isEmpty(); }
    const QString &path() const { return m_path; }
    bool isModified() const { return !m_edited.isEmpty(); }
    const MoCatalogue &catalogue() const { return m_po; }
    // Why the catalogue can only be viewed; empty when it can be edited.
    const QString &readOnlyReason() const { return m_readOnly; }
    // What saving an edit changes beyond the edit, for a file msgfmt did not
    // lay out; empty for msgfmt's own files.
    const QStringList &repairs() const { return m_repairs; }

    // A .mo file, or a .po file by its name. Throws OSError or ValueError;
    // on failure nothing changes.
    void load(const QString &path);
    // The same with the file's bytes already read.
    void load(const QString &path, const QByteArray &bytes);
    bool isSource() const { return m_source.has_value(); }
    // A .po file compiled to a .mo file at the path, edits included, as
    // msgfmt compiles it; throws OSError or ValueError.
    void compileTo(const QString &path) const;
    // Writes the catalogue to its file, or to another one that then becomes
    // its file; throws OSError or ValueError.
    void save();
    void saveAs(const QString &path);
    // The file as loaded or last saved.
    const QByteArray &bytes() const { return m_bytes; }

    // The listed entries (all but the header), in file order, as indexes
    // into catalogue().entries.
    const QVector<int> &listed() const { return m_listed; }
    int headerEntry() const { return m_po.headerIndex(); }
    QString identifier(int entry) const;
    QString identifierPlural(int entry) const; // empty for singular entries
    QString context(int entry) const;          // empty without one
    bool hasContext(int entry) const;
    bool isTranslated(int entry) const;
    bool isFuzzy(int entry) const;
    // The translation forms (one for a singular entry), decoded.
    QStringList forms(int entry) const;
    // Keeps an edit of one form. Text equal to what is stored changes
    // nothing, so untouched bytes stay as read. Throws ValueError when the
    // charset cannot hold the text or the catalogue is read-only.
    void setForm(int entry, int form, const QString &text);
    // Entries changed since the last load or save.
    const QSet<int> &edited() const { return m_edited; }
    const PluralForms &pluralForms() const { return m_plural; }
    // The edited entries' problems as "msgfmt -c" reports them, each with
    // the entry it belongs to.
    QVector<QPair<int, QString>> problems() const;

private:
    void write(const QString &path);
    // The .po file with the edits taken over.
    PoFile editedSource() const;

    MoCatalogue m_po;
    std::optional<PoFile> m_source; // a .po file: its text, entry i of m_po is entry m_sourceIndex[i]
    QVector<int> m_sourceIndex;
    std::optional<CatalogueText> m_text;
    QByteArray m_bytes; // the file as loaded or last saved
    QString m_path;
    QString m_readOnly;
    QStringList m_repairs;
    QVector<int> m_listed;
    QSet<int> m_edited;
    PluralForms m_plural;
};
