#include "linenumberarea.h"

#include "editortextedit.h"

LineNumberArea::LineNumberArea(EditorTextEdit *e) : QWidget(e), editor(e)
{
}

QSize LineNumberArea::sizeHint() const
{
    return QSize(editor->lineNumberAreaWidth(), 0);
}

void LineNumberArea::paintEvent(QPaintEvent *event)
{
    editor->lineNumberAreaPaintEvent(event);
    setFont(editor->font());
}
