#include "screenshotpng.h"

#include <QtEndian>

#include <zlib.h>

namespace {

void appendChunk(QByteArray &out, const char type[4], const QByteArray &data)
{
    const quint32 length = qToBigEndian(quint32(data.size()));
    out.append(reinterpret_cast<const char *>(&length), 4);
    const int start = out.size();
    out.append(type, 4);
    out.append(data);
    const uLong crc = crc32(0, reinterpret_cast<const Bytef *>(out.constData() + start), uInt(out.size() - start));
    const quint32 crcBe = qToBigEndian(quint32(crc));
    out.append(reinterpret_cast<const char *>(&crcBe), 4);
}

} // namespace

QByteArray screenshotPng(const QImage &source)
{
    const bool alpha = source.hasAlphaChannel();
    const QImage image = source.convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int width = image.width(), height = image.height();
    if (image.isNull() || width <= 0 || height <= 0)
        return QByteArray();
    const int rowBytes = width * (alpha ? 4 : 3);

    QByteArray header(13, '\0');
    const quint32 w = qToBigEndian(quint32(width)), h = qToBigEndian(quint32(height));
    memcpy(header.data(), &w, 4);
    memcpy(header.data() + 4, &h, 4);
    header[8] = 8;               // bits per sample
    header[9] = alpha ? 6 : 2;   // RGBA or RGB
    header[10] = header[11] = header[12] = 0;

    z_stream zs{};
    if (deflateInit(&zs, Z_BEST_SPEED) != Z_OK)
        return QByteArray();
    QByteArray compressed(int(deflateBound(&zs, uLong(height) * (rowBytes + 1))), Qt::Uninitialized);
    zs.next_out = reinterpret_cast<Bytef *>(compressed.data());
    zs.avail_out = uInt(compressed.size());
    QByteArray row(rowBytes + 1, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        const uchar *line = image.constScanLine(y);
        const uchar *above = y > 0 ? image.constScanLine(y - 1) : nullptr;
        auto *filtered = reinterpret_cast<uchar *>(row.data());
        filtered[0] = above ? 2 : 0; // "up": a window is mostly the row above it
        for (int i = 0; i < rowBytes; ++i)
            filtered[i + 1] = above ? uchar(line[i] - above[i]) : line[i];
        zs.next_in = filtered;
        zs.avail_in = uInt(row.size());
        if (deflate(&zs, y + 1 == height ? Z_FINISH : Z_NO_FLUSH) == Z_STREAM_ERROR) {
            deflateEnd(&zs);
            return QByteArray();
        }
    }
    const bool finished = zs.avail_in == 0 && zs.total_out <= uLong(compressed.size());
    compressed.truncate(int(zs.total_out));
    deflateEnd(&zs);
    if (!finished)
        return QByteArray();

    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", compressed);
    appendChunk(out, "IEND", QByteArray());
    return out;
}
