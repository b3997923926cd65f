#include "highlightrules.h"

namespace {

struct Range
{
    int start;
    int end;
};

QRegularExpression rx(const char *pattern)
{
    return QRegularExpression(QString::fromLatin1(pattern));
}

CommentPair pair(const char *opener, const char *closer)
{
    return {rx(opener), rx(closer)};
}

// One block-comment pair over the line; returns the state it leaves.
int scanBlockComments(const CommentPair &pair, const QString &text, int previousState, bool closerResets,
                      int state, QVector<HighlightSpan> &spans)
{
    int start = 0;
    if (previousState != 1) {
        const auto m = pair.opener.match(text);
        start = m.hasMatch() ? m.capturedStart() : -1;
    }
    while (start >= 0) {
        // Searched from the opener itself, so "/*/" is a whole comment.
        const auto close = pair.closer.match(text, start);
        int length;
        if (!close.hasMatch()) {
            state = 1;
            length = text.size() - start;
        } else {
            if (closerResets)
                state = 0;
            length = close.capturedStart() - start + close.capturedLength();
        }
        spans.append({start, length, SpanKind::BlockComment});
        const auto next = pair.opener.match(text, start + length);
        start = next.hasMatch() ? next.capturedStart() : -1;
    }
    return state;
}

bool insideAny(const QVector<Range> &ranges, int position)
{
    for (const Range &r : ranges) {
        if (position >= r.start && position < r.end)
            return true;
    }
    return false;
}

} // namespace

ScannedLine scanLine(const HighlightRules &rules, const QString &text, int previousState)
{
    ScannedLine out;
    for (const CommentPair &p : rules.blockComments)
        out.state = scanBlockComments(p, text, previousState, rules.closerResetsState, out.state, out.spans);

    QVector<Range> lineComments;
    for (const QRegularExpression &marker : rules.lineComments) {
        auto it = marker.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            out.spans.append({m.capturedStart(), text.size() - m.capturedStart(), SpanKind::LineComment});
            lineComments.append({m.capturedStart(), static_cast<int>(text.size())});
        }
    }
    if (previousState == 1)
        return out;
    for (const QRegularExpression &keyword : rules.keywords) {
        auto it = keyword.globalMatch(text);
        while (it.hasNext()) {
            const auto m = it.next();
            if (!insideAny(lineComments, m.capturedStart()))
                out.spans.append({m.capturedStart(), m.capturedLength(), SpanKind::Keyword});
        }
    }
    return out;
}

QVector<QRegularExpression> keywordPatterns(const QStringList &words, bool wholeWords)
{
    QVector<QRegularExpression> patterns;
    for (const QString &w : words) {
        const QString literal = QRegularExpression::escape(w);
        patterns.append(QRegularExpression(wholeWords ? QStringLiteral("\\b") + literal + QStringLiteral("\\b")
                                                      : literal,
                                           QRegularExpression::CaseInsensitiveOption));
    }
    return patterns;
}

const HighlightRules &cppRules()
{
    static const HighlightRules rules{{pair("/\\*", "\\*/")}, {rx("//")}, {}, false};
    return rules;
}

const HighlightRules &dBaseRules()
{
    static const HighlightRules rules{
        {pair("/\\*", "\\*/")},
        {rx("//"), rx("\\*\\*"), rx("&&")},
        keywordPatterns({".AND.", ".OR.", ".NOR.", ".XOR.", "BREAK", "CASE", "CLASS", "COLOR", "DO", "IF", "ELSE",
                         "ENDCASE", "ENDCLASS", "ENDFOR", "ENDIF", "ENDWHILE", "ENDWITH", "FOR", "OF", "RETURN",
                         "SET", "TO", "WHILE", "WITH"},
                        false),
        false};
    return rules;
}

const HighlightRules &lispRules()
{
    static const HighlightRules rules{{pair("/\\*", "\\*/")}, {rx("\\;")}, keywordPatterns({"DEFUN"}, false), false};
    return rules;
}

const HighlightRules &pascalRules()
{
    static const HighlightRules rules{
        {pair("\\(\\*", "\\*\\)"), pair("\\{", "\\}")},
        {rx("//")},
        keywordPatterns({"program", "unit", "library", "begin", "end", "var", "procedure", "function", "while",
                         "with", "do", "else", "for", "case"},
                        true),
        true};
    return rules;
}
