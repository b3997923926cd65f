#pragma once
// Strict UTF-8 decoding. Qt's fromUtf8 replaces bad bytes without a word, so
// the "UTF-8, else ISO-8859-1" rule of the source readers needs a decoder
// that says when the bytes are not UTF-8, and where.
#include <QByteArray>
#include <QString>

#include <optional>

// Why the bytes are not well-formed UTF-8, worded as Python words it
// ("'utf-8' codec can't decode byte 0x.. in position n: ..."); nothing when
// they are.
std::optional<QString> utf8Error(const QByteArray &bytes);

// Decodes well-formed UTF-8 (a NUL byte is a character); false, and *error
// set when given, otherwise. A byte-order mark is kept.
bool decodeUtf8Strict(const QByteArray &bytes, QString *text, QString *error = nullptr);
