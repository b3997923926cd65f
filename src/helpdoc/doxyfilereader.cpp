#include "doxyfilereader.h"

#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

namespace {
bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

bool isAcceptedDoxygenKey(const QString &key)
{
    // The entry is read for every key, but parsed only when its text changes.
    static QString parsedText;
    static QSet<QString> names;
    static bool valid = false;
    const QString text = _("doxytoken");
    if (!valid || text != parsedText) {
        valid = false;
        names.clear();
        QJsonParseError err;
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &err);
        if (err.error != QJsonParseError::NoError)
            throw ValueError(QStringLiteral("doxytoken: ") + err.errorString());
        if (!doc.isArray())
            throw ValueError(QStringLiteral("doxytoken: not a JSON array"));
        for (const QJsonValue &v : doc.array())
            names.insert(v.toString());
        parsedText = text;
        valid = true;
    }
    return names.contains(key);
}

DoxyfileReader::DoxyfileReader(QString source, DoxyfileReaderHooks hooks)
    : m_source(std::move(source)), m_hooks(std::move(hooks))
{
}

QChar DoxyfileReader::getChar()
{
    ++m_pos;
    ++genv.line_col;
    if (m_pos >= m_source.size())
        throw ENoParserError();
    return m_source.at(m_pos);
}

QChar DoxyfileReader::ungetChar(int n)
{
    m_pos -= n;
    genv.line_col -= n;
    return m_pos >= 0 && m_pos < m_source.size() ? m_source.at(m_pos) : QChar();
}

void DoxyfileReader::newLine()
{
    ++genv.line_row;
    genv.line_col = 1;
}

bool DoxyfileReader::takeLineFeedAfterCR()
{
    if (getChar() == QLatin1Char('\n')) {
        newLine();
        return true;
    }
    ungetChar(1);
    m_hooks.unexpectedToken(QStringLiteral("newline"));
    return false;
}

bool DoxyfileReader::takeLineEnd(QChar c)
{
    if (c == QLatin1Char('\n')) {
        newLine();
        return true;
    }
    if (c == QLatin1Char('\r')) {
        takeLineFeedAfterCR();
        return true;
    }
    return false;
}

void DoxyfileReader::parse()
{
    genv.line_row = 1;
    genv.line_col = 1;
    if (m_source.isEmpty()) {
        m_hooks.trace(QStringLiteral("no data available."));
        return;
    }
    for (;;) {
        const QChar c = getChar();
        if (c.isLetter() || c == QLatin1Char('_')) {
            token_str = c;
            getIdent();
            m_hooks.trace(QStringLiteral("token:  ") + token_str);
            check_token();
        } else if (c == QLatin1Char('\r')) {
            if (!takeLineFeedAfterCR())
                return;
        } else if (c == QLatin1Char('\n')) {
            newLine();
        } else if (c == QLatin1Char('#')) {
            handle_oneline_comment();
        }
        // Blanks, tabs and every other character are skipped.
    }
}

void DoxyfileReader::handle_oneline_comment()
{
    for (;;) {
        const QChar c = getChar();
        if (takeLineEnd(c))
            return;
    }
}

void DoxyfileReader::getIdent()
{
    for (;;) {
        const QChar c = getChar();
        if (c.isLetter() || isDigit(c) || c == QLatin1Char('_')) {
            token_str += c;
        } else if (isBlank(c)) {
            continue;
        } else if (c == QLatin1Char('=')) {
            ungetChar(1);
            return;
        } else if (takeLineEnd(c)) {
            return;
        } else {
            m_hooks.unexpectedChar(QString(c));
            return;
        }
    }
}

void DoxyfileReader::check_token()
{
    if (!m_hooks.isAccepted(token_str))
        throw EInvalidParserError(token_str, genv.line_row);
    m_hooks.trace(QStringLiteral("token: ") + token_str + QStringLiteral(" is okay."));
    const QChar c = getChar();
    if (c != QLatin1Char('=')) {
        m_hooks.unexpectedChar(QString(c));
        // The consumed character may end a line; keep the row count true.
        takeLineEnd(c);
        return;
    }
    token_prop = token_str;
    token_str.clear();
    try {
        getConfigLine();
    } catch (const ENoParserError &) {
        // A last line without a line break still carries its value.
        m_hooks.apply(token_prop, token_str);
        throw;
    }
    m_hooks.apply(token_prop, token_str);
}

bool DoxyfileReader::atContinuation() const
{
    int i = m_pos + 1;
    while (i < m_source.size() && isBlank(m_source.at(i)))
        ++i;
    return i >= m_source.size() || m_source.at(i) == QLatin1Char('\n') || m_source.at(i) == QLatin1Char('\r');
}

void DoxyfileReader::readQuotedPart(bool &endValue)
{
    for (;;) {
        QChar q;
        try {
            q = getChar();
        } catch (const ENoParserError &) {
            m_hooks.unexpectedToken(_("string not terminated."));
            throw;
        }
        if (q == QLatin1Char('"')) {
            close_str = true;
            return;
        }
        if (q == QLatin1Char('\n') || q == QLatin1Char('\r')) {
            if (q == QLatin1Char('\r') && getChar() != QLatin1Char('\n')) {
                ungetChar(1);
                m_hooks.unexpectedToken(QStringLiteral("newline"));
                endValue = true;
                return;
            }
            // Reported on the line where the string was left open.
            if (!close_str) {
                m_hooks.unexpectedToken(_("string not terminated."));
                endValue = true;
            }
            newLine();
            // After an earlier closed part the value goes on with the next line.
            return;
        }
        token_str += q;
    }
}

void DoxyfileReader::getConfigLine()
{
    close_str = false;
    // Blanks between two pieces of the value (words or quoted parts) are
    // kept as written; blanks before the first and after the last are not,
    // and a continued line reads as one blank.
    bool started = false;
    QString blanks;
    bool separator = false;
    const auto startPiece = [&]() {
        if (separator)
            token_str += QLatin1Char(' ');
        else if (started)
            token_str += blanks;
        separator = false;
        blanks.clear();
        started = true;
    };
    for (;;) {
        const QChar c = getChar();
        if (c == QLatin1Char('"')) {
            startPiece();
            bool endValue = false;
            readQuotedPart(endValue);
            if (endValue)
                return;
        } else if (isBlank(c)) {
            if (started && !separator)
                blanks += c;
        } else if (takeLineEnd(c)) {
            return;
        } else if (c == QLatin1Char('\\') && atContinuation()) {
            while (isBlank(getChar())) {
            }
            const QChar end = m_source.at(m_pos);
            if (end == QLatin1Char('\r')) {
                if (!takeLineFeedAfterCR())
                    return;
            } else {
                newLine();
            }
            separator = started;
            blanks.clear();
        } else {
            startPiece();
            token_str += c;
        }
    }
}
