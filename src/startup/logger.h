#pragma once
// The program's one log file: records "time: LEVEL: message", the time as
// "2026-12-15 05:28:13,123". The file is emptied when the logger opens it.
#include <QFile>
#include <QString>

class Logger
{
public:
    enum Level { Debug = 10, Info = 20, Warning = 30, Error = 40, Critical = 50 };

    // Opens (and empties) the file; throws OSError when it cannot be written.
    explicit Logger(const QString &path, Level threshold = Debug);

    const QString &name() const { return m_name; }
    void log(Level level, const QString &message);
    void debug(const QString &m) { log(Debug, m); }
    void info(const QString &m) { log(Info, m); }
    void warning(const QString &m) { log(Warning, m); }
    void error(const QString &m) { log(Error, m); }

    static QString levelName(Level level);
    static QString formatRecord(const QDateTime &when, Level level, const QString &message);

private:
    QString m_name;
    QFile m_file;
    Level m_threshold;
};

// Logs through genv's logger; does nothing before start-up has opened it.
void logDebug(const QString &message);
void logInfo(const QString &message);
void logWarning(const QString &message);
void logError(const QString &message);
