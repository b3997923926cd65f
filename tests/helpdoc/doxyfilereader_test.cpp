// The Doxyfile reader over a table of small files: values as Doxygen writes
// them, every report with its row, and how the reading ends.
#include <helpdoc/doxyfilereader.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// How one reading finished. NoData and Returned both mean that parse() came back normally and are
// told apart by the trace; EndOfData stands for ENoParserError and Invalid for
// EInvalidParserError.
enum class Ending { NoData, Returned, EndOfData, Invalid };

struct ReadResult
{
    QStringList applied;  // "KEY=value"
    QStringList reports;  // "token:text@row" or "char:c@row"
    Ending ending = Ending::EndOfData;
    // Filled only when the ending is Invalid, and empty otherwise.
    QString error;
    QStringList trace;
};

// Accepts upper-case option-like names, as the catalogue's list does.
bool acceptUpper(const QString &key)
{
    // Digits and underscores are unchanged by toUpper(), so PROJECT_NAME passes while 'lower' is
    // refused. The empty check has to come first because at(0) needs a character to look at.
    return !key.isEmpty() && key == key.toUpper() && key.at(0).isLetter();
}

// Parses text with hooks that write into the result, then turns the way parse() ended into an
// Ending. The hooks hold a reference to the local r, which works because the reader is used only
// inside this function. No source path is set, so this suits texts without relative includes.
ReadResult readDoxyfile(const QString &text)
{
    ReadResult r;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    // Each call adds an entry instead of replacing the key's earlier one, so the tests see the
    // order and the number of calls: "A = x" followed by "A += y z" leaves both A=x and A=x y z.
    hooks.apply = [&](const QString &k, const QString &v) { r.applied << k + QLatin1Char('=') + v; };
    hooks.unexpectedToken = [&](const QString &t) {
        // The row comes from the global genv, which moves on as the reader does, so it has to be
        // read here, at the moment of the report, and not after parse().
        r.reports << QStringLiteral("token:%1@%2").arg(t).arg(genv.line_row);
    };
    hooks.unexpectedChar = [&](const QString &c) {
        r.reports << QStringLiteral("char:%1@%2").arg(c).arg(genv.line_row);
    };
    hooks.trace = [&](const QString &line) { r.trace << line; };
    DoxyfileReader reader(text, hooks);
    try {
        reader.parse();
        // A normal return has two causes, and only the trace separates them. contains() on a
        // string list compares whole entries, so the trace line must be exactly this text.
        r.ending = r.trace.contains(QStringLiteral("no data available.")) ? Ending::NoData : Ending::Returned;
    } catch (const ENoParserError &) {
        // This is the usual end of a file that has been read through, not a failure; most rows of
        // the table expect it.
        r.ending = Ending::EndOfData;
    } catch (const EInvalidParserError &e) {
        r.ending = Ending::Invalid;
        r.error = e.message();
    }
    return r;
}

// One row of the table. The error text stands last and has a default, so rows that end without a
// message can leave it out.
struct ReaderCase
{
    const char *name;
    const char *text;
    QStringList applied;
    QStringList reports;
    Ending ending;
    const char *error = "";
};

// GoogleTest finds this function through the type's namespace and prints the case's name in its
// messages instead of the raw bytes of the struct.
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
    // Compared as integers so that a mismatch prints as plain numbers, from 0 for NoData to 3 for
    // Invalid.
    EXPECT_EQ(static_cast<int>(r.ending), static_cast<int>(c.ending));
    EXPECT_EQ(r.error, QString::fromUtf8(c.error));
}

