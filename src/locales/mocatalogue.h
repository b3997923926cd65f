#pragma once
// A compiled gettext catalogue (.mo) as the editor holds it: what the one
// reader read, and a writer that lays the file out as msgfmt does (static
// keys sorted, strings back to back, the same hash table, system-dependent
// strings and segments after them) in the byte order and revision it was
// read in, so an untouched catalogue is written back byte for byte. Holds
// no widgets.
#include <startup/mofile.h>

#include <QString>
#include <QStringList>

class MoCatalogue : public MoFile
{
public:
    // The reader's checks, and what the editor cannot write back: entries
    // that share their strings beyond what the file holds. Throws ValueError.
    static MoCatalogue read(const QByteArray &data);
    // Throws OSError when the file cannot be read, ValueError as above.
    static MoCatalogue load(const QString &path);

    QByteArray write() const;
    // Safe save: the old file stays whole when writing fails (OSError).
    void save(const QString &path) const;

    bool hashTable() const { return hashSize != 0; }
    // Why writing the untouched catalogue would not give `bytes` back (the
    // file was not laid out as msgfmt lays it out); empty when it would.
    QStringList repairs(const QByteArray &bytes) const;
};

// A catalogue file's bytes; throws OSError when it cannot be read.
QByteArray catalogueBytes(const QString &path);

// gettext's hash of a key, with the width of the C long it is computed in on
// this platform (the files msgfmt writes here depend on it).
quint64 hashpjw(const QByteArray &key);
// The hash table size msgfmt picks for n strings.
quint32 hashTableSize(quint32 n);
// A system-dependent string's text split at its segments as msgfmt splits a
// C format string ("%<PRIu64>", the "I" flag); names not yet in `segments`
// are added to it; a string that is no valid format stays whole. With
// `keyOnly` (an original), what follows the first NUL (a plural identifier)
// stays whole, and the "I" flag, which belongs to translations, is not cut.
MoSysdepString splitSysdep(const QByteArray &text, QVector<QByteArray> &segments, bool keyOnly);
