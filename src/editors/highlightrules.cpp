/*
 * Turns one line of source into coloured ranges, using a language's rule table and the state left
 * by the line before. scanLine() collects block comments, then line comments, then keywords; these
 * spans may overlap, and formatRuns() flattens them by letting the later one win. Lines must be
 * scanned in order, because the returned state is the next line's previousState. The rule tables
 * are built on first use and shared by reference afterwards.
 */
#include "highlightrules.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cctype>

namespace {

CommentPair pair(const char *opener, const char *closer)
{
    return {TextPattern(opener), TextPattern(closer)};
}

// One block-comment pair over the line; returns the state it leaves.
int scanBlockComments(const CommentPair &pair, const QString &text, int previousState, bool closerResets,
                      int state, QVector<HighlightSpan> &spans)
{
    const TextPattern &opener = pair.opener;
    const TextPattern &closer = pair.closer;
    int start = 0;
    // After state 1 the line is already inside a comment, so the first span starts at 0 without an
    // opener.
    if (previousState != 1)
        start = opener.find(text, 0).first;
    while (start >= 0) {
        // Searched from the opener itself, so "/*/" is a whole comment.
        const auto close = closer.find(text, start);
        int length;
        // An unclosed comment takes the rest of the line. An empty line inside a comment also
        // lands here: it adds a span of length 0 and keeps state 1.
        if (close.first < 0) {
            state = 1;
            length = text.size() - start;
        } else {
            if (closerResets)
                state = 0;
            length = close.first - start + close.second;
        }
        spans.append({start, length, SpanKind::BlockComment});
        start = opener.find(text, start + length).first;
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

// A word boundary as a search without Unicode properties sees one: between
// an ASCII letter, digit or underscore and anything else, or the line's end.
bool isBoundary(const QChar *chars, int size, int position)
{
    const auto word = [&](int p) {
        if (p < 0 || p >= size)
            return false;
        const char16_t u = chars[p].unicode();
        return u < 128 && (std::isalnum(static_cast<unsigned char>(u)) || u == '_');
    };
    // In "do_it", position 2 lies between "o" and "_", both word characters, so "do" does not end
    // at a boundary there.
    return word(position - 1) != word(position);
}

} // namespace

TextPattern::TextPattern(const QRegularExpression &rx) : m_rx(rx)
{
    if (rx.patternOptions() != QRegularExpression::NoPatternOption)
        return;
    const QString pattern = rx.pattern();
    int length = 0;
    for (int i = 0; i < pattern.size(); ++i) {
        QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (++i == pattern.size() || pattern.at(i).isLetterOrNumber() || pattern.at(i).unicode() > 127)
                return;
            c = pattern.at(i);
        } else if (QStringView(u".^$|?*+()[]{}").contains(c)) {
            return;
        }
        if (length == kMax)
            return;
        m_literal[length++] = c;
    }
    m_length = length > 0 ? length : -1;
}

QPair<int, int> TextPattern::find(const QString &text, int from) const
{
    // On a miss the start is -1 but the length is still m_length, so callers must test the start.
    if (m_length > 0)
        return {text.indexOf(QStringView(m_literal, m_length), from), m_length};
    const auto m = m_rx.match(text, from);
    return m.hasMatch() ? qMakePair(int(m.capturedStart()), int(m.capturedLength())) : qMakePair(-1, 0);
}

ScannedLine scanLine(const HighlightRules &rules, const QString &text, int previousState)
{
    ScannedLine out;
    scanLine(rules, text, previousState, out);
    return out;
}

void scanLine(const HighlightRules &rules, const QString &text, int previousState, ScannedLine &out)
{
    // resize(0) empties the list but keeps its buffer for the next line.
    out.spans.resize(0);
    out.state = 0;
    for (const CommentPair &p : rules.blockComments)
        out.state = scanBlockComments(p, text, previousState, rules.closerResetsState, out.state, out.spans);

    // Every line comment runs to the end of the line; no keyword begins in one.
    int limit = text.size();
    for (const TextPattern &marker : rules.lineComments) {
        // Stepping by at least 1 keeps the loop moving even if a marker matches an empty string.
        for (auto m = marker.find(text, 0); m.first >= 0; m = marker.find(text, m.first + qMax(1, m.second))) {
            out.spans.append({m.first, text.size() - m.first, SpanKind::LineComment});
            limit = qMin(limit, m.first);
        }
    }
    // The isEmpty() test is needed: a default-built table has no letter lists, and scan() would
    // index past their end.
    if (previousState != 1 && !rules.keywordTable.isEmpty())
        rules.keywordTable.scan(text, limit, out.spans);
}

void formatRuns(const QVector<HighlightSpan> &spans, int length, QVector<HighlightSpan> &runs)
{
    runs.resize(0);
    if (spans.isEmpty() || length <= 0)
        return;
    // 0: uncoloured, else the kind + 1.
    QVarLengthArray<quint8, 256> kinds(length);
    std::fill(kinds.begin(), kinds.end(), quint8(0));
    for (const HighlightSpan &s : spans) {
        // Clamping drops the parts of a span outside the line; a span left empty paints nothing.
        const int from = qMax(0, s.start);
        const int to = qMin(length, s.start + s.length);
        if (from < to)
            std::fill(kinds.begin() + from, kinds.begin() + to, quint8(int(s.kind) + 1));
    }
    for (int i = 0; i < length;) {
        const quint8 kind = kinds[i];
        int j = i + 1;
        while (j < length && kinds[j] == kind)
            ++j;
        if (kind)
            runs.append({i, j - i, SpanKind(kind - 1)});
        i = j;
    }
}

KeywordTable::KeywordTable(const QStringList &words, Match match) : m_byLetter(128), m_match(match)
{
    for (const QString &w : words) {
        // Upper case here matches what foldedLetter() returns, so the lists may be written in
        // either case. Words must be ASCII and not empty, since at(0) picks the letter list.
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
            // The limit bounds where a keyword begins, while its end is checked against the whole
            // line.
            if (i < resume[w] || i + length > size)
                continue;
            int k = 1;
            while (k < length && foldedLetter(chars[i + k]) == word.at(k))
                ++k;
            if (k < length)
                continue;
            if (m_match == Match::WholeWords
                && !(isBoundary(chars, size, i) && isBoundary(chars, size, i + length)))
                continue;
            resume[w] = i + length;
            // Touching counts as joined: in "DOIF", DO gives the run 0 to 2 and IF begins at 2, so
            // one span of length 4 results. As i only grows, runStart is already the leftmost
            // start.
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

const HighlightRules &cppRules()
{
    // One pair needs no reset by its closer: the state starts at 0, and an unclosed comment ends
    // the scan.
    static const HighlightRules rules{{pair("/\\*", "\\*/")}, {TextPattern("//")}, false};
    return rules;
}

const HighlightRules &dBaseRules()
{
    // With Match::Anywhere, FOR is also coloured within FORMAT. The dotted operators match only
    // with both dots.
    static const HighlightRules rules{
        {pair("/\\*", "\\*/")},
        {TextPattern("//"), TextPattern("\\*\\*"), TextPattern("&&")},
        false,
        KeywordTable({".AND.", ".OR.", ".NOR.", ".XOR.", "BREAK", "CASE", "CLASS", "COLOR", "DO", "IF", "ELSE",
                      "ENDCASE", "ENDCLASS", "ENDFOR", "ENDIF", "ENDWHILE", "ENDWITH", "FOR", "OF", "RETURN", "SET",
                      "TO", "WHILE", "WITH"},
                     KeywordTable::Match::Anywhere)};
    return rules;
}

const HighlightRules &lispRules()
{
    // The escaped semicolon is read as a plain ";", so it is searched as text.
    static const HighlightRules rules{{pair("/\\*", "\\*/")}, {TextPattern("\\;")}, false, KeywordTable({"DEFUN"}, KeywordTable::Match::Anywhere)};
    return rules;
}

const HighlightRules &pascalRules()
{
    // With whole words, "end" matches in "end;" but not in "append", where a letter precedes it.
    static const HighlightRules rules{
        {pair("\\(\\*", "\\*\\)"), pair("\\{", "\\}")},
        {TextPattern("//")},
        true,
        KeywordTable({"program", "unit", "library", "begin", "end", "var", "procedure", "function", "while", "with",
                      "do", "else", "for", "case"},
                     KeywordTable::Match::WholeWords)};
    return rules;
}
