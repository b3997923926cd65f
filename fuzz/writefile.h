// The file targets' way to put an input on disk: a failed write is the
// harness's fault, never a finding.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdlib>

inline void writeInput(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        std::abort();
}
