// Any bytes as a source file opened in an editor: decoded to text and the
// form the file had, put through a text document as the editor holds it,
// and encoded again. Unedited, a keepable file comes back byte for byte (a
// file with mixed line ends: with all of them written one way, as its note
// says); a file that cannot come back is reported as not keepable.
#include <editors/sourcefile.h>
#include <startup/errors.h>

#include <QTextDocument>

#include <cstdint>
#include <cstdlib>

namespace {

// The bytes with every line end written the way the form writes them.
QByteArray oneWayLineEnds(const QByteArray &bytes, bool crlf)
{
    QByteArray out = bytes;
    out.replace("\r\n", "\n");
    if (crlf)
        out.replace("\n", "\r\n");
    return out;
}

bool sameForm(const SourceForm &a, const SourceForm &b)
{
    return a.encoding == b.encoding && a.byteOrderMark == b.byteOrderMark && a.crlf == b.crlf;
}

// The text as the editor gives it back: its document's raw text, blocks
// joined by "\n".
QString throughDocument(const QString &text)
{
    QTextDocument document;
    document.setPlainText(text);
    QString back = document.toRawText();
    back.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return back;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const SourceText source = decodeSource(bytes);
    if (source.text.contains(QLatin1Char('\r')) && source.unkeepable.isEmpty())
        std::abort();
    if (!source.unkeepable.isEmpty())
        return 0;
    const QString edited = throughDocument(source.text);
    if (edited != source.text)
        std::abort();
    QByteArray written;
    try {
        written = encodeSource(edited, source.form);
    } catch (const ValueError &) {
        // Every character read fits the encoding it was read in.
        std::abort();
    }
    const QByteArray expected = source.form.mixedLineEnds ? oneWayLineEnds(bytes, source.form.crlf) : bytes;
    if (written != expected)
        std::abort();
    // Read again, the written file has the same text and form (unless it is
    // the input itself, read above).
    if (written == bytes)
        return 0;
    const SourceText again = decodeSource(written);
    if (again.text != source.text || !sameForm(again.form, source.form) || again.form.mixedLineEnds
        || !again.unkeepable.isEmpty())
        std::abort();
    return 0;
}
