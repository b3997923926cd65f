#pragma once
// The thin highlighter over a document: it asks the line scanner
// (highlightrules.h) for a line's ranges and gives them the shared comment
// and keyword formats. The language comes in as a rule table.
//
// Colouring never holds the event loop for long: a run of lines (a load, or
// the cascade after an edit that opens or closes a block comment) colours
// lines for at most the budget per turn, starting at the edited line, and
// the rest of the document follows in later turns. Once settled the
// formats are the same as a full pass gives.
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
    void highlightBlock(const QString &text) override;

private:
    bool overBudget();
    void markWaiting(const QTextBlock &block);
    void continuePass();
    void colourLine(const QString &text);

    const HighlightRules &m_rules;
    qint64 m_budgetNs = 16 * 1000000;
    // Start of the first line whose colours may not be final; null when settled.
    QTextCursor m_frontier;
    // The current run of consecutive lines within one turn.
    QElapsedTimer m_run;
    int m_runLines = 0;
    QTextBlock m_lastBlock; // the line coloured or passed over last
    bool m_waitingMarked = false;
    bool m_inPass = false;
    QTimer m_turn;
};

// A highlighter for an editor type, attached to the document; null for types
// without one.
SourceCodeEditorBase *createHighlighter(const QString &editType, QTextDocument *document);
