#pragma once
// The text form of the help project's files: the platform's own 8-bit code
// page and line ends (on Windows the ANSI code page and CR LF; elsewhere
// ISO-8859-1 and LF, so every byte read comes back unchanged).
#include <QByteArray>
#include <QString>

namespace helptext {

// Line end of the files written here.
QByteArray lineEnd();
// Text to bytes; each "\n" becomes lineEnd().
QByteArray encode(const QString &text);
// Bytes to text, without touching line ends.
QString decode(const QByteArray &bytes);
QString decode(const char *data, qsizetype size);
// Turns CR LF and lone CR into LF, in place.
void normaliseLineEnds(QByteArray &bytes);

} // namespace helptext
