#pragma once
// The text form of the help project's files, as the platform's help
// compiler reads them: on Windows the ANSI code page and CR LF; elsewhere
// UTF-8 (what Free Pascal's compiler reads) and LF. decode() reads the
// platform's 8-bit code page (ISO-8859-1 outside Windows), byte for byte.
#include <QByteArray>
#include <QString>

namespace helptext {

// Line end of the files written here.
QByteArray lineEnd();
// Text to bytes in the compiler's encoding; each "\n" becomes lineEnd().
QByteArray encode(const QString &text);
// Bytes to text, without touching line ends.
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
// Turns CR LF and lone CR into LF, in place.
void normaliseLineEnds(QByteArray &bytes);

} // namespace helptext
