/*
 * Forwards size and painting to the editor, which holds the text and the bookmarks, and turns a
 * left press into a bookmark toggle on the line at that height.
 */
#include "linenumberarea.h"

#include "editortextedit.h"

#include <QMouseEvent>
#include <QTextBlock>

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

void LineNumberArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The column and the viewport share their top edge.
    const QTextBlock block = editor->blockAtY(event->pos().y());
    // A press that hits no line is dropped.
    if (block.isValid())
        editor->toggleBookmark(block.blockNumber());
}
