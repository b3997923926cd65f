#include "mocatalog.h"

#include "errors.h"

#include <QRandomGenerator>
#include <QtEndian>
#include <QVector>

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr quint32 kMagic = 0x950412de;

quint32 readLe32(const QByteArray &d, qint64 at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

struct Range
{
    qint64 offset = 0;
    qint64 length = 0;
    // Every empty range is the same empty string.
    quint64 key() const { return length == 0 ? 0 : (quint64(offset) << 32) | quint64(length); }
};

Range rangeAt(const QByteArray &d, qint64 tableOffset, quint32 index, const char *what)
{
    const qint64 entry = tableOffset + qint64(index) * 8;
    if (entry + 8 > d.size())
        throw ValueError(QStringLiteral("%1 table entry %2 lies outside the file").arg(QLatin1String(what)).arg(index));
    const Range r{readLe32(d, entry + 4), readLe32(d, entry)};
    if (r.offset + r.length > d.size())
        throw ValueError(QStringLiteral("%1 string %2 lies outside the file").arg(QLatin1String(what)).arg(index));
    return r;
}

// Decodes the strings the tables name, each range once. Nothing stops every
// entry from naming one large range, or many overlapping ones: the bytes
// decoded are bounded by the file's size, which the strings of any catalogue
// a writer lays out one after the other never exceed. The ranges met are
// kept in one open-addressing table, so a range costs no allocation of its
// own.
class StringDecoder
{
public:
    explicit StringDecoder(const QByteArray &data) : m_data(data), m_budget(data.size()), m_slots(1024) {}

    // The string up to its first NUL (a plural entry holds "singular\0plural").
    QString text(Range r) { return r.length == 0 ? QString() : slotFor(r).text; }

    // True the first time a range is asked for as an original.
    bool firstAsOriginal(Range r)
    {
        if (r.length == 0)
            return !std::exchange(m_emptyOriginalSeen, true);
        return !std::exchange(slotFor(r).asOriginal, true);
    }

private:
    struct Slot
    {
        quint64 key = 0; // 0: empty
        QString text;
        bool asOriginal = false;
    };

    // Mixed with a per-process seed: a file cannot choose ranges that collide.
    static quint64 mix(quint64 key)
    {
        static const quint64 seed = QRandomGenerator::system()->generate64();
        key ^= seed;
        key = (key ^ (key >> 30)) * 0xbf58476d1ce4e5b9ull;
        key = (key ^ (key >> 27)) * 0x94d049bb133111ebull;
        return key ^ (key >> 31);
    }

    qsizetype find(quint64 key) const
    {
        const qsizetype mask = m_slots.size() - 1;
        qsizetype i = qsizetype(mix(key)) & mask;
        while (m_slots.at(i).key != 0 && m_slots.at(i).key != key)
            i = (i + 1) & mask;
        return i;
    }

    Slot &slotFor(Range r)
    {
        qsizetype i = find(r.key());
        if (m_slots.at(i).key != 0)
            return m_slots[i];
        if (2 * (m_used + 1) > m_slots.size()) {
            grow();
            i = find(r.key());
        }
        ++m_used;
        m_slots[i].key = r.key();
        m_slots[i].text = decode(r);
        return m_slots[i];
    }

    void grow()
    {
        QVector<Slot> old = std::exchange(m_slots, QVector<Slot>(2 * m_slots.size()));
        for (Slot &s : old) {
            if (s.key != 0)
                m_slots[find(s.key)] = std::move(s);
        }
    }

    QString decode(Range r)
    {
        m_budget -= r.length;
        if (m_budget < 0)
            throw ValueError(QStringLiteral("catalogue strings overlap beyond the size of the file"));
        const char *from = m_data.constData() + r.offset;
        const void *nul = std::memchr(from, 0, size_t(r.length));
        const qint64 length = nul ? static_cast<const char *>(nul) - from : r.length;
        return QString::fromUtf8(from, int(length));
    }

    const QByteArray &m_data;
    qint64 m_budget;
    QVector<Slot> m_slots; // a power of two in size, at most half full
    qsizetype m_used = 0;
    bool m_emptyOriginalSeen = false;
};

} // namespace

MoCatalog MoCatalog::parse(const QByteArray &data)
{
    if (data.size() < 28)
        throw ValueError(QStringLiteral("catalogue too short: %1 bytes").arg(data.size()));
    if (readLe32(data, 0) != kMagic)
        throw ValueError(QStringLiteral("Bad magic number"));
    const quint32 revision = readLe32(data, 4);
    if ((revision >> 16) > 1)
        throw ValueError(QStringLiteral("Unknown catalogue revision: %1").arg(revision >> 16));
    const quint32 count = readLe32(data, 8);
    const qint64 originals = readLe32(data, 12);
    const qint64 translations = readLe32(data, 16);
    // Both tables must fit before a single entry is read; this also bounds the loop.
    if (originals + qint64(count) * 8 > data.size() || translations + qint64(count) * 8 > data.size())
        throw ValueError(QStringLiteral("string tables lie outside the file"));

    StringDecoder decoder(data);
    MoCatalog cat;
    // Each entry adds at most one message.
    cat.m_messages.reserve(int(std::min<qint64>(count, data.size() / 16)));
    // Backwards, so that of the entries naming one key the last one counts,
    // as when each is inserted in turn; an original range met before is not
    // hashed again.
    for (quint32 i = count; i-- > 0;) {
        const Range idRange = rangeAt(data, originals, i, "original");
        const Range strRange = rangeAt(data, translations, i, "translation");
        if (!decoder.firstAsOriginal(idRange))
            continue;
        const QString id = decoder.text(idRange);
        if (id.isEmpty() || cat.m_messages.contains(id))
            continue; // the header entry, or a key a later entry set
        cat.m_messages.insert(id, decoder.text(strRange));
    }
    return cat;
}

QString MoCatalog::translate(const QString &key) const
{
    auto it = m_messages.constFind(key);
    return it == m_messages.constEnd() ? key : it.value();
}

QByteArray gunzip(const QByteArray &data, qint64 maxOutput)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, 16 + MAX_WBITS) != Z_OK)
        throw ValueError(QStringLiteral("cannot start decompression"));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = static_cast<uInt>(data.size());

    // Inflated in place, into room for the size the trailer gives; that size
    // is the file's word, so it is trusted only up to what deflate can reach
    // (about 1,032 to 1) and the cap.
    constexpr qint64 kChunk = 1 << 16;
    const qint64 stated = data.size() >= 4 ? qFromLittleEndian<quint32>(data.constData() + data.size() - 4) : 0;
    QByteArray out;
    out.reserve(int(std::min({stated, 1032 * qint64(data.size()), maxOutput}) + kChunk));
    qint64 filled = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (out.size() < filled + kChunk)
            out.resize(int(std::min(std::max(filled + kChunk, qint64(out.capacity())), maxOutput + kChunk)));
        zs.next_out = reinterpret_cast<Bytef *>(out.data() + filled);
        zs.avail_out = uInt(out.size() - filled);
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const QString why = zs.msg ? QString::fromLatin1(zs.msg) : QStringLiteral("unexpected end of data");
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("Error -3 while decompressing data: %1").arg(why));
        }
        filled = out.size() - zs.avail_out;
        if (filled > maxOutput) {
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("decompressed catalogue larger than %1 bytes").arg(maxOutput));
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("Compressed file ended before the end-of-stream marker was reached"));
        }
    }
    inflateEnd(&zs);
    out.resize(int(filled));
    return out;
}
