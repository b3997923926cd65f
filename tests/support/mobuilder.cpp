/*
 * Builds catalogue and gzip fixtures in memory. A catalogue is a header of seven 32-bit words (28
 * bytes), a table of originals, a table of translations and then the strings. Table rows take 8
 * bytes, a length and then an offset from the start of the file, so the offsets are worked out
 * before the parts are joined.
 */
#include "mobuilder.h"

#include <QtEndian>

#include <zlib.h>

#include <algorithm>

namespace {
void put(QByteArray &b, quint32 v)
{
    char buf[4];
    qToLittleEndian(v, buf);
    b.append(buf, 4);
}
} // namespace

QByteArray buildMo(QVector<std::pair<QString, QString>> pairs)
{
    // The order is that of UTF-8 bytes, which differs from QString's UTF-16 order: U+FF5E comes
    // before U+1F600 in UTF-8 (EF < F0) but after it in UTF-16 (FF5E > D83D).
    std::sort(pairs.begin(), pairs.end(),
              [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
    const quint32 n = quint32(pairs.size());
    const quint32 origTable = 28, transTable = origTable + 8 * n;
    // With two pairs the tables start at 28 and 44, and the first original at 60.
    quint32 offset = transTable + 8 * n;
    QByteArray head, orig, trans, origStrings, transStrings;
    for (const auto &p : pairs) {
        const QByteArray k = p.first.toUtf8();
        put(orig, quint32(k.size()));
        put(orig, offset + quint32(origStrings.size()));
        // The closing NUL is not in the stored length, but the next offset has to step over it.
        origStrings += k + '\0';
    }
    offset += quint32(origStrings.size());
    for (const auto &p : pairs) {
        const QByteArray v = p.second.toUtf8();
        put(trans, quint32(v.size()));
        put(trans, offset + quint32(transStrings.size()));
        transStrings += v + '\0';
    }
    for (quint32 v : {0x950412deu, 0u, n, origTable, transTable, 0u, transTable + 8 * n})
        put(head, v);
    return head + orig + trans + origStrings + transStrings;
}

QByteArray gzipBytes(const QByteArray &data)
{
    z_stream zs{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&zs, uLong(data.size()))), '\0');
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(out.data());
    zs.avail_out = uInt(out.size());
    deflate(&zs, Z_FINISH);
    out.resize(int(zs.total_out));
    deflateEnd(&zs);
    return out;
}

QByteArray buildOneRangeMo(quint32 n)
{
    QByteArray mo(int(28 + 16 * n), 'x');
    const auto put32 = [&mo](int at, quint32 v) { qToLittleEndian<quint32>(v, reinterpret_cast<uchar *>(mo.data()) + at); };
    const quint32 head[] = {0x950412deu, 0u, n, 28u, 28 + 8 * n, 0u, 0u};
    for (int i = 0; i < 7; ++i)
        put32(4 * i, head[i]);
    for (quint32 i = 0; i < 2 * n; ++i) {
        // Length is the file size and offset is 0: for n = 2 the file has 60 bytes and four rows
        // of (60, 0).
        put32(int(28 + 8 * i), quint32(mo.size()));
        put32(int(32 + 8 * i), 0);
    }
    return mo;
}
