/*
 * Writes UTF-8 text to the standard streams through stdio, flushing after each call, and ends the
 * process with both streams flushed.
 */
#include "output.h"

#include <cstdio>
#include <cstdlib>

void printText(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Written by length, so a NUL in the text does not cut it short.
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void printLine(const QString &line)
{
    printText(line + QLatin1Char('\n'));
}

void printErrLine(const QString &line)
{
    const QByteArray bytes = (line + QLatin1Char('\n')).toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

void exitProcess(int code)
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::exit(code);
}
