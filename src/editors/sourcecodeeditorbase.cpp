#include "sourcecodeeditorbase.h"

#include "cppsyntaxhighlighter.h"
#include "dbasesyntaxhighlighter.h"
#include "lispsyntaxhighlighter.h"
#include "pascalsyntaxhighlighter.h"

#include <startup/genv.h>

#include <QFont>

SourceCodeEditorBase::SourceCodeEditorBase(QTextDocument *document, const HighlightRules &rules)
    : QSyntaxHighlighter(document), dark_green(0, 100, 0), m_rules(rules)
{
    commentFormat.setForeground(dark_green);
    commentFormat.setFontWeight(QFont::Normal);
    multiLineCommentFormat.setForeground(dark_green);
    boldFormat.setFontFamily(genv.v__app__font_edit);
    boldFormat.setFontPointSize(12);
    boldFormat.setFontWeight(QFont::Bold);
}

void SourceCodeEditorBase::highlightBlock(const QString &text)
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

SourceCodeEditorBase *createHighlighter(const QString &editType, QTextDocument *document)
{
    if (editType == QLatin1String("isoc"))
        return new CppSyntaxHighlighter(document);
    if (editType == QLatin1String("dbase"))
        return new dBaseSyntaxHighlighter(document);
    if (editType == QLatin1String("lisp"))
        return new LispSyntaxHighlighter(document);
    if (editType == QLatin1String("pascal"))
        return new PascalSyntaxHighlighter(document);
    return nullptr;
}
