#pragma once
// DoxyfileReader: reads a Doxyfile character by character, checks every key
// against the accepted option names and hands each (key, value) pair to its
// sink. It holds no widgets; the caller decides what a value binds to.
//
// Endings, as the Doxygen mode expects them: parse() returns for an empty
// source or a carriage return without line feed between lines; it throws
// EInvalidParserError for a key that is not accepted; otherwise it reaches
// the end of the text and throws ENoParserError.
//
// Values are read as Doxygen reads them: unquoted text up to the line end
// with inner blanks kept and outer blanks trimmed, a backslash at the end of
// a line continuing the value on the next one (the break reads as one
// blank), quoted parts copied as they stand. Line and column are counted in
// genv.line_row and genv.line_col, which the parse-error reports name.
#include <QString>

#include <functional>

struct DoxyfileReaderHooks
{
    // Is the key an accepted option name?
    std::function<bool(const QString &)> isAccepted;
    // Receives every key with its value.
    std::function<void(const QString &key, const QString &value)> apply;
    // Parse-error reports; reading goes on after them.
    std::function<void(const QString &text)> unexpectedToken;
    std::function<void(const QString &character)> unexpectedChar;
    // Trace lines ("token:  KEY", "no data available.").
    std::function<void(const QString &line)> trace;
};

class DoxyfileReader
{
public:
    DoxyfileReader(QString source, DoxyfileReaderHooks hooks);
    virtual ~DoxyfileReader() = default;

    void parse();

    QChar getChar();
    QChar ungetChar(int n);
    void getIdent();
    void check_token();
    void getConfigLine();
    void handle_oneline_comment();

    QString token_str;
    QString token_prop;
    bool close_str = false;

protected:
    // Reads the line feed after a carriage return; false (and "newline"
    // reported, the character given back) when there is none.
    bool takeLineFeedAfterCR();
    // Counts a line end that c (already read) starts; false when c is none.
    bool takeLineEnd(QChar c);
    void newLine();
    // A backslash whose line has nothing else after it.
    bool atContinuation() const;
    void readQuotedPart(bool &endValue);

    QString m_source;
    int m_pos = -1;
    DoxyfileReaderHooks m_hooks;
};

// The accepted option names: the JSON array of the catalogue entry
// "doxytoken". Throws ValueError when the entry is not such an array.
bool isAcceptedDoxygenKey(const QString &key);
