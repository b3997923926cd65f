#pragma once
// Reading text out of an HTML document as a reader sees it: the document's
// encoding, and a heading's plain text (entities decoded, blanks collapsed).
#include <QByteArray>
#include <QString>

class QTextCodec;

namespace htmltext {

// The document's encoding, lower case: the charset its meta element
// declares, else "utf-8" when the bytes are valid UTF-8, else "iso-8859-1".
QByteArray documentCharset(const QByteArray &document);

// The codec for a charset name; ISO-8859-1 for names Qt does not know.
QTextCodec *codecFor(const QByteArray &charset);

bool isValidUtf8(const char *data, qsizetype size);

// Entities decoded (named, decimal, hexadecimal; unknown ones stay as
// written), runs of blanks and line ends made one blank, trimmed.
QString plainText(const QString &text);

} // namespace htmltext
