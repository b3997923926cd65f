#pragma once
// Highlights Lisp sources: its comments in dark green, its keywords bold.
#include "sourcecodeeditorbase.h"

class LispSyntaxHighlighter : public SourceCodeEditorBase
{
    Q_OBJECT
public:
    explicit LispSyntaxHighlighter(QTextDocument *document) : SourceCodeEditorBase(document, lispRules()) {}
};
