#pragma once
// What a message may quote of a user's file: at most a short, printable
// excerpt, so a 10 MB line or a binary file never reaches a message box whole.
#include <QByteArray>
#include <QString>

// The first `limit` characters of `text`, control characters shown escaped
// (\n, \t, \x1b), with "..." when cut.
QString excerpt(const QString &text, int limit = 120);

// The same for raw bytes: decoded as UTF-8 where valid, other bytes escaped.
QString excerpt(const QByteArray &bytes, int limit = 120);
