/*
 * Takes the settings from JSON text to bytes on disk in steps that share no state.
 * parseDoxyTable() reads one table, defaultDoxyfileText() joins two of them with the header,
 * encodeDoxyfile() makes the bytes and writeDoxyfile() saves them. Bad input throws ValueError in
 * the parsing or encoding step, so with the write done last no file is touched.
 */
#include "defaultdoxyfile.h"

#include "errors.h"
#include "safesave.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>


QVector<DoxyPair> parseDoxyTable(const QString &json, const QString &tableName)
{
    QJsonParseError err{};
    const QByteArray utf8 = json.toUtf8();
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &err);
    if (err.error != QJsonParseError::NoError)
        throw ValueError(QStringLiteral("%1: %2 (char %3)").arg(tableName, err.errorString()).arg(err.offset));
    if (!doc.isArray())
        throw ValueError(QStringLiteral("%1: a JSON array of [name, value] pairs expected").arg(tableName));
    QVector<DoxyPair> pairs;
    const QJsonArray rows = doc.array();
    pairs.reserve(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonValue row = rows.at(i);
        const QJsonArray pair = row.toArray();
        // The size is tested before at(0) and at(1) are looked at. Entries are counted from 1 in
        // the message, and one bad entry rejects the whole table.
        if (!row.isArray() || pair.size() != 2 || !pair.at(0).isString() || !pair.at(1).isString())
            throw ValueError(QStringLiteral("%1: entry %2 is not a pair of two strings").arg(tableName).arg(i + 1));
        pairs.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    return pairs;
}

QString doxyfileLine(const DoxyPair &pair)
{
    if (pair.name.size() < 2)
        return QString();
    // "QUIET" gets 27 blanks after its 5 letters, so the equals sign stands in column 34 for names
    // of up to 32 characters.
    return pair.name.leftJustified(32, QLatin1Char(' ')) + QStringLiteral(" = ") + pair.value;
}

QString defaultDoxyfileText(const QVector<DoxyPair> &content, const QVector<DoxyPair> &warn,
                            const QString &rule)
{
    QStringList lines;
    lines << rule << QStringLiteral("# File: Doxyfile")
          << QStringLiteral("# Author: the kestrom workbench, default settings for a help build")
          << QStringLiteral("# Rights: free to use, copy and change without restriction")
          << QStringLiteral("#") << QStringLiteral("# optimized for: # Doxyfile 1.10.1") << rule;
    for (const DoxyPair &p : content)
        lines << doxyfileLine(p);
    lines << rule << QStringLiteral("# warning settings ...") << rule;
    for (const DoxyPair &p : warn)
        lines << doxyfileLine(p);
    // join() sets line feeds only between lines; the last line gets its own here.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

QByteArray encodeDoxyfile(const QString &text)
{
    const QChar *chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        // ISO-8859-1 covers exactly U+0000 to U+00FF, so this comparison is the whole test.
        if (chars[i].unicode() > 0xFF) {
            const int line = text.left(i).count(QLatin1Char('\n')) + 1;
            throw ValueError(QStringLiteral("Doxyfile line %1: the character U+%2 has no ISO-8859-1 form")
                                 .arg(line)
                                 .arg(chars[i].unicode(), 4, 16, QLatin1Char('0')));
        }
    }
    return text.toLatin1();
}

void writeDoxyfile(const QString &path, const QByteArray &bytes)
{
    safeSave(path, bytes);
}
