#include "sourcecodeeditorbase.h"

#include "languages.h"

#include <startup/genv.h>

#include <QFont>
#include <QTextDocument>

#include <limits>

SourceCodeEditorBase::SourceCodeEditorBase(QTextDocument *document, const HighlightRules &rules)
    : QSyntaxHighlighter(document), dark_green(0, 100, 0), m_rules(rules)
{
    commentFormat.setForeground(dark_green);
    commentFormat.setFontWeight(QFont::Normal);
    multiLineCommentFormat.setForeground(dark_green);
    boldFormat.setFontFamily(genv.v__app__font_edit);
    boldFormat.setFontPointSize(12);
    boldFormat.setFontWeight(QFont::Bold);

    // Fires once the events queued behind the current run have been handled.
    m_turn.setSingleShot(true);
    m_turn.setInterval(0);
    connect(&m_turn, &QTimer::timeout, this, &SourceCodeEditorBase::continuePass);
}

void SourceCodeEditorBase::highlightBlock(const QString &text)
{
    const QTextBlock block = currentBlock();
    // Handles are compared, never followed: cheaper than line numbers,
    // which cost a walk through the document per line.
    if (!m_inPass && (block.previous() != m_lastBlock || !m_turn.isActive())) {
        // A new run: an edit or a load, or the first line of a turn.
        m_run.start();
        m_runLines = 0;
        m_waitingMarked = false;
        m_turn.start();
    }
    m_lastBlock = block;
    if (overBudget()) {
        // The line keeps its old state, which ends the toolkit's cascade
        // here; the pass takes it up in a later turn. The run's first such
        // line is the earliest: a load passes every later line through here.
        if (!m_waitingMarked)
            markWaiting(block);
        m_waitingMarked = true;
        return;
    }
    colourLine(text);
    ++m_runLines;
    if (!m_frontier.isNull() && m_frontier.block() == block) {
        const QTextBlock next = block.next();
        if (next.isValid())
            m_frontier.setPosition(next.position());
        else
            m_frontier = QTextCursor();
    }
}

bool SourceCodeEditorBase::overBudget()
{
    return m_runLines > 0 && m_run.nsecsElapsed() >= m_budgetNs;
}

void SourceCodeEditorBase::colourLine(const QString &text)
{
    const ScannedLine line = scanLine(m_rules, text, previousBlockState());
    setCurrentBlockState(line.state);
    for (const HighlightSpan &s : line.spans) {
        const QTextCharFormat &format = s.kind == SpanKind::Keyword       ? boldFormat
                                        : s.kind == SpanKind::LineComment ? commentFormat
                                                                          : multiLineCommentFormat;
        setFormat(s.start, s.length, format);
    }
}

void SourceCodeEditorBase::markWaiting(const QTextBlock &block)
{
    if (m_frontier.isNull() || block.position() < m_frontier.position()) {
        m_frontier = QTextCursor(block);
        // Text typed at the frontier waits too.
        m_frontier.setKeepPositionOnInsert(true);
    }
    if (!m_turn.isActive())
        m_turn.start();
}

void SourceCodeEditorBase::continuePass()
{
    m_lastBlock = QTextBlock();
    if (m_frontier.isNull())
        return;
    m_inPass = true;
    m_run.start();
    m_runLines = 0;
    m_waitingMarked = false;
    // Every line before the frontier is final, so the frontier's line starts
    // from its true previous state; the toolkit carries on while states change.
    while (!m_frontier.isNull() && !overBudget()) {
        const int coloured = m_runLines;
        rehighlightBlock(m_frontier.block());
        if (m_runLines == coloured)
            break; // nothing was coloured: leave it to the next turn
    }
    m_inPass = false;
    m_lastBlock = QTextBlock();
    if (m_frontier.isNull())
        emit settled();
    else
        m_turn.start();
}

void SourceCodeEditorBase::settle()
{
    const qint64 budget = m_budgetNs;
    m_budgetNs = std::numeric_limits<qint64>::max();
    m_turn.stop();
    continuePass();
    m_budgetNs = budget;
}

SourceCodeEditorBase *createHighlighter(const QString &editType, QTextDocument *document)
{
    const Language *language = languageByKey(editType);
    return language && language->highlighter ? language->highlighter(document) : nullptr;
}
