/*
 * Reads, checks and writes compiled catalogues. read() takes the parsed file and refuses one whose
 * entries name more bytes than it holds or whose static keys repeat. write() first computes the
 * offsets of the tables and the total size, then fills one zeroed buffer. Both sort through
 * staticOrder, and the hash table that write() makes refers to entries by their sorted position.
 * splitSysdep is needed there only for system-dependent strings that were edited.
 */
#include "mocatalogue.h"

#include "cformat.h"

#include <startup/errors.h>
#include <startup/safesave.h>

#include <QFile>

#include <algorithm>
#include <limits>

namespace {
constexpr quint32 kMagic = 0x950412de;
constexpr int kHeaderSize = 28;

// The four bytes from at on must lie inside out. kMagic becomes de 12 04 95 in little-endian
// order.
void putWord(QByteArray &out, int at, quint32 value, bool big)
{
    char *p = out.data() + at;
    for (int i = 0; i < 4; ++i) {
        const int shift = big ? 24 - 8 * i : 8 * i;
        p[i] = char((value >> shift) & 0xff);
    }
}

bool isPrime(quint32 candidate)
{
    // Odd candidates only, as msgfmt's own test.
    quint64 divn = 3;
    // sq is kept as the square of divn by addition: going from 3 to 5 adds 4 * 4, and 9 + 16 = 25.
    // It has 64 bits because the square can pass 32 bits for a large candidate.
    quint64 sq = divn * divn;
    while (sq < candidate && candidate % divn != 0) {
        ++divn;
        sq += 4 * divn;
        ++divn;
    }
    return candidate % divn != 0;
}

// The static entries in msgfmt's order: by key, bytes compared unsigned
// (as QByteArray compares them). Keys are cut once, not at each comparison.
QVector<int> staticOrder(const QVector<MoEntry> &entries, QVector<QByteArray> &keys)
{
    // order holds indices into entries, and keys is indexed the same way, with empty keys left for
    // system-dependent entries.
    QVector<int> order;
    keys.resize(entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).systemDependent)
            continue;
        keys[i] = entries.at(i).lookupKey();
        order.append(i);
    }
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys.at(a) < keys.at(b); });
    return order;
}
} // namespace

quint64 hashpjw(const QByteArray &key)
{
    // The same arithmetic as the C original in an unsigned long: bits above
    // 32 that a carry pushes out are kept, as they are on this platform.
    unsigned long hval = 0;
    for (const char c : key) {
        if (c == '\0')
            break;
        hval <<= 4;
        hval += uchar(c);
        // Bits 28 to 31 are folded into bits 4 to 7 and then cleared. Short keys have none set:
        // "ab" gives 97 * 16 + 98 = 1650.
        const unsigned long g = hval & (0xfUL << 28);
        if (g != 0) {
            hval ^= g >> 24;
            hval ^= g;
        }
    }
    return hval;
}

quint32 hashTableSize(quint32 n)
{
    // Takes a third more slots than strings, made odd and raised until isPrime accepts: 7 strings
    // give 28 / 3 = 9, then 11. For 2 strings the seed is 3, which isPrime turns down, so the size
    // is 5. The result is above n, so a probe for a free slot ends.
    quint32 seed = quint32(quint64(n) * 4 / 3) | 1;
    while (!isPrime(seed))
        seed += 2;
    return seed <= 2 ? 3 : seed;
}


// Cuts text into pieces around its segments. With no names known yet, "Size %<PRIu64> B" gives the
// pieces "Size %" and " B" plus a NUL, and index 0 for the new name "PRIu64" plus a NUL. There is
// one more piece than there are segments.
MoSysdepString splitSysdep(const QByteArray &text, QVector<QByteArray> &segments, bool keyOnly)
{
    // Each form is a format string of its own. Of an identifier only the key
    // is looked up, so msgfmt leaves the plural identifier whole, and the
    // context before the key is no format string.
    const int end = keyOnly && text.contains('\0') ? text.indexOf('\0') : text.size();
    QVector<QPair<int, int>> cuts;
    // Without a context mark indexOf gives -1, so the scan starts at 0.
    for (int from = keyOnly ? text.left(end).indexOf('\x04') + 1 : 0; from <= end;) {
        int to = text.indexOf('\0', from);
        if (to < 0 || to > end)
            to = end;
        for (const auto &segment : readCFormat(text.mid(from, to - from), !keyOnly).segments)
            cuts.append({from + segment.first, segment.second});
        from = to + 1;
    }
    MoSysdepString s;
    int at = 0;
    for (const auto &[start, length] : cuts) {
        // The "I" flag bare, a name without its brackets.
        const QByteArray stored = (length == 1 ? QByteArray("I") : text.mid(start + 1, length - 2)) + '\0';
        int index = segments.indexOf(stored);
        if (index < 0) {
            index = segments.size();
            segments.append(stored);
        }
        s.pieces.append(text.mid(at, start - at));
        s.segments.append(quint32(index));
        at = start + length;
    }
    s.pieces.append(text.mid(at) + '\0');
    return s;
}

