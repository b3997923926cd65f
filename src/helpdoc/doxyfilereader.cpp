/*
 * Reads a Doxygen configuration character by character and passes its keys and values to hooks.
 * From parse, readLines sends keys to check_token and @ commands to readCommand; both let
 * getConfigLine collect the value twice, as text in token_str and as list items in token_items.
 * getChar moves the position, returns from included files to the including text, and throws
 * ENoParserError when the outermost text is used up, which is how reading normally ends. A value
 * set with "=" is applied at once, one extended with "+=" when reading ends. Row and column are
 * kept in the shared genv, so two readers must not take turns.
 */
#include "doxyfilereader.h"

#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSet>

#include <cerrno>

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
        // Stays false until the parse has succeeded. After an exception the next call therefore
        // parses again instead of answering from an empty or half-filled set.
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

QString decodeDoxyfile(const QByteArray &raw)
{
    // Doxygen reads past a UTF-8 byte-order mark; so do we.
    const QByteArray bytes = raw.startsWith("\xef\xbb\xbf") ? raw.mid(3) : raw;
    // Invalid UTF-8 does not survive the round trip; such files are ISO-8859-1.
    // (Sizes given: the QByteArray overloads stop at the first NUL byte.)
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    // A lone byte E9, for instance, decodes to the replacement character, which encodes as the
    // three bytes EF BF BD and so differs from the input.
    if (text.toUtf8() != bytes)
        text = QString::fromLatin1(bytes.constData(), bytes.size());
    return text;
}

DoxyfileReader::DoxyfileReader(QString source, DoxyfileReaderHooks hooks)
    : m_source(std::move(source)), m_hooks(std::move(hooks))
{
    // With the mark removed, a text that holds nothing else counts as empty in parse.
    if (m_source.startsWith(QChar(0xfeff)))
        m_source.remove(0, 1);
}

void DoxyfileReader::setSourcePath(const QString &path)
{
    // m_open holds the canonical paths of the files now being read, by which include recognises a
    // file that includes itself. The earlier path is taken out so that a second call does not
    // leave it blocked.
    m_open.remove(m_canonicalPath);
    m_path = path;
    m_canonicalPath = QFileInfo(path).canonicalFilePath();
    m_open.insert(m_canonicalPath);
}

void DoxyfileReader::enterFile()
{
    if (m_hooks.enterFile)
        m_hooks.enterFile(m_path);
}

QString expandEnvironment(const QString &value)
{
    int at = value.indexOf(QLatin1String("$("));
    if (at < 0)
        return value;
    QString out;
    int done = 0;
    while (at >= 0) {
        // A name may hold parentheses of its own: $(PROGRAMFILES(X86)).
        int depth = 0;
        int end = -1;
        for (int i = at + 2; i < value.size() && end < 0; ++i) {
            // In $(PROGRAMFILES(X86)) the inner closing parenthesis meets depth 1 and lowers it to
            // 0; the outer one meets 0 and ends the name.
            if (value.at(i) == QLatin1Char('('))
                ++depth;
            else if (value.at(i) == QLatin1Char(')') && depth-- == 0)
                end = i;
        }
        // A reference without its closing parenthesis is kept as written, together with all that
        // follows it.
        if (end < 0)
            break;
        out += value.mid(done, at - done);
        // An unset variable contributes nothing. The search resumes behind the reference in the
        // original value, so a "$(" inside a variable's text is not expanded again and cannot
        // cause an endless loop.
        out += qEnvironmentVariable(value.mid(at + 2, end - at - 2).toLocal8Bit().constData());
        done = end + 1;
        at = value.indexOf(QLatin1String("$("), done);
    }
    return out + value.mid(done);
}

QChar DoxyfileReader::getChar()
{
    // m_pos stands on the character returned last, so it moves before reading; a text just opened
    // by include starts at -1.
    ++m_pos;
    ++genv.line_col;
    // An included file ends: reading goes on after its @INCLUDE line.
    while (m_pos >= m_source.size() && !m_including.empty()) {
        Frame &f = m_including.back();
        // Must come before m_canonicalPath is overwritten below. Once a file has ended it may be
        // included again; it is refused only while it is still being read.
        m_open.remove(m_canonicalPath);
        m_source = std::move(f.source);
        m_pos = f.pos;
        genv.line_row = f.row;
        genv.line_col = 1;
        m_path = f.path;
        m_canonicalPath = f.canonicalPath;
        m_pendingIncludes = std::move(f.pendingIncludes);
        m_pendingRow = f.pendingRow;
        m_including.pop_back();
        enterFile();
        // The next name of the same @INCLUDE line, if any, returns here too.
        includeNext();
        // Steps past the last character read of the including text, or from -1 to 0 when
        // includeNext has just opened another file. The loop condition then covers an including
        // text that is at its end too.
        ++m_pos;
    }
    if (m_pos >= m_source.size())
        throw ENoParserError();
    return m_source.at(m_pos);
}

