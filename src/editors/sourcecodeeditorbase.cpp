#include "sourcecodeeditorbase.h"

#include "languages.h"

#include <startup/genv.h>

#include <QFont>
#include <QTextDocument>
#include <QTextLayout>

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

    // The toolkit answers a change by formatting every changed line at once,
    // a whole file on a load, each through a per-character format table;
    // the document's changes come here instead.
    if (document
        && disconnect(document, SIGNAL(contentsChange(int, int, int)), this, SLOT(_q_reformatBlocks(int, int, int))))
        connect(document, &QTextDocument::contentsChange, this, &SourceCodeEditorBase::onContentsChange);
}

void SourceCodeEditorBase::highlightBlock(const QString &text)
{
    scanLine(m_rules, text, previousBlockState(), m_line);
    setCurrentBlockState(m_line.state);
    for (const HighlightSpan &s : m_line.spans)
        setFormat(s.start, s.length, formatFor(s.kind));
}

const QTextCharFormat &SourceCodeEditorBase::formatFor(SpanKind kind) const
{
    return kind == SpanKind::Keyword ? boldFormat : kind == SpanKind::LineComment ? commentFormat : multiLineCommentFormat;
}

void SourceCodeEditorBase::onContentsChange(int from, int charsRemoved, int charsAdded)
{
    m_text.clear();
    QTextDocument *doc = document();
    QTextBlock block = doc->findBlock(from);
    if (!block.isValid())
        return;
    const int first = block.position();
    const int frontier = m_frontier.isNull() ? std::numeric_limits<int>::max() : m_frontier.block().position();
    if (first >= frontier) {
        // The pass colours it; a change right at the frontier (a new load
        // over a waiting one) need not wait a turn for its first lines.
        if (first == frontier)
            continuePass();
        return;
    }
    // As the toolkit does: the lines the change touched, then on while the
    // lines' states change.
    const QTextBlock last = doc->findBlock(from + charsAdded + (charsRemoved > 0 ? 1 : 0));
    const QTextBlock end = last.isValid() ? last : doc->lastBlock();
    const int endPosition = end.position() + end.length();
    m_run.start();
    int position = first;
    int state = block.previous().userState();
    int lines = 0;
    bool changed = false;
    while (block.isValid() && (position < endPosition || changed) && position < frontier) {
        if (overBudget(lines)) {
            markWaiting(block);
            break;
        }
        const int before = block.userState();
        state = colourBlock(block, block.text(), state);
        changed = state != before;
        ++lines;
        position += block.length();
        block = block.next();
    }
    if (position > first)
        doc->markContentsDirty(first, position - first);
}

int SourceCodeEditorBase::colourBlock(QTextBlock block, const QString &text, int previousState)
{
    scanLine(m_rules, text, previousState, m_line);
    block.setUserState(m_line.state);
    formatRuns(m_line.spans, text.size(), m_runs);

    QTextLayout *layout = block.layout();
    const QVector<QTextLayout::FormatRange> old = layout->formats();
    QVector<QTextLayout::FormatRange> ranges;
    ranges.reserve(m_runs.size());
    // Text being composed in an input method keeps its own formats, and the
    // colours beyond it move right, as the toolkit's highlighter does it.
    const int preeditStart = layout->preeditAreaPosition();
    const int preeditLength = layout->preeditAreaText().length();
    if (preeditLength != 0) {
        for (const QTextLayout::FormatRange &r : old) {
            if (r.start >= preeditStart && r.start + r.length <= preeditStart + preeditLength)
                ranges.append(r);
        }
    }
    for (const HighlightSpan &run : m_runs) {
        QTextLayout::FormatRange r;
        r.start = run.start;
        r.length = run.length;
        r.format = formatFor(run.kind);
        if (preeditLength != 0) {
            if (r.start >= preeditStart)
                r.start += preeditLength;
            else if (r.start + r.length >= preeditStart)
                r.length += preeditLength;
        }
        ranges.append(r);
    }
    // An unchanged line keeps its layout.
    if (ranges != old)
        layout->setFormats(ranges);
    return m_line.state;
}

bool SourceCodeEditorBase::overBudget(int lines) const
{
    return lines > 0 && m_run.nsecsElapsed() >= m_budgetNs;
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
    if (m_frontier.isNull())
        return;
    // Every line before the frontier is final, so the frontier's line starts
    // from its true previous state; from there every line is coloured again.
    m_run.start();
    QTextBlock block = m_frontier.block();
    const int first = block.position();
    int position = first;
    int state = block.previous().userState();
    int lines = 0;
    if (m_text.isNull())
        m_text = document()->toRawText();
    while (block.isValid() && !overBudget(lines)) {
        const int length = block.length() - 1;
        state = colourBlock(block,
                            position + length <= m_text.size()
                                ? QString::fromRawData(m_text.constData() + position, length)
                                : block.text(),
                            state);
        ++lines;
        position += block.length();
        block = block.next();
    }
    if (block.isValid()) {
        m_frontier.setPosition(position);
    } else {
        m_frontier = QTextCursor();
        m_text.clear();
    }
    // One layout update for the whole slice.
    document()->markContentsDirty(first, position - first);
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
