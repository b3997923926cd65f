#include "sourcefile.h"

#include <startup/errors.h>
#include <startup/safesave.h>
#include <startup/strictutf8.h>

#include <QFile>

SourceText readSourceFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw OSError(file.errorString() + QStringLiteral(": '") + path + QLatin1Char('\''));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw OSError(file.errorString() + QStringLiteral(": '") + path + QLatin1Char('\''));
    SourceText out;
    if (!decodeUtf8Strict(bytes, &out.text)) {
        out.latin1 = true;
        out.text = QString::fromLatin1(bytes);
    }
    return out;
}

void writeSourceFile(const QString &path, const QString &text)
{
    safeSave(path, text.toUtf8());
}
