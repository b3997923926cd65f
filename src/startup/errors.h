#pragma once
// The error kinds of the whole program. Each carries the text a user sees,
// a type name for reports and the place in our source where it was raised.
#include <QString>

#include <exception>
#include "sourcelocation.h"
#include <string>

class KestromError : public std::exception
{
public:
    explicit KestromError(QString message,
                          SourceLocation where = SourceLocation::current());

    const char *what() const noexcept override { return m_what.c_str(); }
    const QString &message() const { return m_message; }
    QString file() const { return QString::fromUtf8(m_where.file_name()); }
    int line() const { return static_cast<int>(m_where.line()); }
    const SourceLocation &where() const { return m_where; }

    // Name shown after "type : " in reports.
    virtual QString typeName() const { return QStringLiteral("Exception"); }

protected:
    void setMessage(QString message);

private:
    QString m_message;
    std::string m_what;
    SourceLocation m_where;
};

#define KESTROM_ERROR_KIND(Name, Base, TypeText)                                              \
    class Name : public Base                                                                  \
    {                                                                                         \
    public:                                                                                   \
        explicit Name(QString message,                                                        \
                      SourceLocation where = SourceLocation::current())          \
            : Base(std::move(message), where) {}                                              \
        QString typeName() const override { return QStringLiteral(TypeText); }                \
    };

// A settings key the settings object does not hold.
KESTROM_ERROR_KIND(SettingsKeyError, KestromError, "KeyError")
KESTROM_ERROR_KIND(ZeroDivisionError, KestromError, "ZeroDivisionError")
// File not found, no permission and the like. Text in the form the system reports it.
KESTROM_ERROR_KIND(OSError, KestromError, "OSError")
// A value that cannot be converted (bad JSON, bad literal, bad bytes).
KESTROM_ERROR_KIND(ValueError, KestromError, "ValueError")
KESTROM_ERROR_KIND(RuntimeError, KestromError, "RuntimeError")
// A settings file that cannot be parsed.
KESTROM_ERROR_KIND(ConfigParseError, KestromError, "ConfigParseError")

// An error raised by a generated program or the embedded interpreter; the
// type name is the interpreter's own.
class ScriptError : public KestromError
{
public:
    ScriptError(QString type, QString message, QString traceback = {},
                SourceLocation where = SourceLocation::current());
    QString typeName() const override { return m_type; }
    const QString &traceback() const { return m_traceback; }

private:
    QString m_type;
    QString m_traceback;
};

// Raised by unexpectedError; handled there.
class unexpectedParserException : public KestromError
{
public:
    unexpectedParserException(QString text, QString value,
                              SourceLocation where = SourceLocation::current());
    QString typeName() const override { return QStringLiteral("unexpectedParserException"); }
    QString value;
};

// The source ended inside a construct: the end of a translation, not an error.
class e_no_more_data : public KestromError
{
public:
    explicit e_no_more_data(const QString &text = QStringLiteral("no more data"),
                            SourceLocation where = SourceLocation::current());
    QString typeName() const override { return QStringLiteral("e_no_more_data"); }
};

// The Doxyfile reader reached the end of its input.
class ENoParserError : public KestromError
{
public:
    explicit ENoParserError(QString text = QString(),
                            SourceLocation where = SourceLocation::current());
    QString typeName() const override { return QStringLiteral("ENoParserError"); }
};

// A Doxyfile key that is not accepted.
class EInvalidParserError : public KestromError
{
public:
    EInvalidParserError(const QString &text, int line,
                        SourceLocation where = SourceLocation::current());
    QString typeName() const override { return QStringLiteral("EInvalidParserError"); }
};

// A run mode asks to end the process with this code; passes every wrapper unchanged.
class ExitRequest
{
public:
    explicit ExitRequest(int code) : m_code(code) {}
    int code() const { return m_code; }

private:
    int m_code;
};

// Ends the current run mode with an exit code (throws ExitRequest).
[[noreturn]] void requestExit(int code);

// Formats errno as the system reports it: "[Errno 2] No such file or directory: 'x'".
QString osErrorText(int err, const QString &path);
// The error of the last failed system call on path, from errno; `fallback`
// when the call left errno unset (Qt's file classes sometimes do).
OSError lastOsError(const QString &path, int fallback);
