// The Doxyfile reader over a table of small files: values as Doxygen writes
// them, every report with its row, and how the reading ends.
#include <helpdoc/doxyfilereader.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <support/qtprinters.h>

#include <gtest/gtest.h>

namespace {

enum class Ending { NoData, Returned, EndOfData, Invalid };

struct ReadResult
{
    QStringList applied;  // "KEY=value"
    QStringList reports;  // "token:text@row" or "char:c@row"
    Ending ending = Ending::EndOfData;
    QString error;
    QStringList trace;
};

// Accepts upper-case option-like names, as the catalogue's list does.
bool acceptUpper(const QString &key)
{
    return !key.isEmpty() && key == key.toUpper() && key.at(0).isLetter();
}

ReadResult readDoxyfile(const QString &text)
{
    ReadResult r;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    hooks.apply = [&](const QString &k, const QString &v) { r.applied << k + QLatin1Char('=') + v; };
    hooks.unexpectedToken = [&](const QString &t) {
        r.reports << QStringLiteral("token:%1@%2").arg(t).arg(genv.line_row);
    };
    hooks.unexpectedChar = [&](const QString &c) {
        r.reports << QStringLiteral("char:%1@%2").arg(c).arg(genv.line_row);
    };
    hooks.trace = [&](const QString &line) { r.trace << line; };
    DoxyfileReader reader(text, hooks);
    try {
        reader.parse();
        r.ending = r.trace.contains(QStringLiteral("no data available.")) ? Ending::NoData : Ending::Returned;
    } catch (const ENoParserError &) {
        r.ending = Ending::EndOfData;
    } catch (const EInvalidParserError &e) {
        r.ending = Ending::Invalid;
        r.error = e.message();
    }
    return r;
}

struct ReaderCase
{
    const char *name;
    const char *text;
    QStringList applied;
    QStringList reports;
    Ending ending;
    const char *error = "";
};

void PrintTo(const ReaderCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoxyfileReaderTest : public ::testing::TestWithParam<ReaderCase>
{
};

TEST_P(DoxyfileReaderTest, ReadsValuesReportsAndEnding)
{
    const ReaderCase &c = GetParam();
    const ReadResult r = readDoxyfile(QString::fromUtf8(c.text));
    EXPECT_EQ(r.applied, c.applied);
    EXPECT_EQ(r.reports, c.reports);
    EXPECT_EQ(static_cast<int>(r.ending), static_cast<int>(c.ending));
    EXPECT_EQ(r.error, QString::fromUtf8(c.error));
}

const ReaderCase kReaderCases[] = {
    {"EmptyFileHasNoData", "", {}, {}, Ending::NoData},
    {"CommentsAndBlankLinesReachTheEnd", "# a comment\n\n   \n# another = x\n", {}, {}, Ending::EndOfData},
    {"PlainAssignment", "PROJECT_NAME = kestrom\n", {"PROJECT_NAME=kestrom"}, {}, Ending::EndOfData},
    {"LastLineWithoutBreakKeepsItsValue", "A = 1\nB = last", {"A=1", "B=last"}, {}, Ending::EndOfData},
    {"EqualsWithNothingAfterIsEmpty", "A =\nB=   \n", {"A=", "B="}, {}, Ending::EndOfData},
    {"PlusEqualsReportsPlusAndAssigns", "A += x y\n", {"A=x y"}, {"char:+@1"}, Ending::EndOfData},
    {"KeyAloneReportsNextLinesFirstCharacter", "A\nB = 1\nC = 2\n", {"C=2"}, {"char:B@2"}, Ending::EndOfData},
    {"UnquotedValueKeepsInnerBlanksTrimsOuter", "A =   x  y\t z   \n", {"A=x  y\t z"}, {}, Ending::EndOfData},
    {"QuotedValueKeepsItsBlanks", "A = \"  x  y \"\n", {"A=  x  y "}, {}, Ending::EndOfData},
    {"QuotedPartsJoinWithTheBlanksBetweenThem", "A = \"a b\"  \"c\" d\nB = \"x\"\"y\"z\n",
     {"A=a b  c d", "B=xyz"}, {}, Ending::EndOfData},
    {"PatternsDotsSlashesDollarsAndHyphensStay",
     "FILE_PATTERNS = *.c *.h\nHTML_FILE_EXTENSION = .html\nOUTPUT_DIRECTORY = /tmp/doc-out\n"
     "DOXYFILE_ENCODING = UTF-8\nINPUT = $(SRC)/lib -x\n",
     {"FILE_PATTERNS=*.c *.h", "HTML_FILE_EXTENSION=.html", "OUTPUT_DIRECTORY=/tmp/doc-out",
      "DOXYFILE_ENCODING=UTF-8", "INPUT=$(SRC)/lib -x"},
     {}, Ending::EndOfData},
    {"BackslashAtLineEndContinuesTheValue", "A = *.c \\\n     *.h \\\n  *.cpp\nB = 1\n",
     {"A=*.c *.h *.cpp", "B=1"}, {}, Ending::EndOfData},
    {"ContinuedQuotedPartsAsDoxygenWritesThem",
     "ABBREVIATE_BRIEF = \"The $name class\" \\\n                   \"The $name widget\" \\\n"
     "                   is \\\n                   a\nNEXT = YES\n",
     {"ABBREVIATE_BRIEF=The $name class The $name widget is a", "NEXT=YES"}, {}, Ending::EndOfData},
    {"ContinuationIntoAnEmptyLineEndsTheValue", "A = x \\\n\nB = 1\n", {"A=x", "B=1"}, {}, Ending::EndOfData},
    {"BackslashInsideAValueIsKept", "A = C:\\doc\\out\n", {"A=C:\\doc\\out"}, {}, Ending::EndOfData},
    {"CarriageReturnLineFeedEndsLines", "A = x\r\nB = \"y\"\r\n\r\n", {"A=x", "B=y"}, {}, Ending::EndOfData},
    {"CarriageReturnAloneBetweenLinesReturns", "A = x\n\rB = y\n", {"A=x"}, {"token:newline@2"}, Ending::Returned},
    {"CarriageReturnAloneInAValueEndsIt", "A = x\rB = 1\n", {"A=x", "B=1"}, {"token:newline@1"},
     Ending::EndOfData},
    {"QuoteLeftOpenAtLineEnd", "A = \"abc\nB = 1\n", {"A=abc", "B=1"}, {"token:string not terminated.@1"},
     Ending::EndOfData},
    {"QuoteLeftOpenAtEndOfFile", "A = 1\nB = \"abc", {"A=1", "B=abc"}, {"token:string not terminated.@2"},
     Ending::EndOfData},
    {"BadCharacterInKey", "A-B = 1\nC = 2\n", {"C=2"}, {"char:-@1", "char:B@1"}, Ending::EndOfData},
    {"UnknownKeyNamesKeyAndLine", "A = 1\n\nlower = 2\n", {"A=1"}, {}, Ending::Invalid,
     "Exception: invalid id: 'lower'\nline: 3"},
    {"UnknownKeyAfterContinuedLinesCountsThem", "A = x \\\n y \\\n z\nbad = 1\n", {"A=x y z"}, {},
     Ending::Invalid, "Exception: invalid id: 'bad'\nline: 4"},
    {"ControlBytesBetweenLinesAreSkipped", "\x01\x02 A = 1\n\x7f\n", {"A=1"}, {}, Ending::EndOfData},
    {"CommentWithLoneCarriageReturn", "# c\r# d\nA = 1\n", {"A=1"}, {"token:newline@1"}, Ending::EndOfData},
};

INSTANTIATE_TEST_SUITE_P(Cases, DoxyfileReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DoxyfileReaderTrace, NamesEveryKeyTwice)
{
    const ReadResult r = readDoxyfile(QStringLiteral("A = 1\nB = 2\n"));
    EXPECT_EQ(r.trace, QStringList({"token:  A", "token: A is okay.", "token:  B", "token: B is okay."}));
}

} // namespace
