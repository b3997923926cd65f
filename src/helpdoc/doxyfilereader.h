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
// Values are read as Doxygen reads them: unquoted text up to the line end or
// a "#" (a comment) with inner blanks kept and outer blanks trimmed, a
// backslash at the end of a line continuing the value on the next one (the
// break reads as one blank), quoted parts copied as they stand but for \"
// (a quote) and a backslash ending the line (the value goes on after one
// blank), "+=" appending to the key's earlier value (given to the sink
// when the reading ends, once per key), "$(NAME)" replaced by
// the environment variable NAME. Besides the text, each value is given as
// its list items (split at blanks and commas outside quotes).
// "@INCLUDE_PATH" names folders, "@INCLUDE" reads a file in place (several
// names: one after the other): found in the including file's folder, else
// as written, else in those folders; nested at most kMaxIncludeDepth deep,
// as Doxygen allows, and at most kMaxIncludes files and kMaxIncludedSize
// read in all. Line and column
// are counted in genv.line_row and genv.line_col, which the parse-error
// reports name; the reports about a value name the line of its key.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

struct DoxyfileReaderHooks
{
    // Is the key an accepted option name?
    std::function<bool(const QString &)> isAccepted;
    // Receives every key with its value.
    std::function<void(const QString &key, const QString &value)> apply;
    // Receives every key with its value's list items (optional).
    std::function<void(const QString &key, const QStringList &items)> applyItems;
    // Parse-error reports; reading goes on after them.
    std::function<void(const QString &text)> unexpectedToken;
    std::function<void(const QString &character)> unexpectedChar;
    // Trace lines ("token:  KEY", "no data available.").
    std::function<void(const QString &line)> trace;
    // The file being read changes: an included one starts or ends (optional).
    std::function<void(const QString &path)> enterFile;
};

// How deep @INCLUDE may nest: files included by included files, counted
// from the first. Doxygen stops at the same depth.
constexpr int kMaxIncludeDepth = 10;
// How many files, and how much text, one Doxyfile may include in all, each
// counted as often as it is included: files that include the next one many
// times would otherwise grow the work with the power of the depth.
constexpr int kMaxIncludes = 1000;
constexpr qint64 kMaxIncludedSize = 4 * 1024 * 1024;

// "$(NAME)" replaced by the environment variable NAME (empty when unset).
QString expandEnvironment(const QString &value);

class DoxyfileReader
{
public:
    DoxyfileReader(QString source, DoxyfileReaderHooks hooks);
    virtual ~DoxyfileReader() = default;

    void parse();

    // The file the source came from: @INCLUDE refuses to read it again.
    void setSourcePath(const QString &path);

    QChar getChar();
    QChar ungetChar(int n);
    void getIdent();
    void check_token();
    void getConfigLine();
    void handle_oneline_comment();

    QString token_str;
    QString token_prop;
    bool close_str = false;
    // The items of the value being read.
    QStringList token_items;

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
    void readCommand();
    // False when the file is not read (it is open already: reported).
    bool include(const QString &name, int commandRow);
    // Reads the next file named on the current file's last @INCLUDE line.
    void includeNext();
    void readLines();
    void applyValue(bool append, int keyRow);
    void applyKey(const QString &key, int keyRow);
    // Gives the values last set by "+=", each once, in the order of their keys.
    void applyAppended();
    void expandValue();
    void enterFile();
    void endItem();

    struct Frame
    {
        QString source;
        int pos;
        int row;
        QString path;
        QString canonicalPath;
        QStringList pendingIncludes;
        int pendingRow;
    };

    QString m_source;
    int m_pos = -1;
    DoxyfileReaderHooks m_hooks;
    QString m_path;
    QString m_canonicalPath;
    // The files that include the one being read, outermost first, and the
    // real paths of all of them (so a loop is found whatever the depth).
    std::vector<Frame> m_including;
    QSet<QString> m_open;
    QStringList m_includePath;
    // The names after the one being read on the current file's @INCLUDE line.
    QStringList m_pendingIncludes;
    int m_pendingRow = 0;
    int m_includes = 0;
    qint64 m_includedSize = 0;
    QHash<QString, QString> m_values;
    QHash<QString, QStringList> m_items;
    // Keys whose last assignment was "+=": where it was, and the key's place
    // in m_appendedOrder.
    struct Appended
    {
        int row;
        QString path;
        int order;
    };
    QHash<QString, Appended> m_appended;
    QStringList m_appendedOrder;
    bool m_inItem = false;
};

// A Doxyfile's bytes as text: a leading byte-order mark skipped, UTF-8, or
// ISO-8859-1 when the bytes are not UTF-8.
QString decodeDoxyfile(const QByteArray &bytes);

// The accepted option names: the JSON array of the catalogue entry
// "doxytoken". Throws ValueError when the entry is not such an array.
bool isAcceptedDoxygenKey(const QString &key);
