#pragma once
// Reading and writing a source as the editors do, without losing a byte:
// UTF-8 (with or without a byte-order mark), else ISO-8859-1, which maps
// every byte. The editor sees lines joined by "\n"; the form the file had
// (encoding, mark, line ends) is kept and a save writes it back the same
// way. Bytes that an editor cannot keep (NUL, a lone CR, other control
// bytes) make the file unkeepable: it may be shown, never written back.
#include <QByteArray>
#include <QString>

struct SourceForm
{
    enum class Encoding { Utf8, Latin1 };
    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    bool crlf = false;        // lines end in CR LF, else in LF
    bool mixedLineEnds = false; // both were found; a save writes them all one way
};

struct SourceText
{
    QString text;       // lines joined by "\n"
    SourceForm form;
    QString unkeepable; // why the bytes cannot be written back; empty when they can
    bool latin1() const { return form.encoding == SourceForm::Encoding::Latin1; }
};

SourceText decodeSource(const QByteArray &bytes);
// The bytes of text in the given form. Throws ValueError, naming the first
// character the encoding cannot hold and its line, before anything is lost.
QByteArray encodeSource(const QString &text, const SourceForm &form);

// Throws OSError when the file cannot be read.
QByteArray readSourceBytes(const QString &path);
