#pragma once
// interpreter_base: the source scanner every script translator derives from.
// It holds the whole source, hands it out one character at a time while
// counting lines and columns in genv, reads identifiers and numbers, skips
// blanks and the comment forms of each language, and offers the small
// "expect" helpers of dBase expressions. Generated text goes to
// genv.text_code; run() compiles and runs it (see scriptrunner.h).
//
// Characters are Unicode code points. When no character is left, the scan
// result is genv.ptNoMoreData; a source character with that same code is
// handed out as kShiftedNoMoreData instead, so the marker never equals a
// character (charText() and the class tests below map it back).
#include <startup/errors.h>
#include <startup/sourcelocation.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

// A source that is not valid UTF-8.
KESTROM_ERROR_KIND(UnicodeDecodeError, ValueError, "UnicodeDecodeError")

// Decodes source bytes as strict UTF-8 (a leading byte-order mark is
// dropped). Throws UnicodeDecodeError naming the first bad byte.
QString decodeSourceText(const QByteArray &bytes);

// <program cache folder>/<source name without directory and extension>.bin
QString cacheFileFor(const QString &sourcePath);

class interpreter_base
{
public:
    // Reads the file (OSError when it cannot be read, UnicodeDecodeError
    // when it is not UTF-8) and resets the shared translator state.
    explicit interpreter_base(const QString &file_name);
    // The same start, with the source given as text instead of read.
    struct FromText { QString text; };
    interpreter_base(const QString &file_name, FromText source);
    virtual ~interpreter_base();

    interpreter_base(const interpreter_base &) = delete;
    interpreter_base &operator=(const interpreter_base &) = delete;

    static constexpr int kShiftedNoMoreData = 0x110000 + 2000;

    QString script_name;
    int pos = -1;
    QString token_str;
    QString token_id;
    QString token_prev;
    int token_macro_counter = 0;
    int token_comment_flag = 0;
    int in_comment = 0;
    const int dbase_parser = 1;
    const int pascal_parser = 2;
    const int java_parser = 3;
    const int isoc_parser = 4;
    const int lisp_parser = 5;
    const int javascript_parser = 6;
    QString err_commentNC;
    QString err_commandNF;
    QString err_unknownCS;
    bool parser_stop = false;

    // The source being scanned; setSource() replaces it and restarts at -1.
    const QString &source() const { return m_sourceText; }
    void setSource(const QString &text);
    int sourceLength() const { return static_cast<int>(m_chars.size()); }

    virtual void parse() = 0;
    // Completes, compiles, caches and runs genv.text_code; false when the
    // program was refused or failed (the reason has been shown).
    bool run();

    // Header mode decides the program's ending. Unless set here it follows
    // the registered header-mode switch (headermode.h); without one it is off.
    bool headerMode() const;
    void setHeaderMode(bool on) { m_headerMode = on; }

    void update_code(const QString &text);
    void finalize();
    void parse_open(const QString &file_name);

    virtual int getChar();
    int ungetChar(int count);
    QString getIdent();
    virtual QString getNumber();
    virtual int skip_white_spaces(int parser_type);

    bool expect_ident(const QString &word = QString());
    bool expect_op();
    bool expect_expr();
    bool expect_assign();

    // Text of a scan result (empty for the end marker).
    static QString charText(int c);
    bool isEnd(int c) const;
    static bool isLetter(int c);
    static bool isIdentChar(int c);
    static bool isDigit(int c);
    static bool isIdentStart(int c) { return isLetter(c) || c == '_'; }

    // genv's parse-error reports, naming the line of the last token read:
    // a line end passed after it does not move the report to the next line.
    void unexpectedToken(const QString &text, SourceLocation where = SourceLocation::current());
    void unexpectedChar(const QString &character, SourceLocation where = SourceLocation::current());
    void unexpectedEndOfLine(SourceLocation where = SourceLocation::current());
    void unexpectedEscapeSign(SourceLocation where = SourceLocation::current());
    void unexpectedError(const QString &message, SourceLocation where = SourceLocation::current());
    // The script line of the last character read that is not blank or a line end.
    int tokenLine() const;

protected:
    // Tabs in front of a generated statement: counter_indent + counter_for.
    static QString tabs();
    // The character index pos refers to, or -1 past either end.
    int charAt(int index) const;
    bool lineEndAt(int index) const;
    // line_col as getChar leaves it after reading the character at index.
    int columnAfter(int index) const;

private:
    void start(const QString &file_name);
    int skipStarComment(int close, bool setsErrors, const QString &atEnd);
    int skipLineComment(bool reportEnd);
    template <typename Report>
    void reportAtTokenLine(Report &&report);

    QString m_sourceText;
    std::u32string m_chars;
    std::vector<int> m_lineEnds;
    std::optional<bool> m_headerMode;
};
