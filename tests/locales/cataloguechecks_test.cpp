// The checks before a save against "msgfmt -c" itself: each entry is
// compiled with the check, and our verdict must be msgfmt's. The plural
// forms' numbers come from the header's expression.
#include <support/msgfmtfixture.h>

#include <locales/cataloguechecks.h>
#include <locales/cformat.h>
#include <locales/pluralforms.h>

#include <gtest/gtest.h>

namespace {

// Two tables of cases are run here as parameterized tests. A row of the first is built twice, as a
// MoEntry for checkEntry and as PO text for msgfmtChecks, and both must agree on whether it is
// acceptable; the rows state no verdict because msgfmt supplies it. The two builds must describe
// the same entry, so a change to one needs its match in the other. The second table compares what
// PluralForms::fromHeader reads from a header with counts and numbers written in the row.
struct CheckCase
{
    const char *name;
    const char *id;
    const char *idPlural; // nullptr: a singular entry
    // Needs at least one element. A singular row should have exactly one, since only the first
    // goes into the PO text while the entry receives all of them.
    std::vector<const char *> forms;
};

void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

// Two forms: n = 1 gives form 0, while 0, 2, 3 and so on give form 1. Plural rows with one or
// three forms therefore do not fit it.
const char *const kHeader = "Plural-Forms: nplurals=2; plural=(n != 1);\n";

// Writes a text as a quoted PO string on one line.
QString quoted(const QByteArray &text)
{
    QString out = QString::fromUtf8(text);
    // Backslashes go first. Done last, this step would also double the backslashes added for
    // quotes and newlines, turning an escaped newline into a backslash and the letter n.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\")).replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

class ChecksLikeMsgfmt : public ::testing::TestWithParam<CheckCase>
{
};

TEST_P(ChecksLikeMsgfmt, RefusesWhatMsgfmtRefuses)
{
    const CheckCase &c = GetParam();
    MoEntry e;
    e.original = c.id;
    // Singular and plural are joined by a NUL byte, as in an MO file. It is built by count because
    // a "\0" literal taken as a C string would be empty.
    if (c.idPlural)
        e.original += QByteArray(1, '\0') + c.idPlural;
    QVector<QByteArray> forms;
    for (const char *f : c.forms)
        forms << f;
    e.setForms(forms);
    // Asks for at least one argument, so a text whose only directive is a literal percent sign
    // does not count as a format.
    const auto isFormat = [](const char *text) {
        const CFormat format = readCFormat(text);
        return format.valid && !format.types.isEmpty();
    };
    // msgfmt compares format directives only in entries flagged c-format. One of the two ids is
    // enough: "one file" with "%d files" gets the flag.
    QString po = isFormat(c.id) || (c.idPlural && isFormat(c.idPlural)) ? QStringLiteral("#, c-format\n") : QString();
    po += QStringLiteral("msgid %1\n").arg(quoted(c.id));
    if (c.idPlural) {
        po += QStringLiteral("msgid_plural %1\n").arg(quoted(c.idPlural));
        // Writes as many forms as the row has, right or wrong in number, so that msgfmt judges the
        // count too.
        for (int i = 0; i < forms.size(); ++i)
            po += QStringLiteral("msgstr[%1] %2\n").arg(i).arg(quoted(forms.at(i)));
    } else {
        po += QStringLiteral("msgstr %1\n").arg(quoted(forms.at(0)));
    }
    const bool accepted = msgfmtChecks(poWith(po));
    const QStringList problems = checkEntry(e, PluralForms::fromHeader(kHeader));
    // Only the verdicts are compared; the problem texts are printed to explain a mismatch.
    EXPECT_EQ(problems.isEmpty(), accepted) << problems.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ChecksLikeMsgfmt,
    ::testing::Values(
        CheckCase{"Plain", "Open", nullptr, {"Öffnen"}},
        CheckCase{"TrailingNewlineRemoved", "lines\n", nullptr, {"Zeilen"}},
        CheckCase{"TrailingNewlineAdded", "lines", nullptr, {"Zeilen\n"}},
        CheckCase{"LeadingNewlineRemoved", "\nlines", nullptr, {"Zeilen"}},
        CheckCase{"NewlinesKept", "\nlines\n", nullptr, {"\nZeilen\n"}},
        CheckCase{"ArgumentMissing", "%s files", nullptr, {"Dateien"}},
        CheckCase{"ArgumentAdded", "%s files", nullptr, {"%s %s Dateien"}},
        CheckCase{"TypeChanged", "%s of %d", nullptr, {"%d von %s"}},
        CheckCase{"NumberedSwap", "%1$s of %2$d", nullptr, {"%2$d von %1$s"}},
        CheckCase{"NumberedWrongTypes", "%1$s of %2$d", nullptr, {"%2$s von %1$d"}},
        CheckCase{"SignedBecomesUnsigned", "%d", nullptr, {"%u"}},
        CheckCase{"HexIsUnsigned", "%x", nullptr, {"%u"}},
        CheckCase{"IAndD", "%i", nullptr, {"%d"}},
        CheckCase{"SizeChanged", "%zu", nullptr, {"%u"}},
        CheckCase{"LongChanged", "%d", nullptr, {"%ld"}},
        CheckCase{"PrecisionStar", "%.*s", nullptr, {"%s"}},
        CheckCase{"WidthAndPrecisionKept", "%5.2f", nullptr, {"%f"}},
        CheckCase{"PercentSign", "%d%%", nullptr, {"%d %%"}},
        CheckCase{"CharForString", "%c", nullptr, {"%s"}},
        CheckCase{"InttypesMacros", "%<PRIu64>", nullptr, {"%<PRId64>"}},
        CheckCase{"InttypesKept", "%<PRIu64> bytes", nullptr, {"%<PRIu64> Bytes"}},
        CheckCase{"Untranslated", "%s", nullptr, {""}},
        CheckCase{"PluralOneFormWithoutNumber", "one file", "%d files", {"eine Datei", "%d Dateien"}},
        CheckCase{"PluralOtherFormWithoutNumber", "%d file", "%d files", {"%d Datei", "Dateien"}},
        CheckCase{"PluralFormType", "%d file", "%d files", {"%s Datei", "%d Dateien"}},
        CheckCase{"PluralTooManyForms", "%d file", "%d files", {"%d Datei", "%d Dateien", "%d x"}},
        CheckCase{"PluralTooFewForms", "%d file", "%d files", {"%d Datei"}},
        CheckCase{"PluralNewline", "%d file\n", "%d files\n", {"%d Datei\n", "%d Dateien"}}),
    [](const auto &info) { return std::string(info.param.name); });

struct PluralCase
{
    const char *name;
    const char *header;
    int count;
    // Each list is the beginning of a form's numbers, not all of them.
    std::vector<std::vector<quint64>> firstNumbers; // of each form
};

void PrintTo(const PluralCase &c, std::ostream *os)
{
    *os << c.name;
}

class PluralFormsOfHeader : public ::testing::TestWithParam<PluralCase>
{
};

TEST_P(PluralFormsOfHeader, NumbersOfEachForm)
{
    const PluralForms forms = PluralForms::fromHeader(GetParam().header);
    EXPECT_EQ(forms.count(), GetParam().count);
    // Goes by the lists in the row, so a header without plural forms asks for none.
    for (int f = 0; f < int(GetParam().firstNumbers.size()); ++f) {
        const std::vector<quint64> &expected = GetParam().firstNumbers.at(size_t(f));
        const QVector<quint64> numbers = forms.numbersOf(f, 30);
        // Cuts the result to the expected length. The minimum keeps the end inside the result when
        // it is shorter, and the comparison then fails.
        EXPECT_EQ(std::vector<quint64>(numbers.begin(), numbers.begin() + std::min<int>(numbers.size(), int(expected.size()))), expected) << f;
    }
}

// In the Russian row 21 ends in 1 and is not 11 modulo 100, so it takes form 0; 22 takes form 1,
// and 0, 5 and 6 fall through to form 2. The broken expression still yields the count 2 from
// nplurals.
INSTANTIATE_TEST_SUITE_P(
    Headers, PluralFormsOfHeader,
    ::testing::Values(
        PluralCase{"Germanic", "Content-Type: text/plain\nPlural-Forms: nplurals=2; plural=(n != 1);\n", 2, {{1}, {0, 2, 3}}},
        PluralCase{"French", "Plural-Forms: nplurals=2; plural=n>1;\n", 2, {{0, 1}, {2, 3}}},
        PluralCase{"Russian", "Plural-Forms: nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);\n",
                   3, {{1, 21}, {2, 3, 4, 22}, {0, 5, 6}}},
        PluralCase{"Single", "Plural-Forms: nplurals=1; plural=0;\n", 1, {{0, 1, 2}}},
        PluralCase{"DivisionByZeroSaysNothing", "Plural-Forms: nplurals=2; plural=n/0;\n", 2, {{}, {}}},
        PluralCase{"Broken", "Plural-Forms: nplurals=2; plural=(n != ;\n", 2, {{}, {}}},
        PluralCase{"None", "Content-Type: text/plain\n", 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
