#pragma once
// Highlights dBase sources: its comments in dark green, its keywords bold.
#include "sourcecodeeditorbase.h"

class dBaseSyntaxHighlighter : public SourceCodeEditorBase
{
    Q_OBJECT
public:
    explicit dBaseSyntaxHighlighter(QTextDocument *document) : SourceCodeEditorBase(document, dBaseRules()) {}
};