const ReaderCase kReaderCases[] = {
    {"EmptyFileHasNoData", "", {}, {}, Ending::NoData},
    {"CommentsAndBlankLinesReachTheEnd", "# a comment\n\n   \n# another = x\n", {}, {}, Ending::EndOfData},
    {"PlainAssignment", "PROJECT_NAME = kestrom\n", {"PROJECT_NAME=kestrom"}, {}, Ending::EndOfData},
    {"LastLineWithoutBreakKeepsItsValue", "A = 1\nB = last", {"A=1", "B=last"}, {}, Ending::EndOfData},
    {"EqualsWithNothingAfterIsEmpty", "A =\nB=   \n", {"A=", "B="}, {}, Ending::EndOfData},
    {"PlusEqualsAppends", "A = x\nA += y z\nB += w\n", {"A=x", "A=x y z", "B=w"}, {}, Ending::EndOfData},
    // A value "+=" appended to is given once, when the reading ends, unless
    // "=" sets it again before.
    {"AppendedValuesAreGivenOnceAtTheEnd", "A += 1\nB = x\nA += 2\nC += y\nA = z\nA += 3\nA += 4\n",
     {"B=x", "A=z", "C=y", "A=z 3 4"}, {}, Ending::EndOfData},
    {"AppendedValuesAreGivenBeforeAnUnknownKey", "A += 1\nA += 2\nlower = 2\n", {"A=1 2"}, {}, Ending::Invalid,
     "Exception: invalid id: 'lower'\nline: 3"},
    {"TrailingCommentIsNoPartOfTheValue", "A = x y # note\nB = \"q # r\"  # c\nC = x#y\nD = 1 # on \\\n E = 2\nF = 3\n",
     {"A=x y", "B=q # r", "C=x", "D=1", "F=3"}, {}, Ending::EndOfData},
    {"EscapedQuoteIsAQuote", "A = \"say \\\"hi\\\"\" x\n", {"A=say \"hi\" x"}, {}, Ending::EndOfData},
    {"ByteOrderMarkIsSkipped", "\xef\xbb\xbf" "A = 1\n", {"A=1"}, {}, Ending::EndOfData},
    {"KeyAloneReportsNextLinesFirstCharacter", "A\nB = 1\nC = 2\n", {"C=2"}, {"char:B@2"}, Ending::EndOfData},
    {"UnquotedValueKeepsInnerBlanksTrimsOuter", "A =   x  y\t z   \n", {"A=x  y\t z"}, {}, Ending::EndOfData},
    {"QuotedValueKeepsItsBlanks", "A = \"  x  y \"\n", {"A=  x  y "}, {}, Ending::EndOfData},
    {"QuotedPartsJoinWithTheBlanksBetweenThem", "A = \"a b\"  \"c\" d\nB = \"x\"\"y\"z\n",
     {"A=a b  c d", "B=xyz"}, {}, Ending::EndOfData},
    {"PatternsDotsSlashesDollarsAndHyphensStay",
     "FILE_PATTERNS = *.c *.h\nHTML_FILE_EXTENSION = .html\nOUTPUT_DIRECTORY = /tmp/doc-out\n"
     "DOXYFILE_ENCODING = UTF-8\nINPUT = $SRC/lib -x\n",
     {"FILE_PATTERNS=*.c *.h", "HTML_FILE_EXTENSION=.html", "OUTPUT_DIRECTORY=/tmp/doc-out",
      "DOXYFILE_ENCODING=UTF-8", "INPUT=$SRC/lib -x"},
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

// The name field becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DoxyfileReaderTest, ::testing::ValuesIn(kReaderCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Values as `doxygen -x` shows them, for list options by their items.
struct DoxygenCase
{
    const char *name;
    const char *text;  // "%1" is the folder holding the case's files
    // Only the options listed here and in values are compared; others that the reader or Doxygen
    // gives are ignored.
    QMap<QString, QStringList> items;  // list options
    QMap<QString, QString> values;     // string options
};

void PrintTo(const DoxygenCase &c, std::ostream *os)
{
    *os << c.name;
}

class DoxygenValueTest : public ::testing::TestWithParam<DoxygenCase>
{
};

// The options `doxygen -x` prints, each with its items (quotes removed).
QMap<QString, QStringList> doxygenItems(const QString &doxyfile)
{
    // Rebuilds the lists from the printed text: a line that starts in the first column opens an
    // option, and an indented line adds one more item to the option opened last. The key therefore
    // has to outlive a single turn of the loop.
    QMap<QString, QStringList> out;
    QProcess p;
    // Run where the Doxyfile lies, as its projects run it.
    p.setWorkingDirectory(QFileInfo(doxyfile).path());
    p.start(QStringLiteral("doxygen"), {QStringLiteral("-x"), doxyfile});
    // Waits at most 30 seconds for Doxygen to finish, and only then is the output read in one
    // piece.
    p.waitForFinished(30000);
    QString key;
    for (QString line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        if (line.startsWith('#') || line.trimmed().isEmpty())
            continue;
        if (!line.startsWith(' ')) {
            key = line.section(' ', 0, 0);
            // Takes everything after the first equals sign, later ones included, so "PREDEFINED =
            // A=1" yields A=1 and not just A.
            line = line.section('=', 1);
        }
        // Order matters here: the continuation mark must go before the quotes are looked for. The
        // text "dir one" in quotes with a blank and a backslash behind it loses these two
        // characters first, then its quotes, and ends as dir one. Escaped quotes are undone last,
        // inside the stripped text.
        QString item = line.trimmed();
        if (item.endsWith(QStringLiteral(" \\")))
            item.chop(2);
        item = item.trimmed();
        if (item.startsWith('"') && item.endsWith('"'))
            item = item.mid(1, item.size() - 2).replace(QStringLiteral("\\\""), QStringLiteral("\""));
        // An option printed with no value still gets one entry, an empty string, so its list is
        // not empty.
        out[key] << item;
    }
    return out;
}

// Checks the expected values twice, first against the reader and then, where Doxygen is installed,
// against its own output for the same file. That second half keeps the table true to what Doxygen
// does.
TEST_P(DoxygenValueTest, ReadsWhatDoxygenReads)
{
    const DoxygenCase &c = GetParam();
    QTemporaryDir dir;
    // The same helper files are laid out for every case: base.cfg can be found only through
    // @INCLUDE_PATH, while local.cfg lies beside the Doxyfile.
    writeFile(dir.path() + "/inc/base.cfg", "PROJECT_BRIEF = from base\nEXCLUDE = a \"b c\"\n");
    writeFile(dir.path() + "/self.cfg", "@INCLUDE = " + dir.path().toUtf8() + "/self.cfg\nTAB_SIZE = 3\n");
    writeFile(dir.path() + "/local.cfg", "PROJECT_BRIEF = \"from beside\"\nEXCLUDE = x\n");
    // Set in this process so that the reader sees it; the Doxygen process started later inherits
    // it, and both expand the same value. KESTROM_DOXY_UNSET has to stay undefined, as its case
    // expects it to vanish.
    qputenv("KESTROM_DOXY_TEST", "/home/u");
    // Puts the temporary folder in place of "%1"; a text without that mark is left as it is.
    const QByteArray text = QString::fromUtf8(c.text).arg(dir.path()).toUtf8();
    writeFile(dir.path() + "/Doxyfile", text);

    QMap<QString, QStringList> items;
    QMap<QString, QString> values;
    QStringList reports;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    // Options are kept in maps, so a later call for the same key replaces the earlier one and only
    // the final value is compared.
    hooks.apply = [&](const QString &k, const QString &v) { values[k] = v; };
    hooks.applyItems = [&](const QString &k, const QStringList &i) { items[k] = i; };
    hooks.unexpectedToken = [&](const QString &t) { reports << t; };
    hooks.unexpectedChar = [&](const QString &t) { reports << t; };
    hooks.trace = [](const QString &) {};
    DoxyfileReader reader(decodeDoxyfile(text), hooks);
    // Must be set before parse(): a relative name such as local.cfg is looked up beside this path,
    // not in the directory the test runs in.
    reader.setSourcePath(dir.path() + "/Doxyfile");
    EXPECT_THROW(reader.parse(), ENoParserError);
    for (auto it = c.items.cbegin(); it != c.items.cend(); ++it)
        EXPECT_EQ(items.value(it.key()), it.value()) << it.key().toStdString();
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
        EXPECT_EQ(values.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(reports.isEmpty()) << reports.join(" | ").toStdString();

    // Without Doxygen on the search path the case ends here, having checked the reader alone.
    if (QStandardPaths::findExecutable(QStringLiteral("doxygen")).isEmpty())
        return;
    const QMap<QString, QStringList> doxygen = doxygenItems(dir.path() + "/Doxyfile");
    for (auto it = c.items.cbegin(); it != c.items.cend(); ++it)
        EXPECT_EQ(doxygen.value(it.key()), it.value()) << "doxygen -x, " << it.key().toStdString();
    // doxygenItems() returns lists even for string options, so the items are joined to compare
    // them with a single value.
    for (auto it = c.values.cbegin(); it != c.values.cend(); ++it)
        EXPECT_EQ(doxygen.value(it.key()).join(' '), it.value()) << "doxygen -x, " << it.key().toStdString();
}

// An unquoted comma separates items, so *.c,*.h becomes two, while "x, y" in quotes stays one. In
// the ALIASES row the backslash and line break inside quotes turn into one blank, which with the
// blank before it and the one opening the next line makes the three blanks expected. In a string
// option the quotes go but the blanks between the parts stay: "x y"   z is read as x y   z.
const DoxygenCase kDoxygenCases[] = {
    {"ListItemsKeepTheirBoundaries",
     "INPUT = \"dir one\" two \\\n  three\nFILE_PATTERNS = *.c,*.h  \"x, y\"\nPREDEFINED = A=1 \"B=2 3\"\n",
     {{"INPUT", {"dir one", "two", "three"}}, {"FILE_PATTERNS", {"*.c", "*.h", "x, y"}},
      {"PREDEFINED", {"A=1", "B=2 3"}}},
     {}},
    {"PlusEqualsAppendsItems", "FILE_PATTERNS = *.c\nFILE_PATTERNS += *.h \"a b.x\"\n",
     {{"FILE_PATTERNS", {"*.c", "*.h", "a b.x"}}}, {}},
    {"CommentsEndValues", "EXCLUDE = x#y\nEXAMPLE_PATH = p #q \\\n  swallowed too\nSTRIP_FROM_PATH = \"q # r\"  # c\nTAB_SIZE = 8 # tab\n",
     {{"EXCLUDE", {"x"}}, {"EXAMPLE_PATH", {"p"}}, {"STRIP_FROM_PATH", {"q # r"}}}, {{"TAB_SIZE", "8"}}},
    {"QuotesInsideQuotes", "EXCLUDE = \"c\\\"d\" e\nPROJECT_NUMBER = \"x y\"   z\n", {{"EXCLUDE", {"c\"d", "e"}}},
     {{"PROJECT_NUMBER", "x y   z"}}},
    {"IncludeFoundInIncludePath", "\xef\xbb\xbfPROJECT_NAME = Mine\n@INCLUDE_PATH = %1/inc\n@INCLUDE = base.cfg\nTAB_SIZE = 5\n",
     {{"EXCLUDE", {"a", "b c"}}}, {{"PROJECT_NAME", "Mine"}, {"PROJECT_BRIEF", "from base"}, {"TAB_SIZE", "5"}}},
    // The reader runs elsewhere: the name is found beside the including file.
    {"IncludeBesideTheIncludingFile", "@INCLUDE = local.cfg\nTAB_SIZE = 6\n", {{"EXCLUDE", {"x"}}},
     {{"PROJECT_BRIEF", "from beside"}, {"TAB_SIZE", "6"}}},
    {"QuotedValueContinuedByBackslash",
     "ALIASES = \"brief2{1}=@see \\1\\n \\\n @brief \\1\" \"x=y\"\nTAB_SIZE = 2\n",
     {{"ALIASES", {"brief2{1}=@see \\1\\n   @brief \\1", "x=y"}}}, {{"TAB_SIZE", "2"}}},
    {"EnvironmentVariablesAreExpanded",
     "PROJECT_NAME = $(KESTROM_DOXY_TEST)/p\nINPUT = \"a b\" $(KESTROM_DOXY_TEST) $(KESTROM_DOXY_UNSET)x\n",
     {{"INPUT", {"a b", "/home/u", "x"}}}, {{"PROJECT_NAME", "/home/u/p"}}},
    {"QuotedListItemsAsDoxygenWritesThem",
     "ABBREVIATE_BRIEF = \"The $name class\" \\\n                   \"The $name widget\" \\\n"
     "                   is \\\n                   a\n",
     {{"ABBREVIATE_BRIEF", {"The $name class", "The $name widget", "is", "a"}}}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, DoxygenValueTest, ::testing::ValuesIn(kDoxygenCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(DoxyfileInclude, FileIncludedFromItselfIsReportedNotLooped)
{
    QTemporaryDir dir;
    const QString self = dir.path() + "/self.cfg";
    writeFile(self, "@INCLUDE = " + self.toUtf8() + "\nTAB_SIZE = 3\n");
    QStringList reports, applied;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    hooks.apply = [&](const QString &k, const QString &v) { applied << k + '=' + v; };
    hooks.unexpectedToken = [&](const QString &t) { reports << t; };
    hooks.unexpectedChar = [&](const QString &t) { reports << t; };
    hooks.trace = [](const QString &) {};
    DoxyfileReader reader(QString::fromUtf8(readFile(self)), hooks);
    // The constructor receives only the text, so this is how the reader learns which file that
    // text came from.
    reader.setSourcePath(self);
    EXPECT_THROW(reader.parse(), ENoParserError);
    // One report is expected and no exception for it: the reader drops the include and carries on,
    // which is why TAB_SIZE is still applied below.
    EXPECT_EQ(reports, QStringList{"@INCLUDE = " + self + ": included from itself"});
    EXPECT_EQ(applied, QStringList{"TAB_SIZE=3"});
}

// Files f0.cfg, f1.cfg, ... of one folder, read from f0.cfg.
struct IncludeChain
{
    QStringList applied;
    QStringList reports;
    QString error;
};

// Writes the files under numbered names, reads the first and collects what the hooks receive. The
// list must not be empty, since first() needs an element.
IncludeChain readFiles(const QVector<QByteArray> &files)
{
    QTemporaryDir dir;
    for (int i = 0; i < files.size(); ++i)
        writeFile(dir.path() + QStringLiteral("/f%1.cfg").arg(i), files.at(i));
    IncludeChain r;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    hooks.apply = [&](const QString &k, const QString &v) { r.applied << k + '=' + v; };
    hooks.unexpectedToken = hooks.unexpectedChar = [&](const QString &t) { r.reports << t; };
    hooks.trace = [](const QString &) {};
    DoxyfileReader reader(QString::fromUtf8(files.first()), hooks);
    // The include lines name their files without a folder, so they are found only relative to this
    // path.
    reader.setSourcePath(dir.path() + "/f0.cfg");
    // A normal end leaves the error empty; any other RuntimeError is kept as text for the caller
    // to check.
    try {
        reader.parse();
    } catch (const ENoParserError &) {
    } catch (const RuntimeError &e) {
        r.error = e.message();
        // The temporary folder has a new name in every run, so it is replaced to let tests compare
        // messages with fixed strings.
        r.error.replace(dir.path(), QStringLiteral("DIR"));
    }
    return r;
}

// Each file of a chain includes the next; Doxygen refuses the eleventh level.
IncludeChain readChain(int length)
{
    QVector<QByteArray> files;
    for (int i = 0; i < length; ++i) {
        // The include comes before the file's own setting, so the deepest file is applied first.
        // For a length of 3, f0 includes f1 and f1 includes f2, which includes nothing, and the
        // values arrive as 2, 1, 0.
        const QByteArray next = i + 1 < length ? "@INCLUDE = f" + QByteArray::number(i + 1) + ".cfg\n" : QByteArray();
        files << next + "TAB_SIZE = " + QByteArray::number(i) + "\n";
    }
    return readFiles(files);
}

TEST(DoxyfileInclude, ChainStopsAtDoxygensDepthWithAClearMessage)
{
    // Eleven files are the starting file plus ten levels of includes, the deepest chain still
    // allowed.
    const IncludeChain ten = readChain(11);
    EXPECT_TRUE(ten.error.isEmpty()) << ten.error.toStdString();
    ASSERT_EQ(ten.applied.size(), 11);
    EXPECT_EQ(ten.applied.first(), QStringLiteral("TAB_SIZE=10"));
    EXPECT_EQ(ten.applied.last(), QStringLiteral("TAB_SIZE=0"));

    // Twelve files are the shortest chain that fails. With 2000 the message must be the same,
    // which shows that the reader stops at the limit however much would follow.
    for (int length : {12, 2000}) {
        const IncludeChain deep = readChain(length);
        EXPECT_EQ(deep.error, QStringLiteral("maximum include depth (10) reached, f11.cfg is not included "
                                             "(DIR/f10.cfg, line 1)."))
            << length;
        EXPECT_TRUE(deep.applied.isEmpty());
    }
}

TEST(DoxyfileInclude, NamesOnOneLineAreReadOneAfterTheOther)
{
    // Later files override earlier ones; a name given twice is read twice,
    // and eleven names side by side are one level deep, not eleven.
    QByteArray names;
    for (int i = 1; i <= 11; ++i)
        names += " f" + QByteArray::number(i) + ".cfg";
    QVector<QByteArray> files{"@INCLUDE = f1.cfg f2.cfg f1.cfg\nTAB_SIZE = 9\n@INCLUDE =" + names + "\n"};
    for (int i = 1; i <= 11; ++i)
        files << "PROJECT_BRIEF = " + QByteArray::number(i) + "\n";
    const IncludeChain r = readFiles(files);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(r.reports.isEmpty()) << r.reports.join(" | ").toStdString();
    // f1 appears twice because it is named twice, and TAB_SIZE comes after all three reads because
    // its line follows the include. The eleven names of the last line complete the list.
    QStringList expected{"PROJECT_BRIEF=1", "PROJECT_BRIEF=2", "PROJECT_BRIEF=1", "TAB_SIZE=9"};
    for (int i = 1; i <= 11; ++i)
        expected << QStringLiteral("PROJECT_BRIEF=%1").arg(i);
    EXPECT_EQ(r.applied, expected);
}

TEST(DoxyfileInclude, FilesIncludingTheNextManyTimesStopAtALimit)
{
    // Five levels, each including the next 50 times: 50^4 reads of the last
    // file unless the reading stops, at the count of files or at their size.
    const struct
    {
        // Length of the filler line in the last file, which decides the limit that is met first.
        // With 10 bytes the count of 1000 files is reached; with 20000 bytes some 200 reads
        // already exceed 4 MB.
        int lastSize;
        const char *error;
    } cases[] = {{10, "more than 1000 files included, f"}, {20000, "the included files add up to more than 4 MB, f"}};
    for (const auto &c : cases) {
        QVector<QByteArray> files;
        for (int i = 0; i < 4; ++i) {
            QByteArray text;
            for (int k = 0; k < 50; ++k)
                text += "@INCLUDE = f" + QByteArray::number(i + 1) + ".cfg\n";
            files << text;
        }
        // The filler consists of # characters, so it is a comment that adds size without adding
        // options.
        files << "PROJECT_NAME = last\n" + QByteArray(c.lastSize, '#') + "\n";
        const IncludeChain r = readFiles(files);
        // Only the start is compared, as the rest of the message depends on the file at which the
        // reading stopped.
        EXPECT_TRUE(r.error.startsWith(QLatin1String(c.error))) << r.error.toStdString();
        EXPECT_LE(r.applied.size(), 1000);
    }
}

TEST(DoxyfileInclude, MissingIncludeIsAnOsError)
{
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = acceptUpper;
    hooks.apply = [](const QString &, const QString &) {};
    hooks.unexpectedToken = hooks.unexpectedChar = hooks.trace = [](const QString &) {};
    DoxyfileReader reader(QStringLiteral("@INCLUDE = /nonexistent/base.cfg\n"), hooks);
    // A file that cannot be found ends the reading with an exception instead of a report through
    // the hooks.
    EXPECT_THROW(reader.parse(), OSError);
}

TEST(DoxyfileReaderAppend, ManyAppendsGiveTheValueOnce)
{
    // Handed on after every line, the growing value was copied whole each
    // time: a 1 MB file of such lines took minutes.
    QString text = QStringLiteral("INPUT = first\n");
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("INPUT += f%1.c\n").arg(i);
    const ReadResult r = readDoxyfile(text);
    // One entry comes from the "=" line, which is applied at once, and one from all 20000 appends
    // together at the end of the reading.
    ASSERT_EQ(r.applied.size(), 2);
    EXPECT_TRUE(r.applied.last().startsWith(QStringLiteral("INPUT=first f0.c f1.c ")));
    EXPECT_TRUE(r.applied.last().endsWith(QStringLiteral(" f19999.c")));
}

TEST(DoxyfileReaderTrace, NamesEveryKeyTwice)
{
    const ReadResult r = readDoxyfile(QStringLiteral("A = 1\nB = 2\n"));
    // Each key is traced when it is read and again once it is accepted. Values and the end of the
    // data leave no line, so the list is complete with these four.
    EXPECT_EQ(r.trace, QStringList({"token:  A", "token: A is okay.", "token:  B", "token: B is okay."}));
}

} // namespace
