#include <startup/errors.h>
#include <startup/inidocument.h>
#include <startup/startupsequence.h>

#include <gtest/gtest.h>

namespace {

struct ParseErrorCase
{
    const char *name;
    const char *text;
    const char *fragment; // part of the error message
};

void PrintTo(const ParseErrorCase &c, std::ostream *os)
{
    *os << c.name;
}

class IniParseErrors : public ::testing::TestWithParam<ParseErrorCase> {};

TEST_P(IniParseErrors, AreReportedAsConfigErrors)
{
    const auto &c = GetParam();
    try {
        IniDocument::parse(QString::fromUtf8(c.text));
        FAIL() << "parsed without error";
    } catch (const ConfigParseError &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(c.fragment))) << e.message().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IniParseErrors,
    ::testing::Values(
        ParseErrorCase{"KeyBeforeAnySection", "language = en_us\n[common]\n", "no section header"},
        ParseErrorCase{"DuplicateSection", "[a]\nx = 1\n[a]\ny = 2\n", "duplicate section 'a'"},
        ParseErrorCase{"DuplicateKeyAnyCase", "[a]\nKey = 1\nkey = 2\n", "duplicate key 'key'"},
        ParseErrorCase{"LineWithoutSeparator", "[a]\njust words\n", "malformed line"},
        ParseErrorCase{"EmptyKey", "[a]\n = value\n", "malformed line"},
        ParseErrorCase{"UnclosedHeader", "[common\nx = 1\n", "malformed section header"},
        ParseErrorCase{"EmptyHeader", "[]\n", "malformed section header"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(IniDocument, KeysAreLowerCaseAndMatchedWithoutCaseSectionsWithCase)
{
    const IniDocument doc = IniDocument::parse(QStringLiteral("[Common]\nLanguage = de_de\n"));
    EXPECT_EQ(doc.keys(QStringLiteral("Common")), QStringList{QStringLiteral("language")});
    EXPECT_EQ(doc.value(QStringLiteral("Common"), QStringLiteral("LANGUAGE")), QStringLiteral("de_de"));
    EXPECT_FALSE(doc.hasSection(QStringLiteral("common")));
    EXPECT_THROW(doc.value(QStringLiteral("common"), QStringLiteral("language")), SettingsKeyError);
    EXPECT_THROW(doc.value(QStringLiteral("Common"), QStringLiteral("missing")), SettingsKeyError);
    EXPECT_EQ(doc.value(QStringLiteral("Common"), QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
}

TEST(IniDocument, ValuesCommentsContinuationsAndEmptyValues)
{
    const IniDocument doc = IniDocument::parse(QStringLiteral(
        "; leading comment\n"
        "[s]\n"
        "# a comment line\n"
        "empty = \n"
        "colon: with colon\n"
        "multi = first\n"
        "  second\n"
        "\tthird\n"
        "inline = a ; not a comment\n"
        "eq = a = b = c\n"));
    EXPECT_EQ(doc.value("s", "empty"), QString());
    EXPECT_EQ(doc.value("s", "colon"), QStringLiteral("with colon"));
    EXPECT_EQ(doc.value("s", "multi"), QStringLiteral("first\nsecond\nthird"));
    EXPECT_EQ(doc.value("s", "inline"), QStringLiteral("a ; not a comment"));
    EXPECT_EQ(doc.value("s", "eq"), QStringLiteral("a = b = c"));
    EXPECT_EQ(doc.keys("s").size(), 5);
}

TEST(IniDocument, DefaultSettingsFileReadsAsTwoSections)
{
    const IniDocument doc = IniDocument::parse(defaultSettingsText());
    EXPECT_EQ(doc.sections(), (QStringList{QStringLiteral("common"), QStringLiteral("dBaseProject")}));
    EXPECT_EQ(doc.value("common", "language"), QStringLiteral("en_us"));
    EXPECT_EQ(doc.value("dBaseProject", "Form"), QStringLiteral("Report = Program = Tables = Images = SQL = Other ="));
}

TEST(IniDocument, WritingKeepsOrderAndOnlyItsOwnSections)
{
    IniDocument doc = IniDocument::parse(QStringLiteral("[b]\nz = 1\na = 2\n[a]\nk = v\n"));
    doc.setValue(QStringLiteral("b"), QStringLiteral("Z"), QStringLiteral("changed"));
    doc.setValue(QStringLiteral("c"), QStringLiteral("New"), QStringLiteral("line1\nline2"));
    EXPECT_TRUE(doc.removeOption(QStringLiteral("a"), QStringLiteral("K")));
    EXPECT_EQ(doc.toString(), QStringLiteral("[b]\nz = changed\na = 2\n\n[a]\n\n[c]\nnew = line1\n\tline2\n\n"));
    // What is written reads back to the same document.
    EXPECT_EQ(IniDocument::parse(doc.toString()).toString(), doc.toString());

    IniDocument other;
    other.setValue(QStringLiteral("project"), QStringLiteral("name"), QStringLiteral("x"));
    EXPECT_EQ(other.toString(), QStringLiteral("[project]\nname = x\n\n"));
}

TEST(IniDocument, CarriageReturnLineEndsAreAccepted)
{
    const IniDocument doc = IniDocument::parse(QStringLiteral("[s]\r\nk = v\r\n"));
    EXPECT_EQ(doc.value("s", "k"), QStringLiteral("v"));
}

} // namespace
