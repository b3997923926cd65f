#pragma once
// Texts of a catalogue's entries between their bytes and the editor: decoded
// and encoded in the charset the catalogue's header names. A text that the
// charset cannot carry, or bytes that are not valid in it, are reported
// instead of being changed silently.
#include <QByteArray>
#include <QString>

class QTextCodec;

class CatalogueText
{
public:
    // Throws ValueError when the charset is unknown.
    explicit CatalogueText(const QByteArray &charset);

    // Decodes; *valid (when given) is false for bytes the charset does not allow.
    QString decode(const QByteArray &bytes, bool *valid = nullptr) const;
    // Encodes; throws ValueError for characters the charset cannot hold and
    // for a NUL, which would cut the entry.
    QByteArray encode(const QString &text) const;

private:
    QTextCodec *m_codec = nullptr;
    QByteArray m_charset;
};
