#pragma once
// Highlights C++ sources: its comments in dark green, its keywords bold.
#include "sourcecodeeditorbase.h"

class CppSyntaxHighlighter : public SourceCodeEditorBase
{
    Q_OBJECT
public:
    explicit CppSyntaxHighlighter(QTextDocument *document) : SourceCodeEditorBase(document, cppRules()) {}
};
