#include "mocatalogue.h"

#include <startup/errors.h>
#include <startup/safesave.h>

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {
constexpr quint32 kMagic = 0x950412de;
constexpr int kHeaderSize = 28;

class Reader
{
public:
    Reader(const QByteArray &data, bool big) : m_data(data), m_big(big) {}

    quint32 word(qint64 offset) const
    {
        if (offset < 0 || offset + 4 > m_data.size())
            throw ValueError(QStringLiteral("not a .mo catalogue: the file ends inside its tables"));
        const auto *p = reinterpret_cast<const uchar *>(m_data.constData() + offset);
        return m_big ? quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3]
                     : quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    }

    // String i of the table at `table`; length and offset must lie in the data.
    QByteArray string(quint32 table, quint32 i, const char *what) const
    {
        const qint64 at = qint64(table) + 8 * qint64(i);
        const quint32 length = word(at);
        const quint32 offset = word(at + 4);
        if (qint64(offset) + qint64(length) > m_data.size())
            throw ValueError(QStringLiteral("not a .mo catalogue: %1 %2 lies outside the file").arg(what).arg(i + 1));
        return m_data.mid(int(offset), int(length));
    }

private:
    const QByteArray &m_data;
    bool m_big;
};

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
    quint64 sq = divn * divn;
    while (sq < candidate && candidate % divn != 0) {
        ++divn;
        sq += 4 * divn;
        ++divn;
    }
    return candidate % divn != 0;
}

bool lessBytes(const QByteArray &a, const QByteArray &b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return uchar(x) < uchar(y); });
}
} // namespace

QByteArray MoEntry::context() const
{
    const int cut = original.indexOf('\x04');
    return cut < 0 ? QByteArray() : original.left(cut);
}

QByteArray MoEntry::id() const
{
    const QByteArray key = lookupKey();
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
    if (!isPlural())
        return {translation};
    QVector<QByteArray> out;
    for (const QByteArray &form : translation.split('\0'))
        out.append(form);
    return out;
}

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
    quint32 seed = quint32(quint64(n) * 4 / 3) | 1;
    while (!isPrime(seed))
        seed += 2;
    return seed <= 2 ? 3 : seed;
}

MoCatalogue MoCatalogue::read(const QByteArray &data)
{
    if (data.size() < kHeaderSize)
        throw ValueError(QStringLiteral("not a .mo catalogue: only %1 bytes").arg(data.size()));
    MoCatalogue cat;
    const auto *p = reinterpret_cast<const uchar *>(data.constData());
    const quint32 le = quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
    if (le != kMagic) {
        const quint32 be = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
        if (be != kMagic)
            throw ValueError(QStringLiteral("not a .mo catalogue: wrong magic number"));
        cat.bigEndian = true;
    }
    const Reader in(data, cat.bigEndian);
    const quint32 revision = in.word(4);
    if (revision >> 16 != 0)
        throw ValueError(QStringLiteral("unsupported .mo revision %1").arg(revision >> 16));
    const quint32 count = in.word(8);
    const quint32 originals = in.word(12);
    const quint32 translations = in.word(16);
    const quint32 hashSize = in.word(20);
    const quint32 hashOffset = in.word(24);
    if ((revision & 0xffff) != 0 && data.size() >= 48 && (in.word(28) != 0 || in.word(36) != 0))
        throw ValueError(QStringLiteral("system-dependent strings in .mo catalogues are not supported"));
    if (qint64(originals) + 8 * qint64(count) > data.size()
        || qint64(translations) + 8 * qint64(count) > data.size())
        throw ValueError(QStringLiteral("not a .mo catalogue: %1 entries do not fit in the file").arg(count));
    if (hashSize != 0 && qint64(hashOffset) + 4 * qint64(hashSize) > data.size())
        throw ValueError(QStringLiteral("not a .mo catalogue: the hash table lies outside the file"));
    cat.hashTable = hashSize != 0;
    cat.entries.reserve(int(count));
    for (quint32 i = 0; i < count; ++i)
        cat.entries.append({in.string(originals, i, "original"), in.string(translations, i, "translation")});
    return cat;
}

MoCatalogue MoCatalogue::load(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw lastOsError(path, ENOENT);
    const QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw lastOsError(path, EIO);
    return read(data);
}

QByteArray MoCatalogue::write() const
{
    const int n = entries.size();
    QVector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return lessBytes(entries.at(a).lookupKey(), entries.at(b).lookupKey());
    });

    const quint32 hashSize = hashTable ? hashTableSize(quint32(n)) : 0;
    const qint64 originals = kHeaderSize;
    const qint64 translations = originals + 8 * qint64(n);
    const qint64 hashOffset = translations + 8 * qint64(n);
    qint64 strings = hashOffset + 4 * qint64(hashSize);
    qint64 total = strings;
    for (const MoEntry &e : entries)
        total += e.original.size() + e.translation.size() + 2;
    if (total > std::numeric_limits<int>::max())
        throw ValueError(QStringLiteral("the catalogue is too large to be written"));

    QByteArray out(int(total), '\0');
    const bool big = bigEndian;
    putWord(out, 0, kMagic, big);
    putWord(out, 4, 0, big);
    putWord(out, 8, quint32(n), big);
    putWord(out, 12, quint32(originals), big);
    putWord(out, 16, quint32(translations), big);
    putWord(out, 20, hashSize, big);
    putWord(out, 24, quint32(hashOffset), big);

    const auto place = [&](qint64 table, int slot, const QByteArray &bytes) {
        putWord(out, int(table + 8 * slot), quint32(bytes.size()), big);
        putWord(out, int(table + 8 * slot + 4), quint32(strings), big);
        std::copy(bytes.begin(), bytes.end(), out.begin() + strings);
        strings += bytes.size() + 1; // the NUL is already there
    };
    for (int slot = 0; slot < n; ++slot)
        place(originals, slot, entries.at(order.at(slot)).original);
    for (int slot = 0; slot < n; ++slot)
        place(translations, slot, entries.at(order.at(slot)).translation);

    if (hashSize != 0) {
        QVector<quint32> table(int(hashSize), 0);
        for (int slot = 0; slot < n; ++slot) {
            const quint64 h = hashpjw(entries.at(order.at(slot)).lookupKey());
            quint64 idx = h % hashSize;
            if (table.at(int(idx)) != 0) {
                const quint64 incr = 1 + h % (hashSize - 2);
                do {
                    if (idx >= hashSize - incr)
                        idx -= hashSize - incr;
                    else
                        idx += incr;
                } while (table.at(int(idx)) != 0);
            }
            table[int(idx)] = quint32(slot + 1);
        }
        for (quint32 i = 0; i < hashSize; ++i)
            putWord(out, int(hashOffset + 4 * i), table.at(int(i)), big);
    }
    return out;
}

void MoCatalogue::save(const QString &path) const
{
    safeSave(path, write());
}

int MoCatalogue::headerIndex() const
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).isHeader())
            return i;
    }
    return -1;
}

QByteArray MoCatalogue::charset() const
{
    const int h = headerIndex();
    if (h >= 0) {
        static const QRegularExpression re(QStringLiteral("content-type:[^\\n]*charset=\\s*([^\\s;]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch m = re.match(QString::fromLatin1(entries.at(h).translation));
        if (m.hasMatch() && m.captured(1).compare(QLatin1String("CHARSET"), Qt::CaseInsensitive) != 0)
            return m.captured(1).toLatin1();
    }
    return QByteArrayLiteral("UTF-8");
}
