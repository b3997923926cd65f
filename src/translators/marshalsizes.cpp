#include "marshalsizes.h"

#include <startup/errors.h>

#include <QtEndian>

namespace {

// The interpreter's own limit on nesting.
constexpr int kMaxDepth = 2000;
constexpr char kRefFlag = char(0x80);

class Walker
{
public:
    explicit Walker(const QByteArray &data) : m_data(data) {}

    qint64 end() const { return m_at; }

    // One object; false for the null marker that ends a dict.
    bool object(int depth)
    {
        if (depth > kMaxDepth)
            fail("nesting too deep");
        const char type = char(byte() & ~kRefFlag);
        switch (type) {
        case '0':
            return false;
        case 'N': case 'S': case '.': case 'F': case 'T':
            return true;
        case 'i': skip(4); return true;
        case 'I': case 'g': skip(8); return true;
        case 'y': skip(16); return true;
        case 'f': skip(byte()); return true;
        case 'x': skip(byte()); skip(byte()); return true;
        case 'z': case 'Z': skip(byte()); return true;
        case 's': case 't': case 'u': case 'a': case 'A': skip(size(1)); return true;
        case 'l': skip(digits()); return true;
        case ')': items(byte(), depth); return true;
        case '(': case '[': case '<': case '>': items(size(1), depth); return true;
        case '{':
            // Pairs until a null key or value.
            while (object(depth + 1) && object(depth + 1)) {
            }
            return true;
        case 'r': skip(4); return true;
        case 'c': code(depth); return true;
        default:
            fail("unknown type code");
        }
    }

private:
    [[noreturn]] static void fail(const char *why)
    {
        throw ValueError(QStringLiteral("bad marshal data (%1)").arg(QLatin1String(why)));
    }

    qint64 left() const { return m_data.size() - m_at; }

    void skip(qint64 n)
    {
        if (n > left())
            throw ValueError(QStringLiteral("marshal data too short"));
        m_at += n;
    }

    uchar byte()
    {
        skip(1);
        return uchar(m_data.at(int(m_at - 1)));
    }

    qint32 long32()
    {
        skip(4);
        return qFromLittleEndian<qint32>(m_data.constData() + m_at - 4);
    }

    // A length or count whose every unit takes at least `unit` bytes.
    qint64 size(qint64 unit)
    {
        const qint64 n = long32();
        if (n < 0 || n * unit > left())
            fail("size out of range");
        return n * unit;
    }

    // The bytes of a long's digits: two per digit, the sign in the count.
    qint64 digits()
    {
        const qint64 n = long32();
        const qint64 bytes = 2 * (n < 0 ? -n : n);
        if (bytes > left())
            fail("long size out of range");
        return bytes;
    }

    void items(qint64 count, int depth)
    {
        for (qint64 i = 0; i < count; ++i)
            object(depth + 1);
    }

    // Five counts and flags, eight objects, the first line, two objects.
    void code(int depth)
    {
        skip(5 * 4);
        for (int i = 0; i < 8; ++i)
            object(depth + 1);
        skip(4);
        object(depth + 1);
        object(depth + 1);
    }

    const QByteArray &m_data;
    qint64 m_at = 0;
};

} // namespace

qint64 checkMarshalSizes(const QByteArray &data)
{
    Walker walker(data);
    walker.object(0);
    return walker.end();
}
