/*
 * Decodes the bytes of a .mo catalogue into entries, and splits and joins the NUL and 0x04 parts
 * of their strings. MoFile::read finds the byte order, checks that the tables fit, then reads the
 * static entries, the segment names and the system-dependent entries; the names must come before
 * the last, whose text is built from them. Reader does this through Words, which reads checked
 * integers, and Strings, which copies and shares byte ranges. Both refer to the input, which must
 * outlive them. Budgets kept across the whole read end it with ValueError when tables repeat or
 * overlap too much.
 */
#include "mofile.h"

#include "errors.h"

#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

namespace {

constexpr quint32 kMagic = 0x950412de;
// Stands in place of a segment index in a descriptor's last pair.
constexpr quint32 kSegmentsEnd = 0xffffffff;
constexpr int kHeaderSize = 28;
constexpr int kSysdepHeaderSize = 48;
// Names such as "PRIuLEAST64"; the bound keeps what entries render small.
constexpr int kMaxSegmentName = 256;

QString notACatalogue(const QString &why)
{
    return QStringLiteral("not a .mo catalogue: ") + why;
}

class Words
{
public:
    Words(const QByteArray &data, bool big) : m_data(data), m_big(big) {}

    // The offset is 64 bits wide so that sums made from 32-bit table fields reach the check
    // without wrapping.
    quint32 at(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > m_data.size())
            throw ValueError(notACatalogue(QStringLiteral("the file ends inside its tables")));
        // Put together byte by byte, so neither the host's byte order nor the alignment matters:
        // de 12 04 95 read little-endian gives 0x950412de.
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + offset);
        return m_big ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                     : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    }

private:
    const QByteArray &m_data;
    bool m_big;
};

// The bytes of the ranges the tables name, each range copied once and shared
// by every entry that names it. Nothing stops a file from naming one large
// range many times, or many overlapping ones: the bytes copied are bounded by
// the file's size, which the strings of a catalogue laid out one after the
// other never exceed. The ranges met are kept in one open-addressing table,
// so a range costs no allocation of its own.
class Strings
{
public:
    // The budget starts at the file's size and is charged once per distinct range; 1024 slots is
    // the power of two that find's mask relies on.
    explicit Strings(const QByteArray &data) : m_data(data), m_budget(data.size()), m_slots(1024) {}

    QByteArray bytes(qint64 offset, qint64 length)
    {
        // Empty strings take no slot. This also keeps key 0 free as the mark of an empty slot,
        // since any other key has a non-zero length in it.
        if (length == 0)
            return QByteArray();
        // Offset in the upper half, length in the lower: offset 28 with length 5 gives
        // 0x1c00000005. Ranges that start alike but differ in length are separate keys.
        const quint64 key = (quint64(offset) << 32) | quint64(length);
        qsizetype i = find(key);
        if (m_slots.at(i).key != 0)
            return m_slots.at(i).bytes;
        // Checked before inserting, so the table stays at most half full: with 1024 slots the
        // 513th range doubles it. The index found earlier belongs to the old table and must be
        // looked up again.
        if (2 * (m_used + 1) > m_slots.size()) {
            grow();
            i = find(key);
        }
        // Charged before the copy is made. In a file of 100 bytes, two overlapping ranges of 60
        // leave 40, then -20, and the second one throws.
        m_budget -= length;
        if (m_budget < 0)
            throw ValueError(QStringLiteral("catalogue strings overlap beyond the size of the file"));
        ++m_used;
        m_slots[i].key = key;
        m_slots[i].bytes = m_data.mid(int(offset), int(length));
        return m_slots.at(i).bytes;
    }

private:
    struct Slot
    {
        quint64 key = 0; // 0: empty
        QByteArray bytes;
    };

    // Mixed with a per-process seed: a file cannot choose ranges that collide.
    static quint64 mix(quint64 key)
    {
        // Drawn once, at the first call; it must stay the same afterwards, or keys already stored
        // would no longer be found.
        static const quint64 seed = QRandomGenerator::system()->generate64();
        key ^= seed;
        // The shifts bring the offset's high bits down to where find's mask can see them. Each
        // step is reversible, so two different keys never mix to the same value.
        key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ull;
        key = (key ^ (key >> 27)) * 0x94d049bb133111ebull;
        return key ^ (key >> 31);
    }

