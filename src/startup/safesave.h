#pragma once
// Writes over a user's file without risking it: the bytes go to a temporary
// file in the same folder, which replaces the target only when all of them
// were written. On failure the old file stays whole and OSError tells why.
#include <QByteArray>
#include <QString>

void safeSave(const QString &path, const QByteArray &bytes);
