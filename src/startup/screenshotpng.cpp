/*
 * Encodes an image as a PNG in memory with zlib alone. Each row is unpacked to RGB or RGBA bytes,
 * replaced by its difference from the row above and fed to one deflate stream, whose output
 * becomes the single IDAT chunk. A null image or a zlib failure gives an empty array, so callers
 * must test for that.
 */
#include "screenshotpng.h"

#include <QtEndian>

#include <zlib.h>

namespace {

// The length counts the data alone, but the checksum covers type and data, hence start is taken
// after the length. Both numbers are stored big-endian.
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
    // Rows are turned into bytes one at a time: a window-sized copy in
    // another format would add megabytes to the run's peak memory.
    const QImage::Format wanted = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    // Both wanted formats hold one QRgb per pixel, which the cast of the scan line below relies
    // on.
    const QImage image = source.format() == wanted ? source : source.convertToFormat(wanted);
    const int width = image.width(), height = image.height();
    if (image.isNull() || width <= 0 || height <= 0)
        return QByteArray();
    const int channels = alpha ? 4 : 3;
    const int rowBytes = width * channels;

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
    // Room for the worst case of all rows, each with its filter byte: the output buffer is never
    // refilled or grown in the loop.
    QByteArray compressed(int(deflateBound(&zs, uLong(height) * (rowBytes + 1))), Qt::Uninitialized);
    zs.next_out = reinterpret_cast<Bytef *>(compressed.data());
    zs.avail_out = uInt(compressed.size());
    QByteArray current(rowBytes, Qt::Uninitialized), above(rowBytes, '\0'), filtered(rowBytes + 1, Qt::Uninitialized);
    for (int y = 0; y < height; ++y) {
        const auto *pixels = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        auto *bytes = reinterpret_cast<uchar *>(current.data());
        for (int x = 0; x < width; ++x, bytes += channels) {
            bytes[0] = uchar(qRed(pixels[x]));
            bytes[1] = uchar(qGreen(pixels[x]));
            bytes[2] = uchar(qBlue(pixels[x]));
            if (alpha)
                bytes[3] = uchar(qAlpha(pixels[x]));
        }
        // "Up": a window is mostly the row above it.
        auto *out = reinterpret_cast<uchar *>(filtered.data());
        const auto *now = reinterpret_cast<const uchar *>(current.constData());
        const auto *before = reinterpret_cast<const uchar *>(above.constData());
        out[0] = 2;
        // Differences wrap modulo 256: 3 below 250 is stored as 9, and a reader gets 250 + 9 - 256
        // = 3 back.
        for (int i = 0; i < rowBytes; ++i)
            out[i + 1] = uchar(now[i] - before[i]);
        // This row becomes the next one's "above", and the older buffer is overwritten. The first
        // row was compared with zeros.
        current.swap(above);
        zs.next_in = out;
        zs.avail_in = uInt(filtered.size());
        // Only the last row finishes the stream; ending it earlier would cut off the rows that
        // follow.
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
