#pragma once
// Whole-file reads and folders for the translators and the runner. Failures
// throw OSError with the system's text ("[Errno 2] No such file or
// directory: 'x'").
#include <QByteArray>
#include <QString>

QByteArray readFileBytes(const QString &path);
void makeDirectories(const QString &path);
