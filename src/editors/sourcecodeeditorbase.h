#pragma once
// The thin highlighter over a document: it asks the line scanner
// (highlightrules.h) for a line's ranges and gives them the shared comment
// and keyword formats. The language comes in as a rule table.
#include "highlightrules.h"

#include <QSyntaxHighlighter>
#include <QTextCharFormat>

class SourceCodeEditorBase : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    SourceCodeEditorBase(QTextDocument *document, const HighlightRules &rules);

    QColor dark_green;
    QTextCharFormat commentFormat;
    QTextCharFormat multiLineCommentFormat;
    QTextCharFormat boldFormat;

protected:
    void highlightBlock(const QString &text) override;

private:
    const HighlightRules &m_rules;
};

// A highlighter for an editor type, attached to the document; null for types
// without one.
SourceCodeEditorBase *createHighlighter(const QString &editType, QTextDocument *document);
