#pragma once
// A compiled gettext catalogue (.mo) held losslessly as bytes: every entry
// keeps its original key (context, 0x04, identifier, NUL, plural identifier)
// and its translation (plural forms NUL-joined) exactly as read. Writing lays
// the file out as msgfmt does (sorted keys, strings back to back, the same
// hash table) in the byte order it was read in, so an untouched catalogue is
// written back byte for byte. Holds no widgets.
#include <QByteArray>
#include <QString>
#include <QVector>

struct MoEntry
{
    QByteArray original;    // key bytes as stored in the file
    QByteArray translation; // translation bytes as stored

    bool hasContext() const { return original.contains('\x04'); }
    bool isPlural() const { return original.contains('\0'); }
    // The header entry: empty identifier, no context.
    bool isHeader() const { return original.isEmpty(); }
    QByteArray context() const;
    QByteArray id() const;       // without context and plural identifier
    QByteArray idPlural() const; // empty for singular entries
    // The key the hash table and the sort use: the bytes up to the first NUL.
    QByteArray lookupKey() const;
    // Plural forms (one for a singular entry).
    QVector<QByteArray> forms() const;
    void setForms(const QVector<QByteArray> &forms);
};

class MoCatalogue
{
public:
    // Throws ValueError with a plain reason for anything that is not a
    // well-formed catalogue; never reads outside the data.
    static MoCatalogue read(const QByteArray &data);
    // Throws OSError when the file cannot be read, ValueError as above.
    static MoCatalogue load(const QString &path);

    QByteArray write() const;
    // Safe save: the old file stays whole when writing fails (OSError).
    void save(const QString &path) const;

    QVector<MoEntry> entries; // file order, header included
    bool bigEndian = false;
    bool hashTable = true;

    // Index of the header entry, or -1.
    int headerIndex() const;
    // The charset named in the header's Content-Type, "UTF-8" when none.
    QByteArray charset() const;
};

// gettext's hash of a key, with the width of the C long it is computed in on
// this platform (the files msgfmt writes here depend on it).
quint64 hashpjw(const QByteArray &key);
// The hash table size msgfmt picks for n strings.
quint32 hashTableSize(quint32 n);