void DoxyfileReader::readCommand()
{
    token_str.clear();
    getIdent();
    m_hooks.trace(QStringLiteral("token:  @") + token_str);
    if (token_str != QLatin1String("INCLUDE") && token_str != QLatin1String("INCLUDE_PATH"))
        throw EInvalidParserError(QLatin1Char('@') + token_str, genv.line_row);
    const QString command = token_str;
    if (getChar() != QLatin1Char('=')) {
        m_hooks.unexpectedChar(QString(m_source.at(m_pos)));
        takeLineEnd(m_source.at(m_pos));
        return;
    }
    token_str.clear();
    token_items.clear();
    m_inItem = false;
    const int commandRow = genv.line_row;
    // A command on a last line without a line break still counts. The end is remembered here and
    // thrown again below, unless an included file has been opened; in that case getChar throws
    // once that file and the including text are used up.
    bool atEnd = false;
    try {
        getConfigLine();
    } catch (const ENoParserError &) {
        atEnd = true;
    }
    expandValue();
    if (command == QLatin1String("INCLUDE_PATH")) {
        // Replaces an earlier path. It is not part of the saved Frame, so a path set in an
        // included file stays in force after that file ends.
        m_includePath = token_items;
    } else {
        m_pendingIncludes = token_items;
        m_pendingRow = commandRow;
        includeNext();
    }
    if (atEnd && m_including.empty())
        throw ENoParserError();
}

// Opens one file and returns; the names left over wait in the frame that include pushes, and
// getChar calls here again when the file ends. Files named on one line are thus read one after the
// other, in order. A name refused for including itself is passed over and the next one tried at
// once.
void DoxyfileReader::includeNext()
{
    while (!m_pendingIncludes.isEmpty()) {
        if (include(m_pendingIncludes.takeFirst(), m_pendingRow))
            return;
    }
}

bool DoxyfileReader::include(const QString &name, int commandRow)
{
    // The including file's folder first, then as written, then the include path.
    QFileInfo found(name);
    // Without a source path there is no folder to look in first, and a relative name is tried
    // against the working directory.
    if (found.isRelative() && !m_path.isEmpty()) {
        const QFileInfo beside(QFileInfo(m_path).dir().filePath(name));
        if (beside.isFile())
            found = beside;
    }
    for (int i = 0; !found.isFile() && i < m_includePath.size(); ++i)
        found = QFileInfo(QDir(m_includePath.at(i)).filePath(name));
    if (!found.isFile())
        throw OSError(osErrorText(ENOENT, name));
    const QString path = found.canonicalFilePath();
    // Compares canonical paths, so another spelling of the name or a symbolic link still counts as
    // the same file.
    if (m_open.contains(path)) {
        m_hooks.unexpectedToken(QStringLiteral("@INCLUDE = ") + name + QStringLiteral(": included from itself"));
        return false;
    }
    if (static_cast<int>(m_including.size()) >= kMaxIncludeDepth)
        throw RuntimeError(QStringLiteral("maximum include depth (%1) reached, %2 is not included (%3, line %4).")
                               .arg(kMaxIncludeDepth)
                               .arg(name, m_path)
                               .arg(commandRow));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(EACCES, name));
    // Counts over the whole reading, not per level. The depth limit alone would not bound the
    // work: if files on ten levels each name the next one twice, the last is read 2^10 = 1024
    // times.
    if (++m_includes > kMaxIncludes)
        throw RuntimeError(QStringLiteral("more than %1 files included, %2 is not included (%3, line %4).")
                               .arg(kMaxIncludes)
                               .arg(name, m_path)
                               .arg(commandRow));
    // Added up before the content is read, so a file that breaks the limit is not loaded.
    m_includedSize += f.size();
    if (m_includedSize > kMaxIncludedSize)
        throw RuntimeError(QStringLiteral("the included files add up to more than %1 MB, %2 is not included (%3, line %4).")
                               .arg(kMaxIncludedSize / (1024 * 1024))
                               .arg(name, m_path)
                               .arg(commandRow));
    QString text = decodeDoxyfile(f.readAll());
    // Its last line ends there, whatever the file's last byte.
    text += QLatin1Char('\n');
    // Saves where reading goes on. The position is that of the last character read, and the row
    // has already moved past the line of the command if that line had a line end, so getChar can
    // restore both unchanged.
    m_including.push_back(Frame{std::move(m_source), m_pos, genv.line_row, m_path, m_canonicalPath,
                                std::move(m_pendingIncludes), m_pendingRow});
    // A list that was moved from has no specified content; the included file must start without
    // pending names.
    m_pendingIncludes.clear();
    m_source = std::move(text);
    m_pos = -1;
    m_path = found.filePath();
    m_canonicalPath = path;
    m_open.insert(path);
    genv.line_row = 1;
    genv.line_col = 1;
    enterFile();
    return true;
}

