/*
 * Turns a file's bytes into editor text plus a record of their form, and turns text back into
 * bytes from that record. Decoding tries strict UTF-8 first and falls back to ISO-8859-1, then
 * looks for anything an editor would lose, first in the raw bytes and then in the decoded
 * characters. Problems found while decoding are returned as a message in the result, while
 * failures in reading or encoding are thrown.
 */
#include "sourcefile.h"

#include <startup/errors.h>
#include <startup/strictutf8.h>

#include <QFile>

namespace {

const QByteArray utf8Mark("\xEF\xBB\xBF");

// Control bytes a source may hold: tab, LF, CR (before LF), form feed and
// the DOS end-of-file mark.
bool keepableControl(unsigned char b)
{
    return b == '\t' || b == '\n' || b == '\r' || b == '\f' || b == 0x1A;
}

// One pass over the bytes, which a large file makes worth it: the line ends
// and the first byte an editor cannot keep (empty when there is none).
void scanBytes(const QByteArray &bytes, SourceForm &form, QString &unkeepable)
{
    // Unsigned bytes matter here: with a signed char, bytes from 0x80 up would be negative and
    // fall below 0x20.
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype crlf = 0, lf = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = s[i];
        if (b >= 0x20)
            continue;
        if (b == '\n') {
            if (i > 0 && s[i - 1] == '\r')
                ++crlf;
            else
                ++lf;
            continue;
        }
        // Only the first problem is reported, but the loop runs on because the line ends still
        // have to be counted.
        if (!unkeepable.isEmpty())
            continue;
        // The bounds test comes first, so a CR as the last byte counts as lone without reading
        // past the end.
        if (b == '\r' && (i + 1 >= n || s[i + 1] != '\n'))
            unkeepable = QStringLiteral("a carriage return without a line feed at byte %1").arg(i);
        else if (!keepableControl(b))
            unkeepable = QStringLiteral("the control byte 0x%1 at byte %2").arg(b, 2, 16, QLatin1Char('0')).arg(i);
    }
    // The majority decides and a tie goes to LF: 3 CR LF against 1 LF gives crlf with
    // mixedLineEnds, 2 against 2 gives LF with mixedLineEnds.
    form.crlf = crlf > lf;
    form.mixedLineEnds = crlf > 0 && lf > 0;
}

// Characters the text editor takes for its own block and frame marks.
QString unkeepableCharacters(const QString &text)
{
    const QChar *chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = chars[i].unicode();
        if (c < QChar::ParagraphSeparator)
            continue;
        if (c == QChar::ParagraphSeparator || c == 0xFDD0 || c == 0xFDD1)
            return QStringLiteral("the character U+%1 at character %2")
                .arg(QString::number(c, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                .arg(i);
    }
    return QString();
}

} // namespace

SourceText decodeSource(const QByteArray &bytes)
{
    SourceText out;
    const bool marked = bytes.startsWith(utf8Mark);
    const QByteArray body = marked ? bytes.mid(utf8Mark.size()) : bytes;
    if (decodeUtf8Strict(body, &out.text)) {
        out.form.byteOrderMark = marked;
    } else {
        // All the bytes are decoded, not body: a leading mark then becomes three ordinary
        // characters and is written back as such, while byteOrderMark stays false.
        out.form.encoding = SourceForm::Encoding::Latin1;
        // The length matters: the pointer-only overload stops at a NUL.
        out.text = QString::fromLatin1(bytes.constData(), bytes.size());
    }
    scanBytes(bytes, out.form, out.unkeepable);
    if (out.unkeepable.isEmpty())
        out.unkeepable = unkeepableCharacters(out.text);
    // This comes after both checks, so the character positions they report still count each CR.
    out.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

// Expects lines joined by "\n" alone, as decodeSource leaves them; a CR LF already in the text
// would become CR CR LF.
QByteArray encodeSource(const QString &text, const SourceForm &form)
{
    QString lines = text;
    if (form.crlf)
        lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    if (form.encoding == SourceForm::Encoding::Utf8)
        return (form.byteOrderMark ? utf8Mark : QByteArray()) + lines.toUtf8();
    const QChar *chars = text.constData();
    for (int i = 0; i < text.size(); ++i) {
        if (chars[i].unicode() > 0xFF) {
            const int line = text.leftRef(i).count(QLatin1Char('\n')) + 1;
            // A character beyond U+FFFF takes two QChars, so the pair is joined to name it whole:
            // D83D DE00 is reported as U+1F600.
            const uint code = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                  ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                  : text.at(i).unicode();
            throw ValueError(QStringLiteral("The file is stored as ISO-8859-1, which cannot hold the character "
                                            "U+%1 in line %2. Nothing was written.")
                                 .arg(QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')))
                                 .arg(line));
        }
    }
    return lines.toLatin1();
}

QByteArray readSourceBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OSError(file.errorString() + QStringLiteral(": '") + path + QLatin1Char('\''));
    const QByteArray bytes = file.readAll();
    // readAll() has no error result of its own and may return only part of the file, so the error
    // state is checked before the bytes are used.
    if (file.error() != QFileDevice::NoError)
        throw OSError(file.errorString() + QStringLiteral(": '") + path + QLatin1Char('\''));
    return bytes;
}
