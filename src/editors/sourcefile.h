#pragma once
// Reading and writing a source as the editors do: read as UTF-8, else as
// ISO-8859-1; written as UTF-8 through the safe save.
#include <QString>

struct SourceText
{
    QString text;
    bool latin1 = false; // the bytes were not UTF-8
};

// Throws OSError when the file cannot be read.
SourceText readSourceFile(const QString &path);
// Throws OSError; the old file stays whole on failure.
void writeSourceFile(const QString &path, const QString &text);
