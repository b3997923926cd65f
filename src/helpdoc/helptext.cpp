/*
 * Converts help project text to and from bytes, with one set of functions per platform. Outside
 * Windows encode() and decode() are no inverse pair: one writes UTF-8, the other reads ISO-8859-1.
 */
#include "helptext.h"

#include <QTextCodec>

#include <cstring>

namespace helptext {

#ifdef Q_OS_WIN
static QTextCodec *codec()
{
    // On Windows the locale codec is the ANSI code page.
    return QTextCodec::codecForLocale();
}

QByteArray lineEnd()
{
    return QByteArrayLiteral("\r\n");
}

QByteArray encode(const QString &text)
{
    QByteArray bytes = codec()->fromUnicode(text);
    // The text must carry bare line feeds: a CR LF in it would become CR CR LF.
    bytes.replace('\n', "\r\n");
    return bytes;
}

QString decode(const char *data, qsizetype size)
{
    return codec()->toUnicode(data, static_cast<int>(size));
}
#else
QByteArray lineEnd()
{
    return QByteArrayLiteral("\n");
}

QByteArray encode(const QString &text)
{
    return text.toUtf8();
}

QString decode(const char *data, qsizetype size)
{
    return QString::fromLatin1(data, static_cast<int>(size));
}
#endif

QString decode(const QByteArray &bytes)
{
    return decode(bytes.constData(), bytes.size());
}

void normaliseLineEnds(QByteArray &bytes)
{
    const int n = bytes.size();
    // memchr: QByteArray::indexOf walks byte by byte, and documents are large.
    if (n == 0 || !std::memchr(bytes.constData(), '\r', static_cast<size_t>(n)))
        return;
    char *d = bytes.data();
    int out = 0;
    // out never runs ahead of i, so no unread byte is overwritten: "a\r\n\rb" becomes "a\n\nb",
    // five bytes cut to four.
    for (int i = 0; i < n; ++i) {
        if (d[i] == '\r') {
            d[out++] = '\n';
            if (i + 1 < n && d[i + 1] == '\n')
                ++i;
        } else {
            d[out++] = d[i];
        }
    }
    bytes.truncate(out);
}

} // namespace helptext
