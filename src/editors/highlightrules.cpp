#include "highlightrules.h"

#include <QVarLengthArray>

#include <algorithm>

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

// The letter a case-insensitive match sees in `c`: ASCII letters in upper
// case, and the two characters outside ASCII whose case partner is an ASCII
// letter (KELVIN SIGN and LATIN SMALL LETTER LONG S); 0 for anything else a
// keyword cannot hold.
char foldedLetter(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 128)
        return static_cast<char>(u >= 'a' && u <= 'z' ? u - ('a' - 'A') : u);
    if (u == 0x212A)
        return 'K';
    if (u == 0x017F)
        return 'S';
    return 0;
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
    if (!rules.anywhereKeywords.isEmpty()) {
        // Every line-comment range runs to the end of the line.
        int limit = text.size();
        for (const Range &r : lineComments)
            limit = qMin(limit, r.start);
        rules.anywhereKeywords.scan(text, limit, out.spans);
    }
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

KeywordTable::KeywordTable(const QStringList &words) : m_byLetter(128)
{
    for (const QString &w : words) {
        const QByteArray upper = w.toLatin1().toUpper();
        m_byLetter[static_cast<unsigned char>(upper.at(0)) & 127].append(m_words.size());
        m_words.append(upper);
    }
}

void KeywordTable::scan(const QString &text, int limit, QVector<HighlightSpan> &spans) const
{
    // Where each word's next match may begin.
    QVarLengthArray<int, 32> resume(m_words.size());
    std::fill(resume.begin(), resume.end(), 0);
    const QChar *chars = text.constData();
    const int size = text.size();
    int runStart = -1;
    int runEnd = -1;
    for (int i = 0; i < limit; ++i) {
        const char first = foldedLetter(chars[i]);
        if (first <= 0)
            continue;
        for (const int w : m_byLetter.at(first)) {
            const QByteArray &word = m_words.at(w);
            const int length = word.size();
            if (i < resume[w] || i + length > size)
                continue;
            int k = 1;
            while (k < length && foldedLetter(chars[i + k]) == word.at(k))
                ++k;
            if (k < length)
                continue;
            resume[w] = i + length;
            if (i <= runEnd) {
                runEnd = qMax(runEnd, i + length);
            } else {
                if (runStart >= 0)
                    spans.append({runStart, runEnd - runStart, SpanKind::Keyword});
                runStart = i;
                runEnd = i + length;
            }
        }
    }
    if (runStart >= 0)
        spans.append({runStart, runEnd - runStart, SpanKind::Keyword});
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
        {},
        false,
        KeywordTable({".AND.", ".OR.", ".NOR.", ".XOR.", "BREAK", "CASE", "CLASS", "COLOR", "DO", "IF", "ELSE",
                      "ENDCASE", "ENDCLASS", "ENDFOR", "ENDIF", "ENDWHILE", "ENDWITH", "FOR", "OF", "RETURN", "SET",
                      "TO", "WHILE", "WITH"})};
    return rules;
}

const HighlightRules &lispRules()
{
    static const HighlightRules rules{{pair("/\\*", "\\*/")}, {rx("\\;")}, {}, false, KeywordTable({"DEFUN"})};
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
