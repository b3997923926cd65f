// What a message quotes of a file: short, printable, and marked when cut.
#include <startup/excerpt.h>
#include <support/qtprinters.h>

#include <gtest/gtest.h>

namespace {

// An input (text or bytes), the limit and the excerpt expected of it.
template <typename Input>
struct ExcerptCase
{
    // Becomes part of the generated test's name, so it must be unique in its suite and made of
    // letters and digits.
    const char *name;
    Input input;
    // Counts the UTF-16 units of the result after escaping; the "..." that marks a cut comes on
    // top.
    int limit;
    QString expected;
};

// GoogleTest finds this by argument type and prints the case name instead of dumping the input.
template <typename Input>
void PrintTo(const ExcerptCase<Input> &c, std::ostream *os)
{
    *os << c.name;
}

using TextCase = ExcerptCase<QString>;
using BytesCase = ExcerptCase<QByteArray>;

template <typename Input>
class ExcerptOf : public ::testing::TestWithParam<ExcerptCase<Input>>
{
protected:
    void check() const
    {
        // The base class depends on the template parameter, so GetParam() is only found through
        // `this`. The input's type then selects the text or the byte overload of excerpt().
        const ExcerptCase<Input> &c = this->GetParam();
        EXPECT_EQ(excerpt(c.input, c.limit), c.expected);
    }
};
using ExcerptOfText = ExcerptOf<QString>;
using ExcerptOfBytes = ExcerptOf<QByteArray>;

TEST_P(ExcerptOfText, IsShortAndPrintable)
{
    check();
}

// A high surrogate without its low half is not allowed in a string literal, so it is built from
// single characters.
const QChar lone[] = {QChar(0xd800), QChar('x')};

// Characters and escapes are taken whole or not at all. With limit 3, one emoji takes two units
// and a second would make four, so only one is kept. With limit 5, two escaped line ends take four
// and a third would make six.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExcerptOfText,
    ::testing::Values(
        TextCase{"ShortTextUnchanged", QStringLiteral("key = value"), 120, QStringLiteral("key = value")},
        TextCase{"EmptyText", QString(), 120, QString()},
        TextCase{"ExactlyTheLimitIsNotCut", QStringLiteral("abc"), 3, QStringLiteral("abc")},
        TextCase{"OneMoreIsCut", QStringLiteral("abcd"), 3, QStringLiteral("abc...")},
        TextCase{"ZeroLimitMarksTheCut", QStringLiteral("a"), 0, QStringLiteral("...")},
        TextCase{"LineEndsAndTabsEscaped", QStringLiteral("a\r\nb\tc"), 120, QStringLiteral("a\\r\\nb\\tc")},
        TextCase{"ControlCharactersEscaped", QString::fromLatin1("\x1b[0m\x7f"), 120,
                 QStringLiteral("\\x1b[0m\\x7f")},
        TextCase{"NulEscaped", QString(QChar(0)) + QLatin1Char('a'), 120, QStringLiteral("\\x00a")},
        TextCase{"DirectionOverrideEscaped", QString(QChar(0x202e)) + QLatin1String("txt"), 120,
                 QStringLiteral("\\u202etxt")},
        TextCase{"LineSeparatorEscaped", QString(QChar(0x2028)), 120, QStringLiteral("\\u2028")},
        TextCase{"LoneSurrogateEscaped", QString(lone, 2), 120, QStringLiteral("\\ud800x")},
        TextCase{"PrintableNonAsciiKept", QStringLiteral("Grüße, 日本"), 120, QStringLiteral("Grüße, 日本")},
        TextCase{"SurrogatePairNeverSplit", QStringLiteral("😀😀b"), 3, QStringLiteral("😀...")},
        TextCase{"EscapesCountTheirLength", QStringLiteral("\n\n\nx"), 5, QStringLiteral("\\n\\n...")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_P(ExcerptOfBytes, DecodesWhatIsUtf8AndEscapesTheRest)
{
    check();
}

// Bytes that do not form valid UTF-8 are escaped one by one, four characters each: with limit 9,
// two fit in eight and the third would need twelve. Valid sequences count as decoded characters,
// so limit 2 keeps six bytes of Japanese text. Some literals are split before an "e" because the
// hex escape would otherwise swallow it as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExcerptOfBytes,
    ::testing::Values(
        BytesCase{"Utf8Decoded", QByteArray("Gr\xc3\xbc\xc3\x9f" "e"), 120, QStringLiteral("Grüße")},
        BytesCase{"Latin1ByteEscaped", QByteArray("Gr\xfc\xdf" "e"), 120, QStringLiteral("Gr\\xfc\\xdfe")},
        BytesCase{"OverlongFormEscaped", QByteArray("\xc0\xaf"), 120, QStringLiteral("\\xc0\\xaf")},
        BytesCase{"EncodedSurrogateEscaped", QByteArray("\xed\xa0\x80"), 120, QStringLiteral("\\xed\\xa0\\x80")},
        BytesCase{"BeyondUnicodeEscaped", QByteArray("\xf4\x90\x80\x80"), 120,
                  QStringLiteral("\\xf4\\x90\\x80\\x80")},
        BytesCase{"SequenceCutByTheEndEscaped", QByteArray("a\xe6\x97"), 120, QStringLiteral("a\\xe6\\x97")},
        BytesCase{"NulAndControlsEscaped", QByteArray("\0\x01\n", 3), 120, QStringLiteral("\\x00\\x01\\n")},
        BytesCase{"CutAfterLimitCharacters", QByteArray("\xe6\x97\xa5\xe6\x9c\xac" "abc"), 2,
                  QStringLiteral("日本...")},
        BytesCase{"EscapedBytesCountTheirLength", QByteArray("\xff\xfe\xfd"), 9, QStringLiteral("\\xff\\xfe...")},
        BytesCase{"ByteOrderMarkShown", QByteArray("\xef\xbb\xbfx"), 120, QStringLiteral("\\ufeffx")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Excerpt, AHugeBinaryInputGivesAShortPrintableText)
{
    QByteArray binary(10 * 1024 * 1024, '\0');
    // The product outgrows 32 bits for large indexes. Unsigned arithmetic wraps, which is defined
    // and leaves the remainder by 256 correct, whereas a signed product would overflow.
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char(uint(i) * 7919u % 256u);
    // No limit is passed here or below, so the default has to keep the result within 120
    // characters plus the marker.
    const QString fromBytes = excerpt(binary);
    // fromLatin1(QByteArray) would stop at the first NUL.
    const QString fromText = excerpt(QString::fromLatin1(binary.constData(), binary.size()));
    for (const QString &text : {fromBytes, fromText}) {
        EXPECT_TRUE(text.endsWith("...")) << text.toStdString();
        EXPECT_LE(text.size(), 120 + 3);
        for (QChar c : text)
            EXPECT_TRUE(c.isPrint()) << "unprintable " << c.unicode();
    }
}

struct MessageCase
{
    const char *name;
    QString text;
    QString expected;
};

void PrintTo(const MessageCase &c, std::ostream *os)
{
    *os << c.name;
}

class BoundedMessage : public ::testing::TestWithParam<MessageCase>
{
};

TEST_P(BoundedMessage, KeepsLineBreaksAndCutsTheRest)
{
    const MessageCase &c = GetParam();
    // At most five characters to a line and three lines.
    EXPECT_EQ(boundedMessage(c.text, 5, 3), c.expected);
}

// A cut line gets its "..." at its own end and the next line still follows, while surplus lines
// are replaced by one "..." on a line of its own. An escape such as \x01 takes four of a line's
// five characters, so a second one no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundedMessage,
    ::testing::Values(
        MessageCase{"ShortMessageUnchanged", QStringLiteral("Err:\nfile\n"), QStringLiteral("Err:\nfile\n")},
        MessageCase{"LongLineCut", QStringLiteral("abcdefgh\nxy"), QStringLiteral("abcde...\nxy")},
        MessageCase{"TooManyLinesCut", QStringLiteral("1\n2\n3\n4\n5"), QStringLiteral("1\n2\n3\n...")},
        MessageCase{"CrLfIsALineBreak", QStringLiteral("a\r\nb"), QStringLiteral("a\nb")},
        MessageCase{"TabKeptControlsEscaped", QStringLiteral("\t\x01"), QStringLiteral("\t\\x01")},
        MessageCase{"EscapesCountInTheLineLimit", QStringLiteral("\x01\x02"), QStringLiteral("\\x01...")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(BoundedMessage, AProjectFileErrorWithATenMegabyteLineStaysShort)
{
    const QString line(10 * 1000 * 1000, QLatin1Char('x'));
    const QString text = boundedMessage(QStringLiteral("Error: no section header before line 1: '") + line + "'");
    // The default limits apply, so the ten million characters shrink to about one line, while the
    // start of the message, which says what went wrong, survives.
    EXPECT_LE(text.size(), 310);
    EXPECT_TRUE(text.startsWith("Error: no section header before line 1: 'xxx"));
    EXPECT_TRUE(text.endsWith("..."));
}

} // namespace