// Returns the character now current, which is the one before the character given back: standing on
// the x of "+x", ungetChar(1) returns "+". Outside the text the result is a null character.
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

// Expects the carriage return to have been read. If no line feed follows, the character after it
// is given back, the fault is reported and the row stays as it is; the result lets the caller
// decide whether to go on.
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
    // A carriage return alone also ends the line here; it has been reported by then, and the
    // result of the call is not needed.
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
    // However the reading ends, the values it appended to are given.
    try {
        readLines();
    } catch (...) {
        // The normal end of reading passes through here as well, since getChar reports it by
        // throwing; the exception then goes on to the caller of parse.
        applyAppended();
        throw;
    }
    applyAppended();
}

void DoxyfileReader::readLines()
{
    // Left by an exception, at the end of the text at the latest, or by a carriage return without
    // a line feed, after which parse returns normally.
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
        } else if (c == QLatin1Char('@')) {
            readCommand();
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

// Extends what the caller has put into token_str. Blanks are dropped, which allows them before the
// "=". An "=" or "+=" is given back for the caller to read, while a line end or an unexpected
// character is used up.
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
        } else if (c == QLatin1Char('+') && m_pos + 1 < m_source.size() && m_source.at(m_pos + 1) == QLatin1Char('=')) {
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
    QChar c = getChar();
    // The second character is read only after a "+". If it is not "=", it is given back below and
    // the report names the "+" itself.
    const bool append = c == QLatin1Char('+') && getChar() == QLatin1Char('=');
    if (append)
        c = QLatin1Char('=');
    else if (c == QLatin1Char('+'))
        c = ungetChar(1);
    if (c != QLatin1Char('=')) {
        m_hooks.unexpectedChar(QString(c));
        // The consumed character may end a line; keep the row count true.
        takeLineEnd(c);
        return;
    }
    // token_str is reused for the value, so the key has to move to token_prop first.
    token_prop = token_str;
    token_str.clear();
    token_items.clear();
    m_inItem = false;
    // Taken before the value is read, because reading moves the row past each line the value
    // covers.
    const int keyRow = genv.line_row;
    try {
        getConfigLine();
    } catch (const ENoParserError &) {
        // A last line without a line break still carries its value.
        applyValue(append, keyRow);
        throw;
    }
    applyValue(append, keyRow);
}

// Runs after the value has been parted into items, so a variable holding "a b" gives one item, not
// two.
void DoxyfileReader::expandValue()
{
    token_str = expandEnvironment(token_str);
    for (QString &item : token_items)
        item = expandEnvironment(item);
}

void DoxyfileReader::applyValue(bool append, int keyRow)
{
    expandValue();
    QString &value = m_values[token_prop];
    QStringList &items = m_items[token_prop];
    // "a" extended by "b" becomes "a b"; if either side is empty, no blank is added.
    if (append && !value.isEmpty() && !token_str.isEmpty())
        value += QLatin1Char(' ') + token_str;
    else if (append)
        value += token_str;
    else
        value = token_str;
    if (append)
        items += token_items;
    else
        items = token_items;
    if (append) {
        // Given once the reading ends: a value handed on after every "+="
        // would be copied whole each time, and a file of such lines would
        // cost the square of its size.
        const auto at = m_appended.constFind(token_prop);
        // The first "+=" of a key takes the next free place, and later ones keep it, while the row
        // and path stored below move on to the latest line.
        const int order = at != m_appended.cend() ? at->order : m_appendedOrder.size();
        if (order == m_appendedOrder.size())
            m_appendedOrder << token_prop;
        m_appended[token_prop] = Appended{keyRow, m_path, order};
        return;
    }
    // Its place in the order stays behind, unused.
    m_appended.remove(token_prop);
    // If a "+=" follows later, the key is applied a second time when reading ends, with the whole
    // value.
    applyKey(token_prop, keyRow);
}

void DoxyfileReader::applyKey(const QString &key, int keyRow)
{
    // What the value's reports say is on the key's line, not the next one.
    const int row = genv.line_row;
    genv.line_row = keyRow;
    m_hooks.apply(key, m_values.value(key));
    if (m_hooks.applyItems)
        m_hooks.applyItems(key, m_items.value(key));
    genv.line_row = row;
}

