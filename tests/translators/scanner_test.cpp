// The scanner: characters, line and column counting, identifiers, numbers,
// comments by language and the dBase expression helpers.
#include <support/translatorharness.h>

#include <translators/interpreterbase.h>

#include <startup/genv.h>

#include <gtest/gtest.h>

namespace {

// A scanner over a text, with no translation of its own.
class Scanner : public interpreter_base
{
public:
    explicit Scanner(const QString &text)
        : interpreter_base(QStringLiteral("scan"), FromText{text})
    {
        // Row and column live in the global genv, not in the scanner, so constructing a second
        // Scanner restarts the counts that a first one is still using. Both start at 1, which is
        // the base for the counts expected in the tables below.
        genv.line_row = 1;
        genv.line_col = 1;
    }
    // Left empty: the tests call the scanning methods one by one and no translation runs.
    void parse() override {}
};

// Makes a read result comparable as text. The end has to be asked of the scanner through isEnd,
// because the number alone does not tell it from a real U+07D0. The scanner is passed by
// reference, so in calls such as show(s, s.getChar()) isEnd already sees the state after the read.
QString show(const Scanner &s, int c)
{
    if (s.isEnd(c))
        return QStringLiteral("<end>");
    if (c == '\n')
        return QStringLiteral("<lf>");
    return interpreter_base::charText(c);
}

// ---- getChar / ungetChar ------------------------------------------------

struct CharCase
{
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char *name;
    QString source;
    QStringList chars;   // every getChar result up to and including the end
    int row, col;        // counters after the end was read
    // The reports in the order they were made; an empty list demands that the input is read
    // silently.
    QStringList dialogs;
};
// GoogleTest finds this overload by the type's namespace and prints the case name in a failure
// instead of the raw bytes of the struct.
void PrintTo(const CharCase &c, std::ostream *os) { *os << c.name; }

class ScannerChars : public ::testing::TestWithParam<CharCase>
{
};

TEST_P(ScannerChars, ReadsAndCounts)
{
    const CharCase &c = GetParam();
    QStringList got;
    int row = 0, col = 0;
    // recordReports runs the lambda and returns the reports made meanwhile, so everything the test
    // compares has to be copied to variables outside it.
    const QStringList dialogs = recordReports([&]() {
        Scanner s(c.source);
        // The bound turns a scanner that never reaches its end into a failed comparison instead of
        // a hang. A source in this table must therefore give fewer than 100 characters.
        for (int guard = 0; guard < 100; ++guard) {
            const int ch = s.getChar();
            got << show(s, ch);
            if (s.isEnd(ch))
                break;
        }
        // Taken after the end was read, and reading the end moves the column too: an empty source
        // goes from column 1 to 2.
        row = genv.line_row;
        col = genv.line_col;
    });
    EXPECT_EQ(got, c.chars);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(col, c.col);
    EXPECT_EQ(dialogs, c.dialogs);
}

// For "a\r\nb" the column is 2 after a, the CRLF arrives as one line feed and sets row 2, column
// 1, then b and the end bring it to 3. A tab counts one column, and so does an astral character,
// although it takes two QChars. The carriage return at the very end is reported and adds no
// column.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerChars,
    ::testing::Values(
        CharCase{"empty_source_ends_at_column_2", "", {"<end>"}, 1, 2, {}},
        CharCase{"crlf_is_one_line_feed", "a\r\nb", {"a", "<lf>", "b", "<end>"}, 2, 3, {}},
        CharCase{"lf_counts_a_line", "a\nb\n", {"a", "<lf>", "b", "<lf>", "<end>"}, 3, 2, {}},
        CharCase{"blanks_and_tabs_are_returned", " \t", {" ", "\t", "<end>"}, 1, 4, {}},
        CharCase{"carriage_return_at_the_end", "a\r", {"a", "<end>"}, 1, 3,
                 {"report: line ending error. @ 1"}},
        CharCase{"lone_carriage_return_ends_a_line", "a\rb", {"a", "<lf>", "b", "<end>"}, 2, 3,
                 {"report: unexpected end of line @ 1"}},
        // U+07D0 has the end marker's number; it must still read as a character.
        CharCase{"marker_number_is_a_character", QString(QChar(0x07D0)), {QString(QChar(0x07D0)), "<end>"}, 1, 3, {}},
        CharCase{"astral_character_is_one", QString::fromUtf8("\xF0\x9F\x98\x80x"),
                 {QString::fromUtf8("\xF0\x9F\x98\x80"), "x", "<end>"}, 1, 4, {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ungetChar returns the last character that still counts as read, not the one it gave back. In
// "ab\ncd" the line feed moves to row 2; stepping back over it restores row 1, column 3, the place
// after b, and the next read delivers the line feed again.
TEST(ScannerUnget, SteppingBackOverALineEndUncountsIt)
{
    // A CRLF is two characters in the source but one getChar result, so a single step back has to
    // cross both halves for b to be the last character read.
    for (const QString &src : {QStringLiteral("ab\ncd"), QStringLiteral("ab\r\ncd")}) {
        Scanner s(src);
        s.getChar();
        s.getChar();
        EXPECT_EQ(s.getChar(), '\n');
        EXPECT_EQ(genv.line_row, 2);
        EXPECT_EQ(s.ungetChar(1), 'b') << src.toStdString();
        EXPECT_EQ(genv.line_row, 1);
        EXPECT_EQ(genv.line_col, 3);
        EXPECT_EQ(s.getChar(), '\n');
        EXPECT_EQ(genv.line_row, 2);
        EXPECT_EQ(s.getChar(), 'c');
        EXPECT_EQ(genv.line_col, 2);
    }
}

// Four reads move the column from 1 to 5 and giving back two leaves 3: b is then the last
// character read and c the next.
TEST(ScannerUnget, ColumnFollowsPosition)
{
    Scanner s(QStringLiteral("abcd"));
    for (int i = 0; i < 4; ++i)
        s.getChar();
    EXPECT_EQ(genv.line_col, 5);
    EXPECT_EQ(s.ungetChar(2), 'b');
    EXPECT_EQ(genv.line_col, 3);
    EXPECT_EQ(s.getChar(), 'c');
}

// ---- identifiers and numbers --------------------------------------------

struct TokenCase
{
    const char *name;
    QString source;
    // Selects the reader: true calls getNumber, false getIdent.
    bool number;
    QString token;
    QString next; // the character read after the token
    QStringList dialogs;
};
void PrintTo(const TokenCase &c, std::ostream *os) { *os << c.name; }

class ScannerTokens : public ::testing::TestWithParam<TokenCase>
{
};

TEST_P(ScannerTokens, ReadsToken)
{
    const TokenCase &c = GetParam();
    QString token, next;
    const QStringList dialogs = recordReports([&]() {
        Scanner s(c.source);
        // Both readers continue a token whose first character has already been read, so it must be
        // in token_str before the call. For "abc def" the a is put there and getIdent adds bc.
        s.token_str = interpreter_base::charText(s.getChar());
        token = c.number ? s.getNumber() : s.getIdent();
        // Shows what became of the character that ended the token: whether it was consumed with it
        // or is still there for the next read.
        next = show(s, s.getChar());
    });
    EXPECT_EQ(token, c.token);
    EXPECT_EQ(next, c.next);
    EXPECT_EQ(dialogs, c.dialogs);
}

// An identifier swallows one blank or line feed after it, so "abc def" continues at d, but it
// gives back a character such as an opening parenthesis. A number gives back even a blank. The
// second point in "1.2.3 " is reported and left out while the digits go on, which yields 1.23.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerTokens,
    ::testing::Values(
        TokenCase{"ident_consumes_a_blank", "abc def", false, "abc", "d", {}},
        TokenCase{"ident_consumes_a_line_feed", "abc\ndef", false, "abc", "d", {}},
        TokenCase{"ident_gives_back_other_characters", "ab(c", false, "ab", "(", {}},
        TokenCase{"ident_takes_letters_of_any_alphabet", QString::fromUtf8("Größe_2x+"), false,
                  QString::fromUtf8("Größe_2x"), "+", {}},
        TokenCase{"ident_at_the_end", "abc", false, "abc", "<end>", {}},
        TokenCase{"number_keeps_one_point", "1.5)", true, "1.5", ")", {}},
        TokenCase{"number_reports_a_second_point", "1.2.3 ", true, "1.23", " ",
                  {"report: unexpected character: '.' @ 1"}},
        TokenCase{"number_stops_at_a_letter", "12ab", true, "12", "a", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- skip_white_spaces ----------------------------------------------------

struct SkipCase
{
    const char *name;
    // The language number handed to skip_white_spaces; it decides which comment forms are
    // accepted.
    int parser;
    QString source;
    QString result;
    QStringList dialogs;
    // Expected genv.have_errors after the skip. A report does not imply it: here only the unclosed
    // paren-star and brace comments set the flag, while an unclosed block comment is reported and
    // leaves it false.
    bool haveErrors = false;
};
void PrintTo(const SkipCase &c, std::ostream *os) { *os << c.name; }

class ScannerSkip : public ::testing::TestWithParam<SkipCase>
{
};

TEST_P(ScannerSkip, SkipsBlanksAndComments)
{
    const SkipCase &c = GetParam();
    QString result;
    const QStringList dialogs = recordReports([&]() {
        Scanner s(c.source);
        result = show(s, s.skip_white_spaces(c.parser));
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(dialogs, c.dialogs);
    // The flag is global and outlives the scanner of the lambda. Constructing that scanner cleared
    // it, so the value belongs to this case alone.
    EXPECT_EQ(genv.have_errors, c.haveErrors);
}

// Calls further down pass a plain 1, which is kDBase.
constexpr int kDBase = 1, kPascal = 2, kLisp = 5;

// A comment form that the language does not accept is reported and the result is the end, not the
// x behind the comment. A lone first character of a comment mark is returned as itself. On the
// last line, without a line feed, a double slash is reported but a double star is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerSkip,
    ::testing::Values(
        SkipCase{"blanks_and_lines", kDBase, " \t\n\r\n x", "x", {}},
        SkipCase{"dbase_block_comment", kDBase, "/* a\n b */x", "x", {}},
        SkipCase{"pascal_rejects_block_comment", kPascal, "/* a */x", "<end>", {"report: C comment not allowrd @ 1"}},
        SkipCase{"double_slash_in_every_language", kPascal, "// a\nx", "x", {}},
        SkipCase{"double_slash_on_last_line", kDBase, "// a", "<end>", {"report: unterminated comment. @ 1"}},
        SkipCase{"double_star_on_last_line_is_silent", kDBase, "** a", "<end>", {}},
        SkipCase{"double_star_comment", kDBase, "** a\nx", "x", {}},
        SkipCase{"double_ampersand_comment", kDBase, "&& a\nx", "x", {}},
        SkipCase{"pascal_rejects_double_star", kPascal, "** a\nx", "<end>", {"report: dbase comment not allowed. @ 1"}},
        SkipCase{"lisp_rejects_double_ampersand", kLisp, "&& a\nx", "<end>", {"report: dbase comment not allowed. @ 1"}},
        SkipCase{"pascal_paren_star_comment", kPascal, "(* a *)x", "x", {}},
        SkipCase{"pascal_brace_comment", kPascal, "{ a }x", "x", {}},
        SkipCase{"dbase_rejects_paren_star", kDBase, "(* a *)x", "<end>", {"report: pascal comment not allowed @ 1"}},
        SkipCase{"dbase_rejects_brace", kDBase, "{ a }x", "<end>", {"report: pascal comment not allowed @ 1"}},
        SkipCase{"two_stars_before_paren_do_not_close", kPascal, "(* a **)", "<end>",
                 {"report: comment not terminated. @ 1"}, true},
        SkipCase{"open_brace_comment", kPascal, "{ a\n", "<end>", {"report: unterminated comment. @ 1"}, true},
        SkipCase{"open_block_comment", kDBase, "/* a", "<end>", {"report: unterminated comment. @ 1"}},
        SkipCase{"paren_alone", kDBase, "(x", "(", {}},
        SkipCase{"slash_alone", kDBase, "/ x", "/", {}},
        SkipCase{"star_alone", kDBase, "*2", "*", {}},
        SkipCase{"ampersand_alone", kDBase, "&x", "&", {}},
        SkipCase{"line_counted_past_comments", kDBase, "** a\n** b\n\n!", "!", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// The line feed that closes a line comment and the one inside a block comment both count. The four
// line feeds before x take the row from 1 to 5.
TEST(ScannerSkip, LinesOfCommentsAreCounted)
{
    Scanner s(QStringLiteral("** a\n/* b\nc */\n\nx"));
    EXPECT_EQ(s.skip_white_spaces(1), 'x');
    EXPECT_EQ(genv.line_row, 5);
}

// ---- expression helpers ----------------------------------------------------

struct ExprCase
{
    const char *name;
    QString source;
    bool ok;
    // What expect_expr leaves in genv.temp_code, with the blanks between the parts removed.
    QString collected;
    QString next;
};
void PrintTo(const ExprCase &c, std::ostream *os) { *os << c.name; }

class ScannerExpr : public ::testing::TestWithParam<ExprCase>
{
};

TEST_P(ScannerExpr, CollectsWithoutBlanks)
{
    const ExprCase &c = GetParam();
    Scanner s(c.source);
    // The buffer is global, so it is emptied to make the comparison see only this expression.
    genv.temp_code.clear();
    bool ok = false;
    QString next;
    // The returned reports are dropped on purpose of the table: it judges the result, the
    // collected text and the place where reading goes on.
    recordReports([&]() {
        ok = s.expect_expr();
        next = show(s, s.skip_white_spaces(1));
    });
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(genv.temp_code, c.collected);
    EXPECT_EQ(next, c.next);
}

// A refused character is not given back: after "-1" fails the next one is 1, and after "?" it is
// the end. In "(n+1) x" the closing parenthesis stays in the input for the caller, whereas a
// parenthesis standing first is accepted and collected.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScannerExpr,
    ::testing::Values(
        ExprCase{"product_with_blanks", "2 * 3 TO", true, "2*3", "T"},
        ExprCase{"identifier_sum", "a + b1\n?", true, "a+b1", "?"},
        ExprCase{"parenthesised", "(n+1) x", true, "(n+1", ")"},
        ExprCase{"leading_minus_refused", "-1", false, "", "1"},
        ExprCase{"decimal", "1.5", true, "1.5", "<end>"},
        ExprCase{"nothing", "?", false, "", "<end>"},
        ExprCase{"closing_paren", ")", true, ")", "<end>"}),
    [](const auto &info) { return std::string(info.param.name); });

// The source has 200000 pairs and a final 1, 400001 characters in all. One nested call per operand
// could exhaust the stack. Without blanks in the source, the collected text must have exactly its
// length.
TEST(ScannerExpr, LongChainsDoNotRecurse)
{
    QString src;
    for (int i = 0; i < 200000; ++i)
        src += QStringLiteral("1+");
    src += QStringLiteral("1");
    Scanner s(src);
    genv.temp_code.clear();
    EXPECT_TRUE(s.expect_expr());
    EXPECT_EQ(genv.temp_code.size(), src.size());
}

// A word matches as a whole, so "to" fails on "toolong", and the failed call must leave the word
// readable for the next attempt. Letter case is ignored, and the form without an argument accepts
// any identifier and leaves it in token_str.
TEST(ScannerExpect, IdentGivesBackTheWholeWordWhenItDoesNotMatch)
{
    Scanner s(QStringLiteral("  toolong x"));
    EXPECT_FALSE(s.expect_ident(QStringLiteral("to")));
    EXPECT_TRUE(s.expect_ident(QStringLiteral("TOOLONG")));
    EXPECT_TRUE(s.expect_ident());
    EXPECT_EQ(s.token_str, QStringLiteral("x"));
}

TEST(ScannerExpect, AssignAndOperator)
{
    Scanner s(QStringLiteral(" = + x"));
    EXPECT_TRUE(s.expect_assign());
    genv.temp_code.clear();
    EXPECT_TRUE(s.expect_op());
    EXPECT_EQ(genv.temp_code, QStringLiteral("+"));
    EXPECT_FALSE(s.expect_op());
    // Unlike the quiet return value alone, a missing assign sign also makes a report. The inner
    // check is a non-fatal EXPECT, so the lambda runs to its end either way.
    const QStringList dialogs = recordReports([&]() { EXPECT_FALSE(s.expect_assign()); });
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("report: assign sign expected. @ 1")});
}

// ---- source decoding and construction ------------------------------------

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    QString error; // empty: decodes
};
void PrintTo(const DecodeCase &c, std::ostream *os) { *os << c.name; }

class SourceDecoding : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(SourceDecoding, StrictUtf8)
{
    const DecodeCase &c = GetParam();
    if (c.error.isEmpty()) {
        EXPECT_NO_THROW(decodeSourceText(c.bytes));
        return;
    }
    try {
        decodeSourceText(c.bytes);
        // Reached only when the bad bytes decoded without an exception; without this line such a
        // case would pass.
        ADD_FAILURE() << "decoded";
    } catch (const UnicodeDecodeError &e) {
        EXPECT_EQ(e.message(), c.error);
    }
}

// The position counts bytes from 0 and names the first byte of the broken sequence, not the one
// that breaks it: "ab\xe2\x82" fails at 2, where a three-byte character starts. 0xc0 can never
// start a character, while 0xed is a valid start that does not allow 0xa0 after it, because that
// would encode a surrogate.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceDecoding,
    ::testing::Values(
        DecodeCase{"ascii", "x = 1", {}},
        DecodeCase{"umlaut", "\xc3\xa4", {}},
        DecodeCase{"latin1_byte", "a\xe4 ", "'utf-8' codec can't decode byte 0xe4 in position 1: invalid continuation byte"},
        DecodeCase{"lone_continuation", "\x80", "'utf-8' codec can't decode byte 0x80 in position 0: invalid start byte"},
        DecodeCase{"overlong", "\xc0\xaf", "'utf-8' codec can't decode byte 0xc0 in position 0: invalid start byte"},
        DecodeCase{"surrogate", "\xed\xa0\x80", "'utf-8' codec can't decode byte 0xed in position 0: invalid continuation byte"},
        DecodeCase{"cut_short", "ab\xe2\x82", "'utf-8' codec can't decode byte 0xe2 in position 2: unexpected end of data"}),
    [](const auto &info) { return std::string(info.param.name); });

// If the three mark bytes were kept, the text would begin with U+FEFF and the first character read
// would not be the question mark.
TEST(SourceDecoding, ByteOrderMarkIsDropped)
{
    EXPECT_EQ(decodeSourceText("\xEF\xBB\xBF? \"x\""), QStringLiteral("? \"x\""));
}

TEST(TranslatorStart, ResetsSharedStateAndReportsUnreadableFiles)
{
    // Leftovers as an earlier translation would leave them. Nothing is read from the scanner
    // below, so its construction alone has to clear them.
    genv.have_errors = true;
    genv.text_code = QStringLiteral("old");
    genv.header_code = QStringLiteral("stale header");
    genv.class_code = QStringLiteral("stale class");
    genv.counter_for = 3;
    Scanner s(QStringLiteral("x"));
    EXPECT_FALSE(genv.have_errors);
    EXPECT_TRUE(genv.text_code.isEmpty());
    EXPECT_TRUE(genv.header_code.isEmpty());
    EXPECT_TRUE(genv.class_code.isEmpty());
    EXPECT_EQ(genv.counter_for, 0);
    EXPECT_EQ(genv.v__app__scriptname__, QStringLiteral("scan"));

    // Inheriting the constructors gives access to the one that takes a file name, where Scanner
    // always passes its text directly.
    struct FileScanner : interpreter_base
    {
        using interpreter_base::interpreter_base;
        void parse() override {}
    };
    try {
        FileScanner f(QStringLiteral("/nonexistent/dir/x.prg"));
        ADD_FAILURE() << "constructed";
    } catch (const OSError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("[Errno 2] No such file or directory: '/nonexistent/dir/x.prg'"));
    }
}

} // namespace
