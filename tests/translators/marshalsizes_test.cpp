// The size walk before a program image is loaded: what the interpreter
// writes is walked to its last byte; a length or count past the data is
// refused before anything of that size is asked for.
#include <translators/marshalsizes.h>
#include <translators/scriptrunner.h>

#include <startup/errors.h>

#include <gtest/gtest.h>

namespace {

struct WrittenCase
{
    const char *name;
    // Pasted into a call of dumps(), so it must be a single expression.
    const char *expression; // a Python value, written by marshal
};
// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo(const WrittenCase &c, std::ostream *os) { *os << c.name; }

class WrittenByTheInterpreter : public ::testing::TestWithParam<WrittenCase>
{
};

// Takes real output of marshal as the reference, so the walk is measured against the interpreter
// in use.
TEST_P(WrittenByTheInterpreter, IsWalkedToItsEnd)
{
    ScriptReport report;
    // Marshal data is binary, so it comes back as hex digits and is decoded below.
    const QString hex = scriptrunner::evaluate(
        QStringLiteral("__import__('marshal').dumps(%1).hex()").arg(QLatin1String(GetParam().expression)), &report);
    ASSERT_TRUE(report.ok()) << report.text().toStdString();
    const QByteArray data = QByteArray::fromHex(hex.toLatin1());
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(checkMarshalSizes(data), data.size());
    // The walk returns where the value ends, not how much it was given: the four extra bytes must
    // not count.
    EXPECT_EQ(checkMarshalSizes(data + "more"), data.size());
}

// Strings of 300 characters do not fit a length of one byte (at most 255), so they take the form
// with the longer length. "shared_values" repeats one object, which marshal may write once and
// refer back to. "deep_lists" wraps an empty list 500 times, giving 501 levels.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrittenByTheInterpreter,
    ::testing::Values(
        WrittenCase{"program", "compile('def f(a, *b, c=2.5, **d):\\n"
                               "    return [a, b, c, d, 2**100, -2**70, 1j, b\"x\" * 300, \"\\u00fc\" * 3]\\n"
                               "class K:\\n"
                               "    s = frozenset({1, \"a\"})\\n"
                               "    def g(self):\\n"
                               "        try:\\n"
                               "            return lambda: (None, True, ..., \"a\" * 300)\\n"
                               "        except Exception:\\n"
                               "            return f(*(1,) * 300)\\n', 'p.prg', 'exec')"},
        WrittenCase{"containers", "[{'a': [1, 2.5], (1, 2): {3}, 'e': {}}, set(), frozenset(), (), []]"},
        WrittenCase{"numbers", "(0, -1, 2**31, -2**63, 2**1000, 0.1, float('inf'), -3j, 1+2j)"},
        WrittenCase{"singletons", "(None, True, False, Ellipsis, StopIteration)"},
        WrittenCase{"shared_values", "(lambda s: [s, s, (s,), {s: s}])('shared' * 50)"},
        WrittenCase{"deep_lists", "__import__('functools').reduce(lambda a, _: [a], range(500), [])"}),
    [](const auto &info) { return std::string(info.param.name); });

struct RefusedCase
{
    const char *name;
    QByteArray data;
};
void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.name; }

class Refused : public ::testing::TestWithParam<RefusedCase>
{
};

TEST_P(Refused, BeforeAnythingIsRead)
{
    // The exception must come from the walk itself; no interpreter is involved in these cases.
    EXPECT_THROW(checkMarshalSizes(GetParam().data), ValueError);
}

QByteArray big(char type)
{
    // The type byte is followed by the little-endian count 0x7fffffff, 2147483647, with four bytes
    // behind it. The literal is split because "abcd" are hex digits and would be read as part of
    // the \x7f escape.
    return QByteArray(1, type) + QByteArray("\xff\xff\xff\x7f" "abcd", 8);
}

// Each level is a list of one element, 5 bytes, and None closes the innermost. Depth 2 gives 11
// bytes. The data is complete, so its depth is the reason to refuse it.
QByteArray nestedLists(int depth)
{
    QByteArray out;
    for (int i = 0; i < depth; ++i)
        out += QByteArray("[\x01\x00\x00\x00", 5);
    return out + 'N';
}

// Explicit sizes keep the zero bytes that would end a plain string. Four 0xff bytes are the signed
// count -1. The digit count 0x80000001 is -2147483647, whose magnitude lies far past the two bytes
// present. The bit 0x80 on a type byte marks a value that later references may name.
INSTANTIATE_TEST_SUITE_P(
    Cases, Refused,
    ::testing::Values(RefusedCase{"empty", QByteArray()},
                      RefusedCase{"bytes_past_the_end", big('s')},
                      RefusedCase{"text_past_the_end", big('u')},
                      RefusedCase{"ascii_past_the_end", big('a')},
                      RefusedCase{"short_text_past_the_end", QByteArray("z\xff" "ab", 4)},
                      RefusedCase{"tuple_count_past_the_end", big('(')},
                      RefusedCase{"list_count_past_the_end", big('[')},
                      RefusedCase{"set_count_past_the_end", big('<')},
                      RefusedCase{"negative_count", QByteArray("[\xff\xff\xff\xff", 5)},
                      RefusedCase{"long_digits_past_the_end", big('l')},
                      RefusedCase{"negative_long_digits_past_the_end", QByteArray("l\x01\x00\x00\x80" "ab", 7)},
                      RefusedCase{"bytes_in_a_dict", QByteArray("{N", 2) + big('s')},
                      RefusedCase{"bytes_as_a_reference_target", QByteArray(1, char('s' | 0x80)) + big('s').mid(1)},
                      RefusedCase{"code_cut_short", QByteArray("c\x00\x00\x00\x00", 5)},
                      RefusedCase{"unknown_type", QByteArray("!", 1)},
                      RefusedCase{"nesting_deeper_than_the_reader_allows", nestedLists(2100)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