    // Gives the slot that holds the key or, if it is absent, the empty slot where it belongs;
    // callers tell the two apart by the slot's key. The search steps forward and wraps at the end,
    // and it ends because free slots always remain.
    qsizetype find(quint64 key) const
    {
        const qsizetype mask = m_slots.size() - 1;
        qsizetype i = qsizetype(mix(key)) & mask;
        while (m_slots.at(i).key != 0 && m_slots.at(i).key != key)
            i = (i + 1) & mask;
        return i;
    }

    void grow()
    {
        // The larger table is put in place first because find searches m_slots; each old slot is
        // then moved to its new position, which depends on the table's size.
        QVector<Slot> old = std::exchange(m_slots, QVector<Slot>(2 * m_slots.size()));
        for (Slot &s : old) {
            if (s.key != 0)
                m_slots[find(s.key)] = std::move(s);
        }
    }

    const QByteArray &m_data;
    qint64 m_budget;
    QVector<Slot> m_slots; // a power of two in size, at most half full
    qsizetype m_used = 0;
};

// Reads the two kinds of string and carries the budgets shared by all calls. A pair takes 8 bytes,
// so descriptors that do not overlap need at most size / 8 pairs: a file of 800 bytes gets 101.
class Reader
{
public:
    Reader(const QByteArray &data, bool big) : words(data, big), strings(data), m_size(data.size()),
          m_pairBudget(data.size() / 8 + 1), m_renderBudget(2 * qint64(data.size()) + 1024) {}

    // String i (counted from 1 in messages) of the table at `table`.
    QByteArray string(qint64 table, quint32 i, const char *what)
    {
        // Each row is a length followed by an offset, 4 bytes each: for a table at 28, string 2
        // has its length at 44 and its offset at 48.
        const qint64 at = table + 8 * qint64(i);
        const quint32 length = words.at(at);
        const quint32 offset = words.at(at + 4);
        // Added in 64 bits: offset 0xffffffff with length 2 would wrap to 1 in 32 bits and pass.
        if (qint64(offset) + qint64(length) > m_size)
            throw ValueError(notACatalogue(QStringLiteral("%1 %2 lies outside the file").arg(QLatin1String(what)).arg(i + 1)));
        return strings.bytes(offset, length);
    }

    // The system-dependent string whose descriptor lies at `at`.
    MoSysdepString sysdep(qint64 at, quint32 segmentCount, quint32 i, const char *what)
    {
        MoSysdepString s;
        // The first word says where the pieces start; they lie back to back, and the pairs after
        // it give each piece's length and the segment that follows. With start 200 and pairs (3,
        // 0) and (2, end), the pieces are bytes 200 to 202 and 203 to 204, with segment 0 between
        // them.
        qint64 piece = words.at(at);
        for (at += 4;; at += 8) {
            // Counted over all descriptors together, since many table rows may lead to the same
            // long list of pairs.
            if (--m_pairBudget < 0)
                throw ValueError(QStringLiteral("system-dependent strings overlap beyond the size of the file"));
            const quint32 length = words.at(at);
            const quint32 segment = words.at(at + 4);
            if (piece + length > m_size)
                throw ValueError(notACatalogue(QStringLiteral("system-dependent %1 %2 lies outside the file")
                                                   .arg(QLatin1String(what)).arg(i + 1)));
            // Added before the end mark is tested, which gives one piece more than there are
            // segments.
            s.pieces.append(strings.bytes(piece, length));
            piece += length;
            if (segment == kSegmentsEnd)
                return s;
            if (segment >= segmentCount)
                throw ValueError(notACatalogue(QStringLiteral("system-dependent %1 %2 names segment %3, which does not exist")
                                                   .arg(QLatin1String(what)).arg(i + 1).arg(segment)));
            s.segments.append(segment);
        }
    }