void DoxyfileReader::applyAppended()
{
    const QString path = m_path;
    for (int i = 0; i < m_appendedOrder.size(); ++i) {
        const QString &key = m_appendedOrder.at(i);
        const auto at = m_appended.constFind(key);
        // Skips places that are no longer in use. After A += 1, B += 2, A = 3, A += 4 the order
        // reads A, B, A and A holds place 2, so place 0 is passed over and A is applied once,
        // after B.
        if (at == m_appended.cend() || at->order != i)
            continue;
        const Appended &a = *at;
        // The reports name the file of the key's last line.
        if (a.path != m_path) {
            m_path = a.path;
            enterFile();
        }
        applyKey(key, a.row);
    }
    // Goes back to the file in which reading ended, so that later reports do not name the file of
    // the last key applied.
    if (m_path != path) {
        m_path = path;
        enterFile();
    }
    m_appended.clear();
    m_appendedOrder.clear();
}

// Leaves the list as it is; the next piece of the value then opens a new item in startPiece.
void DoxyfileReader::endItem()
{
    m_inItem = false;
}

// Looks ahead from a backslash without moving. It is true when nothing but blanks stands before
// the end of the line or text, so the backslash in C:\dir stays an ordinary character.
bool DoxyfileReader::atContinuation() const
{
    int i = m_pos + 1;
    while (i < m_source.size() && isBlank(m_source.at(i)))
        ++i;
    return i >= m_source.size() || m_source.at(i) == QLatin1Char('\n') || m_source.at(i) == QLatin1Char('\r');
}

// Starts behind the opening quote and needs the item that startPiece has provided, since
// characters go to token_items.last(). Setting endValue tells getConfigLine to stop; otherwise the
// value goes on after the return.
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
        // Drops the backslash and takes the quote as a character, so it does not close the string.
        if (q == QLatin1Char('\\') && m_pos + 1 < m_source.size() && m_source.at(m_pos + 1) == QLatin1Char('"'))
            q = getChar();
        else if (q == QLatin1Char('\\') && atContinuation()) {
            // The quoted text goes on in the next line, after one blank.
            while (isBlank(getChar())) {
            }
            if (m_source.at(m_pos) == QLatin1Char('\r') && !takeLineFeedAfterCR()) {
                endValue = true;
                return;
            }
            if (m_source.at(m_pos) == QLatin1Char('\n'))
                newLine();
            // Inside quotes the blank belongs to the item as well; outside them a continued line
            // starts a new item.
            token_str += QLatin1Char(' ');
            token_items.last() += QLatin1Char(' ');
            continue;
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
        token_items.last() += q;
    }
}

// Starts behind the "=" and reads to the end of the line, continued lines included. From a, "b c"
// it makes the text a, b c and the two items a and b c: the comma stays in the text but not in the
// items.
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
        // An item already begun is continued, so quoted and plain parts that touch form one item:
        // a"b c"d gives ab cd.
        if (!m_inItem)
            token_items << QString();
        m_inItem = true;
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
            // Once a line is continued, the separator stands for the gap and the indentation of
            // the next line is dropped.
            if (started && !separator)
                blanks += c;
            endItem();
        } else if (takeLineEnd(c)) {
            return;
        } else if (c == QLatin1Char('#')) {
            // The rest of the line is a comment; as in Doxygen, a backslash
            // ending it carries the comment on into the next line.
            for (;;) {
                const int lineEnd = m_source.indexOf(QLatin1Char('\n'), m_pos);
                int last = (lineEnd < 0 ? m_source.size() : lineEnd) - 1;
                while (last > m_pos && (isBlank(m_source.at(last)) || m_source.at(last) == QLatin1Char('\r')))
                    --last;
                const bool carried = last > m_pos && m_source.at(last) == QLatin1Char('\\');
                handle_oneline_comment();
                if (!carried)
                    return;
            }
        } else if (c == QLatin1Char('\\') && m_pos + 1 < m_source.size() && m_source.at(m_pos + 1) == QLatin1Char('"')) {
            // Outside quotes, too, an escaped quote loses its backslash and becomes part of the
            // value, without opening a quoted part.
            startPiece();
            token_str += getChar();
            token_items.last() += QLatin1Char('"');
        } else if (c == QLatin1Char('\\') && atContinuation()) {
            while (isBlank(getChar())) {
            }
            const QChar end = m_source.at(m_pos);
            // The loop above stopped on the line end. For a carriage return with line feed,
            // takeLineFeedAfterCR raises the row itself, so newLine is left to the plain line
            // feed.
            if (end == QLatin1Char('\r')) {
                if (!takeLineFeedAfterCR())
                    return;
            } else {
                newLine();
            }
            // A backslash before the first word adds no blank, so the value does not begin with
            // one.
            separator = started;
            blanks.clear();
            endItem();
        } else {
            startPiece();
            token_str += c;
            // A comma parts list items, as a blank does.
            if (c != QLatin1Char(',')) {
                token_items.last() += c;
            } else {
                // startPiece opens an empty item when the comma follows a blank or another comma.
                // Removing it makes both "a ,b" and "a,,b" give the items a and b.
                if (token_items.last().isEmpty())
                    token_items.removeLast();
                endItem();
            }
        }
    }
}
