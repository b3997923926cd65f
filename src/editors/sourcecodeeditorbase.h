#pragma once
// The thin highlighter over a document: it asks the line scanner
// (highlightrules.h) for a line's ranges and gives them the shared comment
// and keyword formats. The language comes in as a rule table.
//
// Colouring never holds the event loop for long. The highlighter takes the
// document's changes itself: an edit colours the lines it touched and those
// after it while their block states change, as the toolkit would, a load
// its first lines, each for at most the budget per turn. Whatever is left
// (the rest of a load, the end of a long cascade) waits behind a frontier
// and is coloured a slice per turn. Lines are coloured straight into their
// layouts, a line whose colours stay as they were is left alone, and the
// layout hears of a run once. Once settled the formats are the same as the
// toolkit's own pass through highlightBlock() gives.
#include "highlightrules.h"

#include <QElapsedTimer>
#include <QSyntaxHighlighter>
#include <QTextCharFormat>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

class SourceCodeEditorBase : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SourceCodeEditorBase(QTextDocument *document, const HighlightRules &rules);

    QColor dark_green;
    QTextCharFormat commentFormat;
    QTextCharFormat multiLineCommentFormat;
    QTextCharFormat boldFormat;

    // Time given to colouring per event-loop turn; at least one line is
    // coloured each turn, so 0 colours one line per turn.
    void setBudgetPerTurn(int msecs) { m_budgetNs = qint64(msecs) * 1000000; }
    // True when no line waits for its final colours.
    bool isSettled() const { return m_frontier.isNull(); }
    // Colours every waiting line now.
    void settle();

signals:
    // The last waiting line has its final colours.
    void settled();

protected:
    // The toolkit's own passes (rehighlight()) come through here.
    void highlightBlock(const QString &text) override;

private:
    void onContentsChange(int from, int charsRemoved, int charsAdded);
    void continuePass();
    // Colours one line (its text given) from the state of the line before;
    // returns its new state.
    int colourBlock(QTextBlock block, const QString &text, int previousState);
    bool overBudget(int lines) const;
    void markWaiting(const QTextBlock &block);
    const QTextCharFormat &formatFor(SpanKind kind) const;

    const HighlightRules &m_rules;
    qint64 m_budgetNs = 16 * 1000000;
    // Start of the first line whose colours may not be final; every line from
    // there to the end is coloured again. Null when settled.
    QTextCursor m_frontier;
    QElapsedTimer m_run;
    QTimer m_turn;
    // The document's text while the pass runs over it unchanged: a line is
    // read from it without a copy of its own.
    QString m_text;
    // Kept between lines, so a line costs no allocation of its own.
    ScannedLine m_line;
    QVector<HighlightSpan> m_runs;
};

// A highlighter for an editor type, attached to the document; null for types
// without one.
SourceCodeEditorBase *createHighlighter(const QString &editType, QTextDocument *document);
