#include "mocatalog.h"

#include "errors.h"
#include "mofile.h"

#include <QSet>
#include <QtEndian>

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

// The text up to the first NUL (a plural entry holds "singular\0plural").
QString firstString(const QByteArray &bytes)
{
    const int nul = bytes.indexOf('\0');
    return QString::fromUtf8(bytes.constData(), nul < 0 ? bytes.size() : nul);
}

} // namespace

MoCatalog MoCatalog::parse(const QByteArray &data)
{
    const MoFile file = MoFile::read(data);
    // The program's catalogue is written little-endian; the loader refuses
    // the other order by its first bytes, and so does this.
    if (file.bigEndian)
        throw ValueError(QStringLiteral("not a .mo catalogue: wrong magic number"));

    MoCatalog cat;
    // Each entry adds at most one message.
    cat.m_messages.reserve(int(std::min<qint64>(file.entries.size(), data.size() / 16)));
    // Entries that name one range share its bytes, so each range is decoded
    // once whatever the number of entries naming it.
    QSet<const char *> seenOriginals;
    QHash<const char *, QString> translations;
    // Backwards, so that of the entries naming one key the last one counts,
    // as when each is inserted in turn.
    for (int i = file.entries.size(); i-- > 0;) {
        const MoEntry &e = file.entries.at(i);
        // The header, and strings whose segments only a C library expands.
        if (e.original.isEmpty() || e.systemDependent)
            continue;
        if (seenOriginals.contains(e.original.constData()))
            continue;
        seenOriginals.insert(e.original.constData());
        const QString id = firstString(e.original);
        if (id.isEmpty() || cat.m_messages.contains(id))
            continue;
        auto decoded = translations.find(e.translation.constData());
        if (decoded == translations.end())
            decoded = translations.insert(e.translation.constData(), firstString(e.translation));
        cat.m_messages.insert(id, decoded.value());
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
