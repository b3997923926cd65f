// The literal reader of catalogue tables: what it accepts, and that it runs nothing.
#include <startup/errors.h>
#include <startup/pyliteral.h>

#include <gtest/gtest.h>

namespace {

// Lists as [a, b], strings as <text> (unescaped, so expectations read plainly).
QString render(const PyLiteral &v)
{
    // The brackets tell the two kinds apart, so the expected text also proves the structure: ('a')
    // must give <a>, but ('a',) must give [<a>].
    if (!v.isList)
        return QLatin1Char('<') + v.text + QLatin1Char('>');
    QStringList items;
    // Calls itself once per nesting level, which suits the shallow literals of the table but not
    // the deeply nested one at the end of the tests.
    for (const PyLiteral &i : v.items)
        items << render(i);
    return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
}

struct GoodCase
{
    const char *name;
    const char *source;
    // Written in the notation of render(), in which quotes and backslashes inside a string appear
    // as they are.
    const char *expected;
};

void PrintTo(const GoodCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadsLiteral : public ::testing::TestWithParam<GoodCase>
{};

TEST_P(ReadsLiteral, AsExpected)
{
    const GoodCase &c = GetParam();
    EXPECT_EQ(render(parsePyLiteral(QString::fromUtf8(c.source))), QString::fromUtf8(c.expected));
}

// Rows with backslashes mostly use C++ raw strings, so that the reader under test, not the C++
// compiler, resolves the escapes. In HexOctalUnicodeEscapes, \x41 and the octal \101 are both 65,
// which is why the result starts with two letters A.
const GoodCase kGood[] = {
    {"FlatList", "['a', \"b\"]", "[<a>, <b>]"},
    {"NestedLists", "[['USA', 'x'], [['deep']], []]", "[[<USA>, <x>], [[<deep>]], []]"},
    {"TrailingCommas", "[['a', 'b',], ]", "[[<a>, <b>]]"},
    {"PlusJoinsPieces", "['http://h/' + 'USA' + '.gif']", "[<http://h/USA.gif>]"},
    {"SideBySidePiecesJoin", "['ab' \"cd\"   'ef']", "[<abcdef>]"},
    {"PiecesAcrossLines", "[\n  'a' +\n  'b',\n  'c'\n]", "[<ab>, <c>]"},
    {"CommentsAreBlank", "[ # flags\n 'a', # first\n]", "[<a>]"},
    {"ParenthesesGroupWithoutComma", "('a')", "<a>"},
    {"TupleWithComma", "('a',)", "[<a>]"},
    {"TupleOfTwo", "[('a', 'b')]", "[[<a>, <b>]]"},
    {"EmptyTuple", "()", "[]"},
    {"EscapesOfQuotesAndBackslash", R"(['it\'s', "say \"hi\"", 'a\\b'])", "[<it's>, <say \"hi\">, <a\\b>]"},
    {"ControlEscapes", R"(['a\tb\nc'])", "[<a\tb\nc>]"},
    {"HexOctalUnicodeEscapes", R"(['\x41\101\u00e9\U0001F600'])", "[<AAé😀>]"},
    {"UnknownEscapeKeepsBackslash", R"(['C:\dir'])", "[<C:\\dir>]"},
    {"RawStringKeepsBackslashes", R"([r'C:\new'])", "[<C:\\new>]"},
    {"UnicodePrefix", "[u'x']", "[<x>]"},
    {"TripleQuotesSpanLines", "['''a\nb''']", "[<a\nb>]"},
    {"TripleQuotesHoldLoneQuotes", "['''a'b''c''', \"\"\"x\"y\"\"\"]", "[<a'b''c>, <x\"y>]"},
    {"OtherQuoteInside", "[\"it's\", 'say \"x\"']", "[<it's>, <say \"x\">]"},
    {"NonAsciiText", "['Köln', '東京']", "[<Köln>, <東京>]"},
    {"LineContinuationInString", "['ab\\\ncd']", "[<abcd>]"},
};

INSTANTIATE_TEST_SUITE_P(Table, ReadsLiteral, ::testing::ValuesIn(kGood),
                         [](const auto &info) { return std::string(info.param.name); });

struct BadCase
{
    const char *name;
    const char *source;
    // Only a fragment is compared, so the position in front of it may vary from row to row without
    // being spelled out each time.
    const char *messagePart; // what the error must say
};

void PrintTo(const BadCase &c, std::ostream *os)
{
    *os << c.name;
}

class RejectsLiteral : public ::testing::TestWithParam<BadCase>
{};

TEST_P(RejectsLiteral, WithPlaceAndReason)
{
    const BadCase &c = GetParam();
    // Caught by hand instead of with EXPECT_THROW because the message has to be examined. FAIL()
    // reports a source that was accepted, and an exception of another type fails the test as well.
    try {
        parsePyLiteral(QString::fromUtf8(c.source));
        FAIL() << "accepted: " << c.source;
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.messagePart))) << e.message().toStdString();
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("malformed literal at line "))) << e.message().toStdString();
    }
}

const BadCase kBad[] = {
    {"Empty", "   ", "empty literal"},
    {"CallIsNotALiteral", "[__import__('os').system('rm -rf /')]", "found '_'"},
    {"NameIsNotALiteral", "[cdn_host + 'x']", "found 'c'"},
    {"NumberIsNotALiteral", "[1, 2]", "found '1'"},
    {"Dictionary", "{'a': 'b'}", "found '{'"},
    {"MissingComma", "['a' ['b']]", "',' or ']' expected"},
    {"UnclosedList", "[['a', 'b']", "']' expected before the end of text"},
    {"UnterminatedString", "['abc]", "unterminated string"},
    {"NewlineInShortString", "['ab\ncd']", "unterminated string"},
    {"PlusBeforeList", "['a' + ['b']]", "a quoted string expected after '+'"},
    {"DanglingPlus", "['a' + ]", "a quoted string expected after '+'"},
    {"TextAfterLiteral", "['a'] ['b']", "unexpected text after the literal"},
    {"ListsDoNotJoin", "['a'] + ['b']", "unexpected text after the literal"},
    {"ShortHexEscape", R"(['\x4'])", "2 hex digits expected"},
    {"CodePointTooLarge", R"(['\U00110000'])", "code point out of range"},
    {"PlaceIsLineAndColumn", "[\n  'a',\n  b]", "line 3, column 3"},
};

INSTANTIATE_TEST_SUITE_P(Table, RejectsLiteral, ::testing::ValuesIn(kBad),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(PyLiteralDepth, HostileNestingIsAnErrorNotACrash)
{
    // The brackets are balanced, so depth is the only thing wrong with this text. A reader that
    // calls itself for each level without a limit would run out of stack here.
    const QString deep = QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    EXPECT_THROW(parsePyLiteral(deep), ValueError);
    // The counterpart: the limit must not be so low that 60 levels, far more than a real table
    // needs, are refused.
    const QString fine = QString(60, QLatin1Char('[')) + QString(60, QLatin1Char(']'));
    EXPECT_TRUE(parsePyLiteral(fine).isList);
}

} // namespace
