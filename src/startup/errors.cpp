/*
 * Builds the errors thrown across the program. The constructors hand their text and the raising
 * place to KestromError, which keeps the text twice: as a QString for message() and as UTF-8 for
 * what().
 */
#include "errors.h"

#include "catalogue.h"

#include <cerrno>
#include <cstring>

// m_message is declared before m_what, so the UTF-8 copy is made from the member already filled,
// not from the moved-from parameter.
KestromError::KestromError(QString message, SourceLocation where)
    : m_message(std::move(message)), m_what(m_message.toStdString()), m_where(where)
{
}

void KestromError::setMessage(QString message)
{
    m_message = std::move(message);
    m_what = m_message.toStdString();
}

ScriptError::ScriptError(QString type, QString message, QString traceback, SourceLocation where)
    : KestromError(std::move(message), where), m_type(std::move(type)), m_traceback(std::move(traceback))
{
}

unexpectedParserException::unexpectedParserException(QString text, QString v, SourceLocation where)
    : KestromError(std::move(text), where), value(std::move(v))
{
}

e_no_more_data::e_no_more_data(const QString &text, SourceLocation where)
    : KestromError(_(text), where)
{
}

ENoParserError::ENoParserError(QString text, SourceLocation where)
    : KestromError(text.isEmpty() ? QStringLiteral("this exception marks no error, but end of data.")
                                  : std::move(text),
                   where)
{
}

EInvalidParserError::EInvalidParserError(const QString &text, int line, SourceLocation where)
    : KestromError(QStringLiteral("Exception: invalid id: '") + text + QStringLiteral("'\nline: ")
                       + QString::number(line),
                   where)
{
}

void requestExit(int code)
{
    throw ExitRequest(code);
}

QString osErrorText(int err, const QString &path)
{
    // The two-argument arg() fills %2 and %3 in one pass, so a "%1" inside the path stays as it
    // is.
    return QStringLiteral("[Errno %1] %2: '%3'").arg(err).arg(QString::fromLocal8Bit(std::strerror(err)), path);
}

OSError lastOsError(const QString &path, int fallback)
{
    // Call this before anything else can overwrite errno; with errno 0 and fallback 2 the text
    // starts with "[Errno 2]".
    return OSError(osErrorText(errno ? errno : fallback, path));
}
