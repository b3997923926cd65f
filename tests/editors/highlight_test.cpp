// The four highlighters' line scanner, case by case. Each line is drawn as a
// mask, one letter per character: g comment (line or block), B keyword,
// . plain; the last range given to a character wins, as in the editor.
#include <editors/highlightrules.h>

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>

namespace {

// One run of consecutive lines from a document. masks and states are read at the index of each
// line, so both need an entry for each line in lines.
struct HighlightCase
{
    const char *name;
    // A pointer to the accessor, not the rules themselves, so building the static table does not
    // call into the rules before the tests run.
    const HighlightRules &(*rules)();
    QStringList lines;
    QStringList masks;
    // The state expected after each line, which becomes the input for the next one: 1 while a
    // block comment is still open, 0 otherwise.
    QVector<int> states;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the struct's namespace.
// Without it a failure would print the row as raw bytes.
void PrintTo(const HighlightCase &c, std::ostream *os)
{
    *os << c.name;
}

QString mask(const QString &text, const QVector<HighlightSpan> &spans)
{
    QString m(text.size(), QLatin1Char('.'));
    for (const HighlightSpan &s : spans) {
        const QChar c = s.kind == SpanKind::Keyword ? QLatin1Char('B') : QLatin1Char('g');
        // A span that reaches past the end of the text is cut there, so the mask keeps the length
        // of the line.
        for (int i = s.start; i < s.start + s.length && i < m.size(); ++i)
            m[i] = c;
    }
    return m;
}

class HighlightTest : public ::testing::TestWithParam<HighlightCase>
{
};

TEST_P(HighlightTest, MarksCommentsAndKeywords)
{
    const HighlightCase &c = GetParam();
    // Qt's syntax highlighter reports -1 as the state before the first block, so the scan starts
    // as it would in an editor. The scanner has to treat it as "not in a comment".
    int state = -1;
    for (int i = 0; i < c.lines.size(); ++i) {
        const ScannedLine line = scanLine(c.rules(), c.lines.at(i), state);
        EXPECT_EQ(mask(c.lines.at(i), line.spans), c.masks.at(i)) << "line " << i + 1 << ": " << c.lines.at(i).toStdString();
        EXPECT_EQ(line.state, c.states.at(i)) << "state after line " << i + 1;
        // The state carried on is the one the scanner returned, not the expected one, so one wrong
        // state can also make the following lines of the row fail.
        state = line.state;
    }
}

const HighlightCase kCases[] = {
    {"dBaseKeywordsAnywhere", dBaseRules, {"do while x"}, {"BB.BBBBB.."}, {0}},
    {"dBaseKeywordInsideLongerWord", dBaseRules, {"window", "ENDDO"}, {"...BB.", "...BB"}, {0, 0}},
    {"dBaseDoubleStarStartsComment", dBaseRules, {"x = 2 ** 3"}, {"......gggg"}, {0}},
    {"dBaseAmpersandsStartComment", dBaseRules, {"? 1 && if"}, {"....ggggg"}, {0}},
    {"dBaseDottedOperatorAnyCase", dBaseRules, {"a .and. b .Or. c"}, {"..BBBBB...BBBB.."}, {0}},
    {"dBaseAndWithoutDotsIsPlain", dBaseRules, {"a AND b"}, {"......."}, {0}},
    {"dBaseKeywordAfterLineCommentIsPlain", dBaseRules, {"x // if"}, {"..ggggg"}, {0}},
    {"dBaseKeywordInSameLineBlockCommentIsBold", dBaseRules, {"/* if */"}, {"gggBBggg"}, {0}},
    {"pascalWholeWordsOnly", pascalRules, {"endless", "End."}, {".......", "BBB."}, {0, 0}},
    {"pascalBraceCommentRunsOn", pascalRules, {"{ open", "still } begin", "begin"},
     {"gggggg", "ggggggggggggg", "BBBBB"}, {1, 0, 0}},
    {"pascalStarParenClosedByLaterBracePair", pascalRules, {"(* a { b } c", "begin"},
     {"gggggggggggg", "BBBBB"}, {0, 0}},
    {"pascalStarParenComment", pascalRules, {"x (* c *) do"}, {"..ggggggg.BB"}, {0}},
    {"pascalLineComment", pascalRules, {"var // begin"}, {"BBB.gggggggg"}, {0}},
    {"cppLineCommentNoKeywords", cppRules, {"int x; // note"}, {".......ggggggg"}, {0}},
    {"cppSlashStarSlashIsClosed", cppRules, {"/*/ int"}, {"ggg...."}, {0}},
    {"cppOpenBlockCommentUntilCloser", cppRules, {"/* a", "b", "c */ d"}, {"gggg", "g", "gggg.."}, {1, 1, 0}},
    {"cppOpenerAfterLineMarkerStillOpens", cppRules, {"x // /* y", "z"}, {"..ggggggg", "g"}, {1, 1}},
    {"cppLineMarkerInsideStringColours", cppRules, {"s = \"a//b\""}, {"......gggg"}, {0}},
    {"lispSemicolonLineComment", lispRules, {"; (defun f ())"}, {"gggggggggggggg"}, {0}},
    {"lispDefunBold", lispRules, {"(defun f ())"}, {".BBBBB......"}, {0}},
    {"noKeywordOnLineThatBeganInComment", dBaseRules, {"/* x", "*/ if"}, {"gggg", "gg..."}, {1, 0}},
    {"dBaseWordMatchesDoNotOverlap", dBaseRules, {".AND.AND.", "dodo"}, {"BBBBB....", "BBBB"}, {0, 0}},
    {"dBaseLongSMatchesS", dBaseRules, {QString::fromUtf8("\xc5\xbf" "et")}, {"BBB"}, {0}},
    {"lispDefunInsideWordAnyCase", lispRules, {"xDeFuNy"}, {".BBBBB."}, {0}},
};

INSTANTIATE_TEST_SUITE_P(Rules, HighlightTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<HighlightCase> &info) {
                             // The name becomes part of the test's name, so it must be unique
                             // within the table and use ASCII letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// Keywords matched as literal text, case-insensitive; whole words or anywhere.
QVector<QRegularExpression> keywordPatterns(const QStringList &words, bool wholeWords)
{
    QVector<QRegularExpression> patterns;
    for (const QString &w : words) {
        // The dots in ".AND." would otherwise match any character, and "xANDy" would count as the
        // operator.
        const QString literal = QRegularExpression::escape(w);
        // Without Unicode properties switched on, \b treats ASCII letters, digits and the
        // underscore as word characters. A "do" between two accented letters is therefore a whole
        // word, while "begin_x" holds none.
        patterns.append(QRegularExpression(wholeWords ? QStringLiteral("\\b") + literal + QStringLiteral("\\b")
                                                      : literal,
                                           QRegularExpression::CaseInsensitiveOption));
    }
    return patterns;
}

// The keywords searched one word at a time, one search per keyword, beside
// the comments the rules find: what the one-pass table must agree with on
// every line.
struct OneSearchPerWord
{
    // A reference, so the rules object must outlive this struct. The two functions below bind it
    // to what the rule accessors return.
    const HighlightRules &rules;
    QVector<QRegularExpression> keywords;
};

// Takes comments and end state from scanLine, then appends the keyword spans. That order matters:
// mask lets the last span win, so a keyword inside a block comment shows as B.
ScannedLine scanOneSearchPerWord(const OneSearchPerWord &search, const QString &text, int previousState)
{
    // Copies just the comment settings, so scanLine finds no keywords here and the regular
    // expressions are the sole source of keyword spans.
    const HighlightRules commentsOnly{search.rules.blockComments, search.rules.lineComments,
                                      search.rules.closerResetsState};
    ScannedLine out = scanLine(commentsOnly, text, previousState);
    if (previousState == 1)
        return out;
    // A separate copy, so the check below looks at the comments alone while out.spans grows with
    // keywords.
    const QVector<HighlightSpan> comments = out.spans;
    // Testing the start is enough because a line comment runs to the end of the line. Block
    // comments are passed over on purpose: the rules keep keywords bold inside a block comment
    // that opens on the same line.
    const auto inLineComment = [&](int position) {
        return std::any_of(comments.begin(), comments.end(), [&](const HighlightSpan &s) {
            return s.kind == SpanKind::LineComment && position >= s.start;
        });
    };
    // Matches of one word cannot overlap each other, so ".AND.AND." gives one match at 0.
    // Different words are searched separately and may overlap: "ENDWHILE" is found both as itself
    // and as "WHILE" at 3.
    for (const QRegularExpression &keyword : search.keywords) {
        auto it = keyword.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            if (!inLineComment(m.capturedStart()))
                out.spans.append({int(m.capturedStart()), int(m.capturedLength()), SpanKind::Keyword});
        }
    }
    return out;
}

const OneSearchPerWord &dBaseRulesOneSearchPerWord()
{
    // Static, so the patterns are compiled once, on the first call, and reused for all lines. The
    // list is kept by hand beside the dBase rules: a keyword added there must be added here too,
    // or lines containing it will differ.
    static const OneSearchPerWord search{
        dBaseRules(),
        keywordPatterns({".AND.", ".OR.", ".NOR.", ".XOR.", "BREAK", "CASE", "CLASS", "COLOR", "DO", "IF", "ELSE",
                         "ENDCASE", "ENDCLASS", "ENDFOR", "ENDIF", "ENDWHILE", "ENDWITH", "FOR", "OF", "RETURN",
                         "SET", "TO", "WHILE", "WITH"},
                        false)};
    return search;
}

const OneSearchPerWord &pascalRulesOneSearchPerWord()
{
    // Built with whole words, unlike the dBase list: "end" is in it, but "endless" gives no match.
    static const OneSearchPerWord search{
        pascalRules(),
        keywordPatterns({"program", "unit", "library", "begin", "end", "var", "procedure", "function", "while",
                         "with", "do", "else", "for", "case"},
                        true)};
    return search;
}

// Holds no expected masks, because the reference search supplies them. The lines are scanned as
// one text, so an open comment carries over to the next line.
struct SameAsSearchCase
{
    const char *name;
    const HighlightRules &(*rules)();
    const OneSearchPerWord &(*oneSearchPerWord)();
    QStringList lines;
};

void PrintTo(const SameAsSearchCase &c, std::ostream *os)
{
    *os << c.name;
}

class KeywordTableTest : public ::testing::TestWithParam<SameAsSearchCase>
{
};

TEST_P(KeywordTableTest, GivesTheRangesOfOneSearchPerWord)
{
    int state = -1;
    for (const QString &text : GetParam().lines) {
        // Both scans start from the same previous state, so a difference found here belongs to
        // this line.
        const ScannedLine table = scanLine(GetParam().rules(), text, state);
        const ScannedLine search = scanOneSearchPerWord(GetParam().oneSearchPerWord(), text, state);
        // Masks are compared instead of span lists, because the two sides may report overlapping
        // keywords in another order or number and still colour the line alike.
        EXPECT_EQ(mask(text, table.spans), mask(text, search.spans)) << text.toStdString();
        EXPECT_EQ(table.state, search.state) << text.toStdString();
        // Continues from the reference, so one wrong state in the table scan does not spread to
        // later lines.
        state = search.state;
    }
}

const SameAsSearchCase kSameAsSearch[] = {
    // A word's own matches never overlap: the second ".AND." shares a dot.
    {"dBaseWordOverlappingItself", dBaseRules, dBaseRulesOneSearchPerWord,
     {".AND.AND.", ".or.OR.or.", "dodo", "DODODO"}},
    // Different words overlapping or touching each other.
    {"dBaseWordsOverlapEachOther", dBaseRules, dBaseRulesOneSearchPerWord,
     {"ENDWHILE", "enddowhile", "ENDCLASSET", "towith", "ifelse", "ofor", "setof"}},
    {"dBaseWordsAtLineEnds", dBaseRules, dBaseRulesOneSearchPerWord,
     {"do", "d", "DO.", ".AND", ".AND.", "x.XOR.", "RETURN"}},
    // Case partners outside ASCII: LONG S is an "s", KELVIN SIGN a "k".
    {"dBaseNonAsciiCasePartners", dBaseRules, dBaseRulesOneSearchPerWord,
     {QString::fromUtf8("\xc5\xbf" "ET x"), QString::fromUtf8("brea\xe2\x84\xaa"), QString::fromUtf8("CLA\xc5\xbfS")}},
    {"dBaseOtherNonAscii", dBaseRules, dBaseRulesOneSearchPerWord,
     {QString::fromUtf8("\xc4\xb0" "F \xc4\xb1" "f"), QString::fromUtf8("\xef\xbc\xa4\xef\xbc\xaf do"),
      QString::fromUtf8("gr\xc3\xb6\xc3\x9f" "e f\xc3\xbcr do")}},
    {"dBaseKeywordsAndLineComments", dBaseRules, dBaseRulesOneSearchPerWord,
     {"IF x ** DO", "do // while", "?1 && if", "** do", "for&&to", "WITH//", "x = 2 ** 3 .AND."}},
    {"dBaseKeywordsAndBlockComments", dBaseRules, dBaseRulesOneSearchPerWord,
     {"/* if */ do", "do /* while", "still in it do", "*/ while", "/*/ set /* to */ for", "/**/case"}},
    {"dBaseEmptyAndPlain", dBaseRules, dBaseRulesOneSearchPerWord,
     {"", " ", "@ 10, 20 SAY \"x\"", "1234"}},
    // Whole words: a boundary is between an ASCII letter, digit or underscore
    // and anything else.
    {"pascalWordBoundaries", pascalRules, pascalRulesOneSearchPerWord,
     {"endless", "End.", "begin_x", "x_begin", "begin1", "1begin", "do.do", "do-do", "dodo", "do do", "BEGIN"}},
    {"pascalNonAsciiNeighbours", pascalRules, pascalRulesOneSearchPerWord,
     {QString::fromUtf8("\xc3\xa9" "do\xc3\xa9"), QString::fromUtf8("ca\xc5\xbf" "e"),
      QString::fromUtf8("ca\xc5\xbf" "ex"), QString::fromUtf8("ca\xc5\xbf" "e x"), QString::fromUtf8("\xc5\xbf" "do")}},
    {"pascalKeywordsAndComments", pascalRules, pascalRulesOneSearchPerWord,
     {"(* do *) do", "{ do } begin", "// do", "do // x", "{ open", "still } begin", "(* a { b } c", "end"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, KeywordTableTest, ::testing::ValuesIn(kSameAsSearch),
                         [](const ::testing::TestParamInfo<SameAsSearchCase> &info) {
                             return std::string(info.param.name);
                         });

// The reference search above is only as good as its patterns.
TEST(KeywordPatterns, AreLiteralText)
{
    const auto patterns = keywordPatterns({".AND."}, false);
    ASSERT_EQ(patterns.size(), 1);
    // Fails if the dots are not escaped. The next check shows that the literal dots still match,
    // in lower case and in the middle of a word.
    EXPECT_FALSE(patterns.first().match(QStringLiteral("xANDy")).hasMatch());
    EXPECT_TRUE(patterns.first().match(QStringLiteral("x.and.y")).hasMatch());
}

} // namespace