    // Many entries may name one descriptor: the pieces they render are
    // bounded by the file, and each segment by the length of a name.
    void chargeRender(const MoSysdepString &s)
    {
        // Charged for every use, even where Strings shares the bytes, because each rendered text
        // is a new copy.
        for (const QByteArray &piece : s.pieces)
            m_renderBudget -= piece.size();
        if (m_renderBudget < 0)
            throw ValueError(QStringLiteral("system-dependent strings repeat beyond the size of the file"));
    }

    Words words;
    Strings strings;

private:
    qint64 m_size;
    qint64 m_pairBudget;
    qint64 m_renderBudget;
};

} // namespace

// An entry with an empty context also gives an empty result; hasContext tells it from one without.
QByteArray MoEntry::context() const
{
    const int cut = original.indexOf('\x04');
    return cut < 0 ? QByteArray() : original.left(cut);
}

QByteArray MoEntry::id() const
{
    const QByteArray key = lookupKey();
    // Without a context indexOf gives -1, so mid starts at 0 and keeps the whole key. "menu",
    // 0x04, "Open", NUL, "Opens" is cut to "menu", 0x04, "Open" by lookupKey, then to "Open" here.
    return key.mid(key.indexOf('\x04') + 1);
}

QByteArray MoEntry::idPlural() const
{
    const int nul = original.indexOf('\0');
    return nul < 0 ? QByteArray() : original.mid(nul + 1);
}

QByteArray MoEntry::lookupKey() const
{
    const int nul = original.indexOf('\0');
    return nul < 0 ? original : original.left(nul);
}

QVector<QByteArray> MoEntry::forms() const
{
    // The original decides, not the translation: a singular entry's translation comes back whole
    // even if it holds a NUL.
    if (!isPlural())
        return {translation};
    QVector<QByteArray> out;
    for (const QByteArray &form : translation.split('\0'))
        out.append(form);
    return out;
}

// The reverse of forms for a plural entry: "file" and "files" become "file", NUL, "files". An
// empty list leaves an empty translation.
void MoEntry::setForms(const QVector<QByteArray> &forms)
{
    QByteArray joined;
    for (int i = 0; i < forms.size(); ++i) {
        if (i > 0)
            joined.append('\0');
        joined.append(forms.at(i));
    }
    translation = joined;
}

