// Decoding a source without losing a byte and encoding it back in the form
// it had: each case is the smallest file that shows one rule.
#include <editors/sourcefile.h>
#include <startup/errors.h>

#include <gtest/gtest.h>

namespace {

// Feeds small byte sequences to decodeSource and compares the text, the encoding and each recorded
// property of the form with a table row. The text and the form then go into encodeSource, which
// must give the input back. That last step is left out for files that cannot be kept and for mixed
// line ends, since one crlf flag cannot say which line had which end. A separate test covers what
// Latin-1 encoding refuses.
struct FormCase
{
    const char *name;
    QByteArray bytes;
    QString text;          // what the editor shows
    bool latin1;
    bool bom;
    bool crlf;
    bool mixed;
    const char *unkeepable; // start of the reason; empty when keepable
};

// GoogleTest finds this through the namespace of its argument, so it has to stay beside FormCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

class SourceForms : public testing::TestWithParam<FormCase>
{
};

} // namespace

TEST_P(SourceForms, DecodeAndEncodeBack)
{
    const FormCase &c = GetParam();
    const SourceText source = decodeSource(c.bytes);
    EXPECT_EQ(source.text, c.text);
    EXPECT_EQ(source.latin1(), c.latin1);
    EXPECT_EQ(source.form.byteOrderMark, c.bom);
    EXPECT_EQ(source.form.crlf, c.crlf);
    EXPECT_EQ(source.form.mixedLineEnds, c.mixed);
    // An empty prefix would match any reason, so a keepable row needs the exact comparison
    // instead. A row may give just the start, as cr_at_the_end does by leaving out the position.
    if (*c.unkeepable)
        EXPECT_TRUE(source.unkeepable.startsWith(QLatin1String(c.unkeepable))) << source.unkeepable.toStdString();
    else
        EXPECT_EQ(source.unkeepable, QString());
    // What may be kept comes back byte for byte.
    if (source.unkeepable.isEmpty() && !c.mixed)
        EXPECT_EQ(encodeSource(source.text, source.form), c.bytes);
}

// Row names become test names, so they must be unique and hold only letters, digits and
// underscores. One byte that is not UTF-8 turns the whole file into Latin-1: EF BB BF FF yields
// four characters and no mark. The NUL row passes its length of 4, as a plain literal would end at
// the zero byte. Two CRLF against one LF set both crlf and mixed.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceForms,
    testing::Values(
        FormCase{"plain_utf8", "a\n\xC3\xA4\n", QStringLiteral("a\n\u00E4\n"), false, false, false, false, ""},
        FormCase{"crlf", "a\r\nb\r\n", "a\nb\n", false, false, true, false, ""},
        FormCase{"bom_crlf", "\xEF\xBB\xBFx\r\n", "x\n", false, true, true, false, ""},
        // The second mark is text, which the file keeps.
        FormCase{"two_marks", "\xEF\xBB\xBF\xEF\xBB\xBFx", QStringLiteral("\uFEFFx"), false, true, false, false, ""},
        FormCase{"three_marks", "\xEF\xBB\xBF\xEF\xBB\xBF\xEF\xBB\xBFx", QStringLiteral("\uFEFF\uFEFFx"), false, true, false,
                 false, ""},
        FormCase{"bom_then_bad_utf8_is_latin1", "\xEF\xBB\xBF\xFF", QStringLiteral("\u00EF\u00BB\u00BF\u00FF"), true,
                 false, false, false, ""},
        FormCase{"latin1_eof_mark_and_no_break_space", "\xE9\xA0\x1A", QStringLiteral("\u00E9\u00A0\x1A"), true, false,
                 false, false, ""},
        FormCase{"latin1_nul_decodes_every_byte", QByteArray("a\0\xE9z", 4), QString::fromLatin1("a\0\xE9z", 4), true,
                 false, false, false, "the control byte 0x00 at byte 1"},
        FormCase{"lone_cr", "a\rb", "a\rb", false, false, false, false, "a carriage return without a line feed at byte 1"},
        FormCase{"cr_at_the_end", "a\r", "a\r", false, false, false, false, "a carriage return without"},
        FormCase{"escape_byte", "a\x1B[0m", QStringLiteral("a\x1B[0m"), false, false, false, false,
                 "the control byte 0x1b at byte 1"},
        FormCase{"paragraph_separator", "a\xE2\x80\xA9", QStringLiteral("a\u2029"), false, false, false, false,
                 "the character U+2029"},
        FormCase{"mixed_line_ends_take_the_more_frequent", "a\r\nb\r\nc\n", "a\nb\nc\n", false, false, true, true, ""},
        FormCase{"form_feed_and_tab", "\f\tx", "\f\tx", false, false, false, false, ""}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

TEST(SourceFormEncoding, Latin1RefusesWhatItCannotHoldNamingTheLine)
{
    SourceForm latin1;
    latin1.encoding = SourceForm::Encoding::Latin1;
    EXPECT_EQ(encodeSource(QStringLiteral("\u00E9\n\u00FF"), latin1), QByteArray("\xE9\n\xFF"));
    try {
        encodeSource(QStringLiteral("ok\nstill ok\n\u20AC"), latin1);
        FAIL() << "no error";
    } catch (const ValueError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("U+20AC in line 3"))) << e.message().toStdString();
    }
    // Beyond the basic plane: the whole code point is named.
    EXPECT_THROW(encodeSource(QStringLiteral("\U0001F600"), latin1), ValueError);
}
