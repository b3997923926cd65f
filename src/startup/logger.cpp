/*
 * Appends timestamped records to a log file and lets the rest of the program log through genv's
 * logger. The free functions call the Logger in genv if there is one; its level methods all meet
 * in log, which filters by threshold, has formatRecord build the line and writes it as UTF-8.
 */
#include "logger.h"

#include "errors.h"
#include "genv.h"

#include <QDateTime>

#include <cerrno>

Logger::Logger(const QString &path, Level threshold)
    : m_name(path), m_file(path), m_threshold(threshold)
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw OSError(osErrorText(EACCES, path));
}

QString Logger::levelName(Level level)
{
    switch (level) {
    case Debug: return QStringLiteral("DEBUG");
    case Info: return QStringLiteral("INFO");
    case Warning: return QStringLiteral("WARNING");
    case Error: return QStringLiteral("ERROR");
    case Critical: return QStringLiteral("CRITICAL");
    }
    // A value outside the enum is still named by its number: Level(15) gives "Level 15".
    return QStringLiteral("Level %1").arg(int(level));
}

QString Logger::formatRecord(const QDateTime &when, Level level, const QString &message)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss,zzz")) + QStringLiteral(": ")
        + levelName(level) + QStringLiteral(": ") + message + QLatin1Char('\n');
}

void Logger::log(Level level, const QString &message)
{
    // A record at the threshold itself is kept: with Warning (30), Info (20) is dropped and 30 is
    // written.
    if (level < m_threshold)
        return;
    m_file.write(formatRecord(QDateTime::currentDateTime(), level, message).toUtf8());
    // Flushed per record, so the last lines are not lost in QFile's buffer if the process dies.
    m_file.flush();
}

void logDebug(const QString &m) { if (genv.v__app__logging) genv.v__app__logging->debug(m); }
void logInfo(const QString &m) { if (genv.v__app__logging) genv.v__app__logging->info(m); }
void logWarning(const QString &m) { if (genv.v__app__logging) genv.v__app__logging->warning(m); }
void logError(const QString &m) { if (genv.v__app__logging) genv.v__app__logging->error(m); }
