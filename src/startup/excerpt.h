#pragma once
// What a message may quote of a user's file: at most a short, printable
// excerpt, so a 10 MB line or a binary file never reaches a message box whole.
#include <QByteArray>
#include <QString>
#include <QStringView>

// The start of `text` in at most `limit` characters, characters that do not
// print shown escaped (\n, \t, \x1b, \u202e; an escape counts its length),
// with "..." when cut.
QString excerpt(QStringView text, int limit = 120);
QString excerpt(const QString &text, int limit = 120);

// The same for raw bytes: decoded as UTF-8 where valid, other bytes escaped.
QString excerpt(const QByteArray &bytes, int limit = 120);

// A whole message made fit for a message box or a report: its line breaks
// kept, each line an excerpt of `lineLimit` characters, at most `lineCount`
// lines, "..." where anything was left out.
QString boundedMessage(const QString &text, int lineLimit = 300, int lineCount = 100);
