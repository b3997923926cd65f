#pragma once
// Texts of the error reports; printing or showing them is the caller's.
#include <QString>

class KestromError;

QString StringRepeat(const QString &text, int count);

// Six lines, each ending in a line feed: heading, "type : ", "value: ", 40
// dashes, "file : ", then lineLabel (normally "line : ") and the line number.
QString consoleErrorReport(const QString &heading, const QString &type, const QString &value,
                           const QString &file, int line,
                           const QString &lineLabel = QStringLiteral("line : "));
QString consoleErrorReport(const QString &heading, const KestromError &e);

// The report that unexpectedError shows for a parse error at scriptLine of script.
QString parseErrorReport(const QString &message, int scriptLine, const QString &script,
                         const QString &sourceFile, int sourceLine);
