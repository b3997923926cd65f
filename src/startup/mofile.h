#pragma once
// The one reader of compiled gettext catalogues (.mo): both byte orders,
// revisions 0 and 1, system-dependent strings with their segments. It keeps
// what it reads byte for byte, so a writer can put an untouched file back as
// it was. Every offset and length is checked before it is used, and the work
// stays within a small multiple of the file's size however the tables name
// their strings. Callers with stricter rules check them on the result.
#include <QByteArray>
#include <QVector>

// A system-dependent string as stored: static pieces with a segment between
// each two (pieces.size() == segments.size() + 1); the last piece holds the
// string's NUL when the file has one.
struct MoSysdepString
{
    QVector<QByteArray> pieces;
    QVector<quint32> segments; // indexes into MoFile::segments

    bool operator==(const MoSysdepString &o) const { return pieces == o.pieces && segments == o.segments; }
};

struct MoEntry
{
    // Key bytes (context, 0x04, identifier, NUL, plural identifier) and
    // translation bytes (plural forms NUL-joined). For a system-dependent
    // entry these are its strings as a .po file writes them, each segment
    // in angle brackets ("%<PRIu64>"); the stored form is kept beside them.
    QByteArray original;
    QByteArray translation;
    bool systemDependent = false;
    MoSysdepString storedOriginal;
    MoSysdepString storedTranslation;

    bool hasContext() const { return original.contains('\x04'); }
    bool isPlural() const { return original.contains('\0'); }
    // The header entry: empty identifier, no context.
    bool isHeader() const { return original.isEmpty() && !systemDependent; }
    QByteArray context() const;
    QByteArray id() const;       // without context and plural identifier
    QByteArray idPlural() const; // empty for singular entries
    // The key the hash table and the sort use: the bytes up to the first NUL.
    QByteArray lookupKey() const;
    // Plural forms (one for a singular entry).
    QVector<QByteArray> forms() const;
    void setForms(const QVector<QByteArray> &forms);
};

struct MoFile
{
    // Throws ValueError with a plain reason for anything that is not a
    // well-formed catalogue.
    static MoFile read(const QByteArray &data);

    bool bigEndian = false;
    quint32 revision = 0; // major << 16 | minor, as stored
    quint32 hashSize = 0;
    // The static entries in file order, then the system-dependent ones in theirs.
    QVector<MoEntry> entries;
    QVector<QByteArray> segments; // segment names as stored (with their NUL)
    // Bytes the entries' strings add up to, each naming counted: an entry
    // that names a range another one names counts it again.
    qint64 namedBytes = 0;

    // Index of the header entry, or -1.
    int headerIndex() const;
    // The charset named in the header's Content-Type, "UTF-8" when none.
    QByteArray charset() const;
    // How a segment stands in an entry's text: its name up to the NUL, in
    // angle brackets ("<PRIu64>"), the digits flag "I" bare.
    static QByteArray segmentText(const QByteArray &name);
    // A system-dependent string as a .po file writes it: its segments as
    // segmentText gives them, the final NUL dropped.
    QByteArray sysdepText(const MoSysdepString &s) const;
};