MoCatalogue MoCatalogue::read(const QByteArray &data)
{
    MoCatalogue cat;
    static_cast<MoFile &>(cat) = MoFile::read(data);
    // The writer gives every entry its own strings; a file whose entries
    // share theirs would grow without bound, and so would its list.
    if (cat.namedBytes > data.size())
        throw ValueError(QStringLiteral("not a .mo catalogue msgfmt could make: its entries name %1 bytes of strings, "
                                        "more than the %2 bytes of the file")
                             .arg(cat.namedBytes)
                             .arg(data.size()));
    QVector<QByteArray> keys;
    const QVector<int> order = staticOrder(cat.entries, keys);
    // Equal keys are neighbours after the sort, so comparing each with the one before it finds
    // duplicates. The message counts entries from 1.
    for (int k = 1; k < order.size(); ++k) {
        if (keys.at(order.at(k - 1)) == keys.at(order.at(k)))
            throw ValueError(QStringLiteral("entries %1 and %2 have the same key; a lookup would find only one of them")
                                 .arg(std::min(order.at(k - 1), order.at(k)) + 1)
                                 .arg(std::max(order.at(k - 1), order.at(k)) + 1));
    }
    return cat;
}

QByteArray catalogueBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw lastOsError(path, ENOENT);
    const QByteArray data = f.readAll();
    // readAll() does not report a failure itself, so the error state has to tell a cut read from a
    // whole one.
    if (f.error() != QFileDevice::NoError)
        throw lastOsError(path, EIO);
    return data;
}

MoCatalogue MoCatalogue::load(const QString &path)
{
    return read(catalogueBytes(path));
}

