#pragma once
// Highlights Pascal sources: its comments in dark green, its keywords bold.
#include "sourcecodeeditorbase.h"

class PascalSyntaxHighlighter : public SourceCodeEditorBase
{
    Q_OBJECT
public:
    explicit PascalSyntaxHighlighter(QTextDocument *document) : SourceCodeEditorBase(document, pascalRules()) {}
};