MoFile MoFile::read(const QByteArray &data)
{
    // Seven words of 4 bytes, so the header reads below cannot run past the end.
    if (data.size() < kHeaderSize)
        throw ValueError(notACatalogue(QStringLiteral("only %1 bytes").arg(data.size())));
    MoFile file;
    if (Words(data, false).at(0) != kMagic) {
        if (Words(data, true).at(0) != kMagic)
            throw ValueError(notACatalogue(QStringLiteral("wrong magic number")));
        file.bigEndian = true;
    }
    Reader in(data, file.bigEndian);
    file.revision = in.words.at(4);
    // The major number is the upper half: 0x00010001 is major 1, minor 1 and passes, 0x00020000 is
    // refused.
    if (file.revision >> 16 > 1)
        throw ValueError(QStringLiteral("unsupported .mo revision %1").arg(file.revision >> 16));
    // A non-zero minor number adds five words to the header, 28 + 20 = 48 bytes.
    if ((file.revision & 0xffff) != 0 && data.size() < kSysdepHeaderSize)
        throw ValueError(notACatalogue(QStringLiteral("the file ends inside its header")));
    const quint32 count = in.words.at(8);
    const qint64 originals = in.words.at(12);
    const qint64 translations = in.words.at(16);
    file.hashSize = in.words.at(20);
    const qint64 hashOffset = in.words.at(24);
    // The tables must fit before a single entry is read; this also bounds the loops.
    if (originals + 8 * qint64(count) > data.size() || translations + 8 * qint64(count) > data.size())
        throw ValueError(notACatalogue(QStringLiteral("%1 entries do not fit in the file").arg(count)));
    // Only the place of the hash table is checked; its contents are not read.
    if (file.hashSize != 0 && hashOffset + 4 * qint64(file.hashSize) > data.size())
        throw ValueError(notACatalogue(QStringLiteral("the hash table lies outside the file")));

    quint32 segmentCount = 0, sysdepCount = 0;
    qint64 segmentTable = 0, sysdepOriginals = 0, sysdepTranslations = 0;
    if ((file.revision & 0xffff) != 0) {
        segmentCount = in.words.at(28);
        segmentTable = in.words.at(32);
        sysdepCount = in.words.at(36);
        sysdepOriginals = in.words.at(40);
        sysdepTranslations = in.words.at(44);
        // Segment rows are length and offset, 8 bytes; the other two tables hold one 4-byte
        // descriptor offset per string.
        if (segmentTable + 8 * qint64(segmentCount) > data.size()
            || sysdepOriginals + 4 * qint64(sysdepCount) > data.size()
            || sysdepTranslations + 4 * qint64(sysdepCount) > data.size())
            throw ValueError(notACatalogue(QStringLiteral("the system-dependent tables lie outside the file")));
    }

    // The sum fits: the checks above hold count to an eighth of the file's size and sysdepCount to
    // a quarter.
    file.entries.reserve(int(count + sysdepCount));
    for (quint32 i = 0; i < count; ++i) {
        MoEntry e;
        e.original = in.string(originals, i, "original");
        e.translation = in.string(translations, i, "translation");
        file.namedBytes += e.original.size() + e.translation.size();
        file.entries.append(std::move(e));
    }
    file.segments.reserve(int(segmentCount));
    for (quint32 i = 0; i < segmentCount; ++i) {
        file.segments.append(in.string(segmentTable, i, "segment"));
        if (file.segments.last().size() > kMaxSegmentName)
            throw ValueError(notACatalogue(QStringLiteral("segment %1 is longer than a segment's name can be").arg(i + 1)));
    }
    for (quint32 i = 0; i < sysdepCount; ++i) {
        MoEntry e;
        e.systemDependent = true;
        e.storedOriginal = in.sysdep(in.words.at(sysdepOriginals + 4 * qint64(i)), segmentCount, i, "original");
        e.storedTranslation = in.sysdep(in.words.at(sysdepTranslations + 4 * qint64(i)), segmentCount, i, "translation");
        // Charged before sysdepText builds the strings, so text over the budget is never made.
        in.chargeRender(e.storedOriginal);
        in.chargeRender(e.storedTranslation);
        e.original = file.sysdepText(e.storedOriginal);
        e.translation = file.sysdepText(e.storedTranslation);
        for (const MoSysdepString *stored : {&e.storedOriginal, &e.storedTranslation}) {
            for (const QByteArray &piece : stored->pieces)
                file.namedBytes += piece.size();
        }
        file.entries.append(std::move(e));
    }
    return file;
}

QByteArray MoFile::segmentText(const QByteArray &name)
{
    const int nul = name.indexOf('\0');
    const QByteArray bare = nul < 0 ? name : name.left(nul);
    // The flag that asks for the locale's digits stands as it is written.
    return bare == "I" ? bare : '<' + bare + '>';
}

QByteArray MoFile::sysdepText(const MoSysdepString &s) const
{
    // Pieces and segments alternate, ending with a piece: "%" and " files" plus NUL around segment
    // "PRIu64" give "%<PRIu64> files". Only one final NUL goes; one inside, before a plural
    // identifier, stays.
    QByteArray out;
    for (int k = 0; k < s.pieces.size(); ++k) {
        out += s.pieces.at(k);
        if (k < s.segments.size())
            out += segmentText(segments.value(int(s.segments.at(k))));
    }
    if (out.endsWith('\0'))
        out.chop(1);
    return out;
}

int MoFile::headerIndex() const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).isHeader())
            return i;
    }
    return -1;
}

QByteArray MoFile::charset() const
{
    const int h = headerIndex();
    if (h >= 0) {
        // The match stays on the Content-Type line: "Content-Type: text/plain; charset=ISO-8859-2"
        // gives "ISO-8859-2".
        static const QRegularExpression re(QStringLiteral("content-type:[^\\n]*charset=\\s*([^\\s;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(entries.at(h).translation));
        // The unfilled template word "CHARSET" counts as no charset and falls through to UTF-8.
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("CHARSET"), Qt::CaseInsensitive) != 0)
            return m.captured(1).toLatin1();
    }
    return QByteArrayLiteral("UTF-8");
}