QByteArray MoCatalogue::write() const
{
    QVector<QByteArray> keys;
    const QVector<int> statics = staticOrder(entries, keys);
    QVector<int> sysdeps;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).systemDependent)
            sysdeps.append(i);
    }
    // An edited system-dependent string is split again; an untouched one is
    // written as it was stored.
    QVector<QByteArray> names = segments;
    QVector<MoSysdepString> stored;
    for (const int i : sysdeps) {
        const MoEntry &e = entries.at(i);
        stored.append(sysdepText(e.storedOriginal) == e.original ? e.storedOriginal : splitSysdep(e.original, names, true));
    }
    // The p translations follow the p originals in stored; the descriptor loop tells them apart by
    // k < p.
    for (const int i : sysdeps) {
        const MoEntry &e = entries.at(i);
        stored.append(sysdepText(e.storedTranslation) == e.translation ? e.storedTranslation
                                                                        : splitSysdep(e.translation, names, false));
    }

    const bool sysdepTables = (revision & 0xffff) != 0;
    const qint64 n = statics.size(), m = names.size(), p = sysdeps.size();
    const quint32 tableSize = hashTable() ? hashTableSize(quint32(n + p)) : 0;
    // Each table starts where the one before it ends. With the short header, two static entries, 5
    // hash slots and nothing system-dependent, originals is 28, translations 44, hashOffset 60 and
    // strings 60 + 20 = 80.
    const qint64 originals = sysdepTables ? 48 : kHeaderSize;
    const qint64 translations = originals + 8 * n;
    const qint64 hashOffset = translations + 8 * n;
    const qint64 segmentTable = hashOffset + 4 * qint64(tableSize);
    const qint64 sysdepOriginals = segmentTable + 8 * m;
    const qint64 sysdepTranslations = sysdepOriginals + 4 * p;
    qint64 strings = sysdepTranslations + 4 * p;
    for (const MoSysdepString &s : stored)
        strings += 4 + 8 * qint64(s.pieces.size());
    qint64 total = strings;
    // The 2 counts the NUL after the original and the one after the translation; names and pieces
    // from splitSysdep carry their own.
    for (const int i : statics)
        total += entries.at(i).original.size() + entries.at(i).translation.size() + 2;
    for (const QByteArray &name : names)
        total += name.size();
    for (const MoSysdepString &s : stored) {
        for (const QByteArray &piece : s.pieces)
            total += piece.size();
    }
    // This comes before the buffer is made, because sizes and offsets are cast to int from here
    // on.
    if (total > std::numeric_limits<int>::max())
        throw ValueError(QStringLiteral("the catalogue is too large to be written"));

    QByteArray out(int(total), '\0');
    const bool big = bigEndian;
    const auto word = [&](qint64 at, qint64 value) { putWord(out, int(at), quint32(value), big); };
    const qint64 head[] = {kMagic, revision, n, originals, translations, tableSize, hashOffset,
                           m, segmentTable, p, sysdepOriginals, sysdepTranslations};
    for (int k = 0; k < (sysdepTables ? 12 : 7); ++k)
        word(4 * k, head[k]);

    // strings is captured by reference and moves on with each call, so the order of the loops
    // below is the order of the strings in the file. The length written leaves the terminator out.
    const auto place = [&](qint64 table, qint64 slot, const QByteArray &bytes, int terminator) {
        word(table + 8 * slot, bytes.size());
        word(table + 8 * slot + 4, strings);
        std::copy(bytes.begin(), bytes.end(), out.begin() + strings);
        strings += bytes.size() + terminator; // a NUL is already there
    };
    for (int slot = 0; slot < n; ++slot)
        place(originals, slot, entries.at(statics.at(slot)).original, 1);
    for (int slot = 0; slot < n; ++slot)
        place(translations, slot, entries.at(statics.at(slot)).translation, 1);
    for (int k = 0; k < m; ++k)
        place(segmentTable, k, names.at(k), 0);
    qint64 descriptor = sysdepTranslations + 4 * p;
    for (int k = 0; k < stored.size(); ++k) {
        const MoSysdepString &s = stored.at(k);
        word((k < p ? sysdepOriginals + 4 * k : sysdepTranslations + 4 * (k - p)), descriptor);
        word(descriptor, strings);
        for (int piece = 0; piece < s.pieces.size(); ++piece) {
            const QByteArray &bytes = s.pieces.at(piece);
            word(descriptor + 4 + 8 * piece, bytes.size());
            // The last piece has no segment after it and is marked 0xffffffff. Pieces must lie
            // back to back, since only the first one's offset is stored.
            word(descriptor + 8 + 8 * piece, piece < s.segments.size() ? s.segments.at(piece) : 0xffffffffu);
            std::copy(bytes.begin(), bytes.end(), out.begin() + strings);
            strings += bytes.size();
        }
        descriptor += 4 + 8 * qint64(s.pieces.size());
    }

    if (tableSize != 0) {
        // A slot holds the sorted position plus 1, so 0 means free. A clash steps on by incr,
        // which is 1 to tableSize - 2; as the size is prime, the steps reach every slot. With 5
        // slots, hash 97 starts at 2, steps by 2 and tries 4, then 1.
        QVector<quint32> table(int(tableSize), 0);
        for (int slot = 0; slot < n; ++slot) {
            const quint64 h = hashpjw(keys.at(statics.at(slot)));
            quint64 idx = h % tableSize;
            if (table.at(int(idx)) != 0) {
                const quint64 incr = 1 + h % (tableSize - 2);
                do {
                    if (idx >= tableSize - incr)
                        idx -= tableSize - incr;
                    else
                        idx += incr;
                } while (table.at(int(idx)) != 0);
            }
            table[int(idx)] = quint32(slot + 1);
        }
        for (quint32 i = 0; i < tableSize; ++i)
            word(hashOffset + 4 * i, table.at(int(i)));
    }
    return out;
}

void MoCatalogue::save(const QString &path) const
{
    // write() finishes before safeSave starts, so a catalogue that is too large throws before the
    // file is touched.
    safeSave(path, write());
}

QStringList MoCatalogue::repairs(const QByteArray &bytes) const
{
    if (write() == bytes)
        return {};
    QStringList why;
    QVector<QByteArray> keys;
    const QVector<int> order = staticOrder(entries, keys);
    // order lists entry indices, so it rises exactly when the static entries already stood in key
    // order: keys b, a give 1, 0.
    if (!std::is_sorted(order.begin(), order.end()))
        why << QStringLiteral("its entries are not sorted by their keys");
    // entries.size() equals the n + p for which write() sizes its table.
    const quint32 expected = hashTableSize(quint32(entries.size()));
    if (hashTable() && hashSize != expected)
        why << QStringLiteral("its hash table has %1 slots where msgfmt makes %2").arg(hashSize).arg(expected);
    // The bytes are known to differ by now, so a general reason is given when neither test found
    // one.
    if (why.isEmpty())
        why << QStringLiteral("its strings and tables are not laid out as msgfmt lays them out");
    return why;
}
