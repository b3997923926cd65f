#include "mocatalog.h"

#include "errors.h"

#include <zlib.h>

#include <cstring>

namespace {

constexpr quint32 kMagic = 0x950412de;

quint32 readLe32(const QByteArray &d, qint64 at)
{
    const auto *p = reinterpret_cast<const unsigned char *>(d.constData()) + at;
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

QByteArray stringAt(const QByteArray &d, qint64 tableOffset, quint32 index, const char *what)
{
    const qint64 entry = tableOffset + qint64(index) * 8;
    if (entry + 8 > d.size())
        throw ValueError(QStringLiteral("%1 table entry %2 lies outside the file").arg(QLatin1String(what)).arg(index));
    const qint64 length = readLe32(d, entry);
    const qint64 offset = readLe32(d, entry + 4);
    if (offset + length > d.size())
        throw ValueError(QStringLiteral("%1 string %2 lies outside the file").arg(QLatin1String(what)).arg(index));
    return d.mid(offset, length);
}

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

    MoCatalog cat;
    cat.m_messages.reserve(int(count));
    for (quint32 i = 0; i < count; ++i) {
        QByteArray id = stringAt(data, originals, i, "original");
        QByteArray str = stringAt(data, translations, i, "translation");
        // Plural entries hold "singular\0plural"; the singular is the key.
        const int nul = id.indexOf('\0');
        if (nul >= 0)
            id.truncate(nul);
        const int nul2 = str.indexOf('\0');
        if (nul2 >= 0)
            str.truncate(nul2);
        if (id.isEmpty())
            continue; // the header entry
        cat.m_messages.insert(QString::fromUtf8(id), QString::fromUtf8(str));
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

    QByteArray out;
    char chunk[65536];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(chunk);
        zs.avail_out = sizeof chunk;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            const QString why = zs.msg ? QString::fromLatin1(zs.msg) : QStringLiteral("unexpected end of data");
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("Error -3 while decompressing data: %1").arg(why));
        }
        out.append(chunk, int(sizeof chunk - zs.avail_out));
        if (out.size() > maxOutput) {
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("decompressed catalogue larger than %1 bytes").arg(maxOutput));
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw ValueError(QStringLiteral("Compressed file ended before the end-of-stream marker was reached"));
        }
    }
    inflateEnd(&zs);
    return out;
}
