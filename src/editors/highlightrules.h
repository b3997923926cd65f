#pragma once
// The line scanner behind the source highlighters: no widgets, no documents.
// A language is a table of rules (block-comment pairs, line-comment markers,
// keywords and how they match); scanLine() says which ranges of one line
// are comments or keywords and whether the line ends inside a block comment.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>

// A comment marker. One that is plain text once its escapes are read (every
// marker is) is searched as text, which costs far less per line than a
// match; the choice is made once, when the rules are built.
class TextPattern
{
public:
    explicit TextPattern(const QRegularExpression &rx);
    explicit TextPattern(const char *pattern) : TextPattern(QRegularExpression(QString::fromLatin1(pattern))) {}
    // The first match at or after `from`: its start (-1 for none) and length.
    QPair<int, int> find(const QString &text, int from) const;

private:
    static constexpr int kMax = 8;
    QRegularExpression m_rx;
    QChar m_literal[kMax];
    int m_length = -1; // -1: not plain text
};

struct CommentPair
{
    TextPattern opener;
    TextPattern closer;
};

struct HighlightSpan;

// Keywords matched as literal text, letter case ignored, anywhere (also
// inside longer words) or as whole words: one pass over the line looks each
// position up by its letter, and gives the same ranges as one search per
// word would (each word's matches never overlap one another).
class KeywordTable
{
public:
    enum class Match { Anywhere, WholeWords };
    KeywordTable() = default;
    KeywordTable(const QStringList &words, Match match);
    bool isEmpty() const { return m_words.isEmpty(); }
    // Appends the keyword ranges that begin before `limit`, overlapping and
    // touching ones joined, left to right.
    void scan(const QString &text, int limit, QVector<HighlightSpan> &spans) const;

private:
    QVector<QByteArray> m_words;       // upper case
    QVector<QVector<int>> m_byLetter;  // first letter -> word indexes, in list order
    Match m_match = Match::Anywhere;
};

struct HighlightRules
{
    QVector<CommentPair> blockComments;
    QVector<TextPattern> lineComments;
    // Several pairs: a closer puts the line back outside a comment.
    bool closerResetsState = false;
    KeywordTable keywordTable;
};

enum class SpanKind { BlockComment, LineComment, Keyword };

struct HighlightSpan
{
    int start = 0;
    int length = 0;
    SpanKind kind = SpanKind::Keyword;
    bool operator==(const HighlightSpan &o) const
    {
        return start == o.start && length == o.length && kind == o.kind;
    }
};

struct ScannedLine
{
    QVector<HighlightSpan> spans; // in the order they are applied; later wins
    int state = 0;                // 1: the line ends inside a block comment
};

// previousState: the state of the line before (-1 for the first line).
ScannedLine scanLine(const HighlightRules &rules, const QString &text, int previousState);
// The same into `out`, whose spans are replaced; a caller scanning many
// lines keeps one and spares an allocation per line.
void scanLine(const HighlightRules &rules, const QString &text, int previousState, ScannedLine &out);

// What each character of a line of `length` shows once the spans are
// applied in order (the last one wins): runs of one kind, left to right,
// uncoloured characters left out, neighbours of the same kind joined.
void formatRuns(const QVector<HighlightSpan> &spans, int length, QVector<HighlightSpan> &runs);

const HighlightRules &cppRules();
const HighlightRules &dBaseRules();
const HighlightRules &lispRules();
const HighlightRules &pascalRules();
