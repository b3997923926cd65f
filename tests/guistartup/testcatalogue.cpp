/*
 * Supplies catalogues and paths to the tests. buildMo composes a gettext .mo file in memory: a
 * header, a table of key lengths and offsets, the same for translations, then the strings. The
 * remaining functions lead to what the build produced and to the source data.
 */
#include "testcatalogue.h"

#include <support/programcopy.h>

#include <QtEndian>

#include <algorithm>

QByteArray buildMo(QVector<std::pair<QString, QString>> pairs)
{
    // Sorted by UTF-8 bytes, because .mo readers may search the keys by bisection.
    std::sort(pairs.begin(), pairs.end(), [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
    const quint32 n = quint32(pairs.size());
    const quint32 origTable = 28;
    // Each table entry takes 8 bytes. Two pairs put the tables at 28 and 44 and the strings at 60.
    const quint32 transTable = origTable + 8 * n;
    quint32 offset = transTable + 8 * n;
    QByteArray head(28, '\0'), orig, trans, strings;
    const auto put = [](QByteArray &b, quint32 v) {
        char buf[4];
        qToLittleEndian(v, buf);
        b.append(buf, 4);
    };
    QByteArray origStrings, transStrings;
    for (const auto &p : pairs) {
        const QByteArray k = p.first.toUtf8();
        // The length excludes the closing zero byte, although that byte is stored.
        put(orig, quint32(k.size()));
        put(orig, offset + quint32(origStrings.size()));
        origStrings += k + '\0';
    }
    offset += quint32(origStrings.size());
    for (const auto &p : pairs) {
        const QByteArray v = p.second.toUtf8();
        put(trans, quint32(v.size()));
        put(trans, offset + quint32(transStrings.size()));
        transStrings += v + '\0';
    }
    head.clear();
    put(head, 0x950412de);
    put(head, 0);
    put(head, n);
    put(head, origTable);
    put(head, transTable);
    put(head, 0);
    put(head, transTable + 8 * n);
    return head + orig + trans + origStrings + transStrings;
}

MoCatalog builtCatalogue()
{
    return MoCatalog::parse(readFile(QStringLiteral(KESTROM_BUILD_DIR "/catalogue/kestrom.mo")));
}

QString builtInternal()
{
    return QStringLiteral(KESTROM_BUILD_DIR "/_internal");
}

QString sourceData()
{
    return QStringLiteral(KESTROM_SOURCE_DIR "/data");
}
